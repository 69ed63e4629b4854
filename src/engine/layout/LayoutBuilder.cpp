/*
 * Builds a tree of nodes from a layout entry, parents before children. Build makes the node for
 * the entry's type, fills in the shared keys, fits position and size to the screen and then to the
 * parent's box, and lets the node's own type configure itself. Children come last because their
 * "align" and "stretch" read the finished size of their parent. Along the way m_anchor and m_grow
 * gather how far a node's y and height change per unit of screen height.
 */
#include "engine/layout/LayoutBuilder.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/layout/Layouts.h"
#include "engine/layout/Theme.h"
#include "engine/scene/Scenes.h"

namespace mv {
namespace {

// The first match wins, so an entry with both "text" and "sprite" becomes a Label.
const char* ImpliedType(const Props& props) {
    if (props.Has("text") || props.Has("key")) return "Label";
    if (props.Has("sprite") || props.Has("clip")) return "Sprite";
    if (props.Has("particles") || props.Has("emitters")) return "Particles";
    return "Node";
}

std::unique_ptr<Node> MakeNode(const Props& props) {
    const std::string type = props.Text("type", ImpliedType(props));
    if (std::unique_ptr<Node> node = NodeType::Make(type)) return node;
    props.Report("unknown type \"" + type + "\"");
    // A plain node stands in, so the entry's children are still built.
    return std::make_unique<Node>();
}

// As fractions of a box, from its bottom left corner.
Vec2 NamedPoint(const Props& props, std::string_view key) {
    static const std::map<std::string, Vec2> points = {
        {"top-left", {0, 1}},    {"top", {0.5f, 1}},       {"top-right", {1, 1}},
        {"left", {0, 0.5f}},     {"centre", {0.5f, 0.5f}}, {"right", {1, 0.5f}},
        {"bottom-left", {0, 0}}, {"bottom", {0.5f, 0}},    {"bottom-right", {1, 0}},
    };
    const auto point = points.find(props.Text(key));
    if (point != points.end()) return point->second;
    props.Report("unknown place \"" + props.Text(key) + "\"");
    return Vec2(0.5f);
}

}  // namespace

std::unique_ptr<Node> LayoutBuilder::BuildScene(std::string_view name) {
    const Props props = Layouts::Get("Scenes", name);
    return props.IsEmpty() ? nullptr : Build(props, nullptr);
}

std::unique_ptr<Node> LayoutBuilder::BuildPrefab(std::string_view reference, const Node& parent) {
    const Props props = Layouts::Get("Prefabs", reference);
    return props.IsEmpty() ? nullptr : Build(props, &parent);
}

std::unique_ptr<Node> LayoutBuilder::Build(const Props& props, const Node* parent) {
    std::unique_ptr<Node> node = MakeNode(props);
    ReadCommonKeys(*node, props);
    // FollowScreen assigns m_anchor and m_grow, which Stretch replaces and Align adds to, so it
    // has to run before both.
    FollowScreen(*node, props);
    if (parent && props.Has("stretch")) Stretch(*node, props, *parent);
    if (parent && props.Has("align")) Align(*node, props, *parent);
    node->Configure(props);
    for (const Props& child : props.Objects("children")) node->ChildContainer().Attach(Build(child, node.get()));
    return node;
}

void LayoutBuilder::ReadCommonKeys(Node& node, const Props& props) {
    node.m_layout = props;
    // The node's present values serve as fallbacks, so what its type set in advance survives a
    // missing key.
    node.m_name = props.Text("name", node.m_name);
    node.m_tag = props.Text("tag", node.m_tag);
    node.m_active = props.Bool("active", node.m_active);
    node.m_position = props.Vector("pos", node.m_position);
    node.m_scale = props.Vector("scale", node.m_scale);
    node.m_rotation = props.Float("rotation", node.m_rotation);
    node.m_opacity = props.Float("opacity", node.m_opacity);
    node.m_z = props.Float("z", node.m_z);
    node.m_isMask = props.Bool("mask", node.m_isMask);
    if (props.Has("size")) node.m_size = props.Vector("size");
    if (props.Has("pivot")) node.m_pivot = props.Vector("pivot");
    if (props.Has("order")) node.m_order = props.Int("order");
    if (const nlohmann::json* layer = props.Raw("layer")) {
        node.m_layer = layer->is_string() ? Theme::GetLayer(props.Text("layer")) : props.Int("layer");
    }
}

void LayoutBuilder::FollowScreen(Node& node, const Props& props) {
    // Fractions run from 0 to 1 but the anchor from -0.5 to 0.5: "top" gives 0.5, which on a
    // screen 2000 high moves the node up by 1000.
    if (props.Has("anchor")) node.m_anchor = NamedPoint(props, "anchor").y - 0.5f;
    node.m_position.y += node.m_anchor * Screen::Height();
    // Drift counts just the height beyond MIN_HEIGHT. With 300 to spare, a drift of 0.5 moves the
    // node up by 150, and a "grow" of 1 makes it 300 taller.
    const float drift = props.Float("drift");
    node.m_anchor += drift;
    node.m_position.y += drift * (Screen::Height() - Screen::MIN_HEIGHT);
    node.m_grow = props.Float("grow");
    if (node.m_size) node.m_size->y += node.m_grow * (Screen::Height() - Screen::MIN_HEIGHT);
}

void LayoutBuilder::Stretch(Node& node, const Props& props, const Node& parent) {
    const Vec2 ownSize = node.m_size.value_or(Vec2(0));
    // A null part keeps the fallback, which cancels the parent's size and leaves the node's own.
    // In a parent of 400 by 600, [-20, null] on a node 50 high gives 380 by 50.
    node.m_size = parent.Size() + props.Vector("stretch", ownSize - parent.Size());
    const nlohmann::json& stretch = *props.Raw("stretch");
    // A height taken from the parent grows as the parent does; a null in the last place keeps the
    // node's own growth.
    if (!stretch.is_array() || stretch.empty() || !stretch.back().is_null()) node.m_grow = parent.m_grow;
}

void LayoutBuilder::Align(Node& node, const Props& props, const Node& parent) {
    // Measured from the parent's pivot: in a box of 200 by 100 with its pivot in the middle,
    // "top-right" adds (100, 50).
    const Vec2 fromPivot = NamedPoint(props, "align") - parent.Pivot();
    node.m_position += fromPivot * parent.Size();
    // The aligned point shifts when the parent grows, by that part of the growth which lies
    // between pivot and point.
    node.m_anchor += fromPivot.y * parent.m_grow;
}

}  // namespace mv
