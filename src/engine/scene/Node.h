// One object of the scene tree. Scenes, popups, tiles and managers are all nodes, and a parent owns its children.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/layout/Props.h"

namespace mv {

class Painter;
class Texture;

// How a node has moved, as the window sees it: only what ambient motion alone moves may wait a little to be drawn.
enum class Motion : std::uint8_t { Still, Ambient, FullRate };

class Node : public Tracked {
public:
    Node();
    virtual ~Node();

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    // The names from the scene down, joined with '/'.
    std::string Path() const;
    // This node's entry in the layout it was made from; empty when it was made in code.
    const Props& Layout() const { return m_layout; }

    Node* Parent() const { return m_parent; }
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Node& ChildAt(int index) const { return *m_children.at(index); }
    bool IsDescendantOf(const Node& ancestor) const;

    // Makes a child in code.
    template <class T = Node, class... Args>
    T& Add(Args&&... args) {
        return static_cast<T&>(Attach(Own(new T(std::forward<Args>(args)...))));
    }
    // Makes a child from "Prefabs/<prefab>.json".
    template <class T = Node>
    T& Instantiate(std::string_view prefab) {
        return Expect<T>(InstantiateNode(prefab), prefab);
    }
    // Makes a child from the layout entry of `original`, as it was authored, but active.
    template <class T>
    T& Clone(const T& original) {
        return Expect<T>(CloneNode(original), original.Name());
    }
    // Runs the creation steps of the child's subtree, if this node has had its own.
    Node& Attach(std::unique_ptr<Node> child);
    // Moves this node to the end of another parent's children.
    void SetParent(Node& parent, bool keepWorldPosition = false);
    // Takes effect at the end of the frame.
    void Destroy();
    void DestroyChildren();

    // The nearest descendant of that name, inactive ones included; "Row/Icon" narrows the search step by step.
    template <class T = Node>
    T* FindChild(std::string_view name) const {
        return dynamic_cast<T*>(FindByPath(name));
    }
    // As `FindChild`, for a child that must be there. A missing one is reported, and a blank takes its place.
    template <class T = Node>
    T& Child(std::string_view name) {
        return Expect<T>(FindByPath(name), name);
    }
    // The descendants "<prefix>0", "<prefix>1" and so on, up to the first that is missing.
    template <class T = Node>
    std::vector<T*> NumberedChildren(std::string_view prefix) const {
        std::vector<T*> found;
        while (T* next = FindChild<T>(std::string(prefix) + std::to_string(found.size()))) found.push_back(next);
        return found;
    }
    // Visits this node and its descendants, parents first. The visitor must not move or add nodes.
    void Walk(const std::function<void(Node&)>& visit, bool includeInactive = false);
    // Adds the atlas pages that it may draw, so that they stay decoded.
    virtual void ListPages(std::vector<const Texture*>& /*pages*/) const {}
    // Those of a type among this node and its descendants.
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) {
        std::vector<T*> found;
        Walk(
            [&](Node& node) {
                if (T* match = dynamic_cast<T*>(&node)) found.push_back(match);
            },
            includeInactive);
        return found;
    }
    template <class T>
    T* FindAncestor() const {
        for (Node* node = m_parent; node; node = node->m_parent) {
            if (T* match = dynamic_cast<T*>(node)) return match;
        }
        return nullptr;
    }

    // The node's own switch.
    bool IsActive() const { return m_active; }
    bool IsActiveInHierarchy() const;
    void SetActive(bool active);

    // The routine ends when this node is deactivated or destroyed.
    RoutineHandle Start(Routine routine);
    // Calls `action` after that much game time; at once when it is 0 or less.
    RoutineHandle After(float seconds, std::function<void()> action);
    void StopRoutines();

    // Placement within the parent: y is up, rotation is degrees anticlockwise.
    Vec2 Position() const { return m_position; }
    void SetPosition(Vec2 position) { Change(m_position, position); }
    void SetX(float x) { Change(m_position.x, x); }
    void SetY(float y) { Change(m_position.y, y); }
    Vec2 Scale() const { return m_scale; }
    void SetScale(Vec2 scale) { Change(m_scale, scale); }
    void SetScale(float scale) { Change(m_scale, Vec2(scale)); }
    float Rotation() const { return m_rotation; }
    void SetRotation(float degrees) { Change(m_rotation, degrees); }
    Transform LocalTransform() const { return Transform::From(m_position, m_rotation, m_scale); }
    Transform WorldTransform() const;
    Vec2 WorldPosition() const { return WorldTransform().origin; }
    void SetWorldPosition(Vec2 position);
    Vec2 ToWorld(Vec2 local) const { return WorldTransform().Apply(local); }
    Vec2 ToLocal(Vec2 world) const;

    // The node's box. The pivot is the point of it that lies at the node's position; (0, 0) is bottom left.
    virtual Vec2 Size() const { return m_size.value_or(Vec2(0)); }
    void SetSize(Vec2 size) { Change(m_size, std::optional(size)); }
    void SetWidth(float width) { SetSize({width, Size().y}); }
    void SetHeight(float height) { SetSize({Size().x, height}); }
    virtual Vec2 Pivot() const { return m_pivot.value_or(Vec2(0.5f)); }
    void SetPivot(Vec2 pivot) { Change(m_pivot, std::optional(pivot)); }
    Rect LocalBounds() const;
    Rect WorldBounds() const { return WorldTransform().Apply(LocalBounds()); }
    // Its own box and those of what is drawn of it, itself and its active descendants, in world space.
    Rect DrawnBounds() const;
    // A mask cuts what its descendants draw, and where they can be touched, to its box.
    bool IsMask() const { return m_isMask; }
    void SetMask(bool isMask) { m_isMask = isMask; }

    // Drawing and touching go by layer, then order (greater is nearer), then z (smaller is nearer), then tree order.
    // Layer and order are inherited where a node sets none; z adds up.
    std::optional<int> Layer() const { return m_layer; }
    void SetLayer(std::optional<int> layer) { m_layer = layer; }
    std::optional<int> Order() const { return m_order; }
    void SetOrder(std::optional<int> order) { m_order = order; }
    float Z() const { return m_z; }
    void SetZ(float z) { m_z = z; }
    float WorldZ() const;
    // Multiplies the alpha of this node and all below it.
    float Opacity() const { return m_opacity; }
    void SetOpacity(float opacity) { Change(m_opacity, opacity); }
    // Full rate when something other than ambient motion changed how it is drawn in that frame (`Time::Frame`); else
    // ambient once ambient motion has moved it.
    Motion MotionIn(std::int64_t frame) const {
        if (m_fullRateFrame == frame) return Motion::FullRate;
        return m_movesAmbiently ? Motion::Ambient : Motion::Still;
    }

protected:
    // Reads the class's own keys of the layout entry, before the node has a parent or children.
    virtual void Configure(const Props& /*props*/) {}
    // Where the children of its layout entry go.
    virtual Node& ChildContainer() { return *this; }

    // Once, on joining the live tree, also when inactive. Children are created before their parent.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // Once, before the first update while active.
    virtual void OnStart() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // For whatever changes how it is drawn: the setters of its placement, size and opacity call it.
    void NoteChange();
    // It moves by ambient motion of its own, which need not pass through the setters.
    void NoteAmbientMotion() { m_movesAmbiently = true; }
    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        NoteChange();
    }

    const std::optional<Vec2>& ChosenSize() const { return m_size; }
    const std::optional<Vec2>& ChosenPivot() const { return m_pivot; }

private:
    friend class LayoutBuilder;
    friend class SceneTree;
    friend class Painter;
    friend struct NodeType;

    virtual bool IsDrawn() const { return false; }
    virtual void Draw(Painter& /*painter*/) {}

    static std::unique_ptr<Node> Own(Node* node);
    Node* FindByPath(std::string_view path) const;
    Node* FindNearest(std::string_view name) const;
    Node* InstantiateNode(std::string_view prefab);
    Node* CloneNode(const Node& original);
    void ReportMissing(std::string_view name, const char* type) const;
    std::unique_ptr<Node> Detach();
    void RunCreation();
    void SyncEnabled();
    void RunDestruction();

    template <class T>
    T& Expect(Node* node, std::string_view name) {
        if (T* match = dynamic_cast<T*>(node)) return *match;
        ReportMissing(name, typeid(T).name());
        if constexpr (std::is_default_constructible_v<T>) {
            return Add<T>();
        } else {
            throw std::runtime_error("missing node " + std::string(name));
        }
    }

    Node* m_parent = nullptr;
    std::vector<std::unique_ptr<Node>> m_children;
    Vec2 m_position{0, 0};
    Vec2 m_scale{1, 1};
    float m_rotation = 0;
    float m_z = 0;
    float m_opacity = 1;
    std::optional<int> m_layer;
    std::optional<int> m_order;
    std::optional<Vec2> m_size;
    std::optional<Vec2> m_pivot;
    // How far y and the height follow the screen's height.
    float m_anchor = 0;
    float m_grow = 0;
    std::int64_t m_fullRateFrame = -1;
    bool m_movesAmbiently = false;
    bool m_isMask = false;
    bool m_active = true;
    bool m_isLive = false;
    bool m_created = false;
    bool m_enabled = false;
    bool m_started = false;
    bool m_doomed = false;
    bool m_destroyed = false;
    bool m_ranRoutines = false;
    std::string m_name;
    std::string m_tag;
    Props m_layout;
};

// Lets layouts name a class in "type". Use `MV_NODE_TYPE(Class);` once, in the class's source file.
struct NodeType {
    NodeType(const char* name, Node* (*make)());
    // Null for an unknown name.
    static std::unique_ptr<Node> Make(std::string_view name);
};

#define MV_NODE_TYPE(Class) \
    static const ::mv::NodeType nodeTypeOf##Class(#Class, []() -> ::mv::Node* { return new Class(); })

}  // namespace mv
