/*
 * Hit-tests a button by mapping the world point into local space, first the button's own and then
 * that of each masking ancestor.
 */
#include "engine/widgets/Button.h"

#include "engine/input/TouchRouter.h"

namespace mv {
namespace {

bool Covers(const Node& node, const Rect& local, Vec2 point) {
    // A point that cannot be mapped back counts as a miss, as does an empty rectangle.
    const std::optional<Vec2> inside = node.WorldTransform().Unapply(point);
    return inside && !local.IsEmpty() && local.Contains(*inside);
}

}  // namespace

MV_NODE_TYPE(Button);

void Button::Configure(const Props& props) {
    Sprite::Configure(props);
    if (props.Has("touchSize")) m_touchSize = props.Vector("touchSize");
    m_isTouchable = props.Bool("touchable", m_isTouchable);
}

Rect Button::TouchBounds() const {
    return m_touchSize ? Rect::Around(LocalBounds().Centre(), *m_touchSize) : LocalBounds();
}

bool Button::Contains(Vec2 point) const {
    if (!Covers(*this, TouchBounds(), point)) return false;
    for (const Node* above = Parent(); above; above = above->Parent()) {
        // Masks are tested with their own bounds, so an enlarged touch area never reaches past
        // them.
        if (above->IsMask() && !Covers(*above, above->LocalBounds(), point)) return false;
    }
    return true;
}

bool Button::IsHeld() const { return TouchRouter::Current().Held() == this; }

}  // namespace mv
