// Where a node stands among all others on screen. Drawing and touching share it, so what looks nearest is touched.
#pragma once

#include <cstdint>
#include <tuple>

#include "engine/core/Time.h"
#include "engine/scene/SceneTree.h"

namespace mv {

struct Placement {
    Node* node = nullptr;
    Transform world;
    // The world area left by the screen and the masks above the node.
    Rect visible;
    float opacity = 1;
    // The most that it or a node above it moved.
    Motion motion = Motion::Still;
    int scene = 0;
    int layer = 0;
    int order = 0;
    float z = 0;
    int sequence = 0;

    bool IsBehind(const Placement& o) const {
        return std::tie(scene, layer, order, o.z, sequence) < std::tie(o.scene, o.layer, o.order, z, o.sequence);
    }
};

// Calls `visit` for the node and its active descendants; those of a node for which it answers false are skipped.
template <class Visit>
void PlaceSubtree(Node& node, Placement place, int& sequence, std::int64_t frame, Visit& visit) {
    place.node = &node;
    place.world = place.world * node.LocalTransform();
    place.opacity *= node.Opacity();
    place.motion = std::max(place.motion, node.MotionIn(frame));
    place.layer = node.Layer().value_or(place.layer);
    place.order = node.Order().value_or(place.order);
    place.z += node.Z();
    place.sequence = sequence++;
    if (!visit(place)) return;
    if (node.IsMask()) place.visible = place.visible.Intersection(place.world.Apply(node.LocalBounds()));
    for (int i = 0, count = node.ChildCount(); i < count; ++i) {
        if (Node& child = node.ChildAt(i); child.IsActive()) PlaceSubtree(child, place, sequence, frame, visit);
    }
}

template <class Visit>
void PlaceAllNodes(Visit visit) {
    const SceneTree& tree = SceneTree::Current();
    Placement place{.visible = Rect::Around(tree.Camera().Position(), Screen::Bounds().Size())};
    int sequence = 0;
    const std::int64_t frame = Time::Frame();
    for (Scene* scene : tree.Loaded()) {
        ++place.scene;
        if (scene->IsActive()) PlaceSubtree(*scene, place, sequence, frame, visit);
    }
    PlaceSubtree(tree.Persistent(), place, sequence, frame, visit);
}

}  // namespace mv
