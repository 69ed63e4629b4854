/*
 * Keeps the ownership and life-cycle state of the scene tree in step. Joining a live parent marks
 * a subtree live, creates it children first, then enables it from the top down; destruction
 * disables the subtree before its first OnDestroy. The hooks called here are guarded by flags set
 * beforehand, so a hook may itself add or move nodes. World placement is worked out afresh through
 * the parents on each call.
 */
#include "engine/scene/Node.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <boost/core/demangle.hpp>
#include <map>

#include "engine/core/Time.h"
#include "engine/layout/LayoutBuilder.h"
#include "engine/scene/SceneTree.h"

namespace mv {
namespace {

// Built on first use, because `NodeType` objects in other source files register during static
// initialisation, whose order across files is not fixed.
std::map<std::string, Node* (*)(), std::less<>>& NodeTypes() {
    static std::map<std::string, Node* (*)(), std::less<>> types;
    return types;
}

// Life-cycle steps may add and move nodes, so they walk a copy. No node is freed before the frame ends.
std::vector<Node*> Snapshot(const std::vector<std::unique_ptr<Node>>& children) {
    std::vector<Node*> nodes;
    nodes.reserve(children.size());
    for (const std::unique_ptr<Node>& child : children) nodes.push_back(child.get());
    return nodes;
}

Routine CallAfter(float seconds, std::function<void()> action) {
    if (seconds > 0) co_await WaitSeconds(seconds);
    action();
}

}  // namespace

MV_NODE_TYPE(Node);

NodeType::NodeType(const char* name, Node* (*make)()) { NodeTypes().emplace(name, make); }

std::unique_ptr<Node> NodeType::Make(std::string_view name) {
    const auto type = NodeTypes().find(name);
    return type == NodeTypes().end() ? nullptr : Node::Own(type->second());
}

Node::Node() = default;

Node::~Node() {
    EndLifetime();
    while (!m_children.empty()) m_children.pop_back();
}

std::unique_ptr<Node> Node::Own(Node* node) { return std::unique_ptr<Node>(node); }

// Nameless nodes leave no gap: "Menu", "" and "Icon" give "Menu/Icon".
std::string Node::Path() const {
    const std::string above = m_parent ? m_parent->Path() : "";
    return above.empty() || m_name.empty() ? above + m_name : above + "/" + m_name;
}

bool Node::IsDescendantOf(const Node& ancestor) const {
    return m_parent && (m_parent == &ancestor || m_parent->IsDescendantOf(ancestor));
}

Node& Node::Attach(std::unique_ptr<Node> child) {
    Node& node = *m_children.emplace_back(std::move(child));
    node.m_parent = this;
    if (!m_isLive) return node;
    if (!node.m_isLive) {
        // The whole subtree is marked before any `OnCreate` runs, so a node that a hook attaches
        // anywhere in it is created at once.
        node.Walk([](Node& each) { each.m_isLive = true; }, /*includeInactive=*/true);
        node.RunCreation();
    }
    // Also serves a node that was live already: moved between enabled parents it gets no hook,
    // moved under a disabled one it is disabled.
    node.SyncEnabled();
    return node;
}

std::unique_ptr<Node> Node::Detach() {
    std::vector<std::unique_ptr<Node>>& siblings = m_parent->m_children;
    const auto place = std::ranges::find(siblings, this, &std::unique_ptr<Node>::get);
    // Taken out before the erase, which would otherwise free the node.
    std::unique_ptr<Node> self = std::move(*place);
    siblings.erase(place);
    m_parent = nullptr;
    return self;
}

void Node::SetParent(Node& parent, bool keepWorldPosition) {
    if (&parent == this || parent.IsDescendantOf(*this)) {
        spdlog::error("{} cannot become its own descendant", Path());
        return;
    }
    // Converted before the move, while the world position still goes through the old parent.
    // Rotation and scale stay as they are within the parent, so only the position is kept.
    if (keepWorldPosition) SetPosition(parent.ToLocal(WorldPosition()));
    parent.Attach(Detach());
}

void Node::Destroy() {
    if (!std::exchange(m_doomed, true)) SceneTree::Current().Doom(*this);
}

void Node::DestroyChildren() {
    for (const std::unique_ptr<Node>& child : m_children) child->Destroy();
}

Node* Node::InstantiateNode(std::string_view prefab) {
    std::unique_ptr<Node> node = LayoutBuilder::BuildPrefab(prefab, *this);
    return node ? &Attach(std::move(node)) : nullptr;
}

// Rebuilds from the layout entry, so changes made to the original since then are not copied; a
// node made in code has no entry and gives null.
Node* Node::CloneNode(const Node& original) {
    if (original.m_layout.IsEmpty()) return nullptr;
    std::unique_ptr<Node> node = LayoutBuilder::Build(original.m_layout, original.m_parent);
    node->m_active = true;
    return &Attach(std::move(node));
}

// Settles on the nearest match at each step and never goes back: for "Row/Icon", a nearest "Row"
// without an "Icon" gives null even if another "Row" has one.
Node* Node::FindByPath(std::string_view path) const {
    const std::size_t slash = path.find('/');
    Node* first = FindNearest(path.substr(0, slash));
    return first && slash != std::string_view::npos ? first->FindByPath(path.substr(slash + 1)) : first;
}

// Breadth first, so a child wins over a grandchild. The queue grows while it is read, hence the
// index.
Node* Node::FindNearest(std::string_view name) const {
    std::vector<const Node*> queue{this};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (const std::unique_ptr<Node>& child : queue[i]->m_children) {
            if (child->m_name == name) return child.get();
            if (!child->m_children.empty()) queue.push_back(child.get());
        }
    }
    return nullptr;
}

void Node::ReportMissing(std::string_view name, const char* type) const {
    spdlog::error("{}: {} has no {} \"{}\"", m_layout.File(), Path(), boost::core::demangle(type), name);
}

void Node::Walk(const std::function<void(Node&)>& visit, bool includeInactive) {
    visit(*this);
    for (const std::unique_ptr<Node>& child : m_children) {
        if (includeInactive || child->m_active) child->Walk(visit, includeInactive);
    }
}

bool Node::IsActiveInHierarchy() const { return m_active && (m_parent ? m_parent->IsActiveInHierarchy() : m_isLive); }

void Node::SetActive(bool active) {
    if (m_active == active) return;
    m_active = active;
    // Needed besides `SyncEnabled`, which returns early for a node that was not enabled, such as
    // one below an inactive parent.
    if (!active) StopRoutines();
    SyncEnabled();
}

void Node::RunCreation() {
    if (m_created) return;
    for (Node* child : Snapshot(m_children)) child->RunCreation();
    if (!std::exchange(m_created, true)) OnCreate();
}

void Node::SyncEnabled() {
    const bool shouldBeEnabled = m_active && m_created && !m_destroyed && m_parent && m_parent->m_enabled;
    if (m_enabled == shouldBeEnabled) return;
    m_enabled = shouldBeEnabled;
    if (m_enabled) {
        OnEnable();
    } else {
        StopRoutines();
        OnDisable();
    }
    for (Node* child : Snapshot(m_children)) child->SyncEnabled();
}

void Node::RunDestruction() {
    if (std::exchange(m_destroyed, true)) return;
    // With `m_destroyed` set, this disables the whole subtree before any `OnDestroy` in it.
    SyncEnabled();
    if (m_created) OnDestroy();
    for (Node* child : Snapshot(m_children)) child->RunDestruction();
}

RoutineHandle Node::Start(Routine routine) {
    m_ranRoutines = true;
    return Routines::Start(*this, std::move(routine));
}

RoutineHandle Node::After(float seconds, std::function<void()> action) {
    return Start(CallAfter(seconds, std::move(action)));
}

void Node::StopRoutines() {
    if (std::exchange(m_ranRoutines, false)) Routines::StopAll(*this);
}

Transform Node::WorldTransform() const {
    return m_parent ? m_parent->WorldTransform() * LocalTransform() : LocalTransform();
}

void Node::SetWorldPosition(Vec2 position) { SetPosition(m_parent ? m_parent->ToLocal(position) : position); }

void Node::NoteChange() {
    if (Time::IsAmbientMotion())
        NoteAmbientMotion();
    else
        m_fullRateFrame = Time::Frame();
}

Vec2 Node::ToLocal(Vec2 world) const { return WorldTransform().Unapply(world).value_or(Vec2(0)); }

Rect Node::LocalBounds() const {
    // A size of 100 by 40 with the pivot (0.5, 0) gives a box from (-50, 0) to (50, 40).
    const Vec2 size = Size();
    const Vec2 min = -size * Pivot();
    return {min, min + size};
}

Rect Node::DrawnBounds() const {
    Rect bounds = WorldBounds();
    for (const auto& child : m_children) {
        if (!child->IsActive()) continue;
        const Rect drawn = child->DrawnBounds();
        // Boxes without area are left out, so a sizeless container does not stretch the result to
        // its own position.
        if (drawn.Area() > 0) bounds = bounds.Area() > 0 ? bounds.Union(drawn) : drawn;
    }
    return bounds;
}

float Node::WorldZ() const { return m_z + (m_parent ? m_parent->WorldZ() : 0); }

}  // namespace mv
