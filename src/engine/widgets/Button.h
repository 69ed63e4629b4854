// Anything that takes touches, with or without a picture. The frontmost one under the finger gets them all, so one
// with no handlers is a blocker.
#pragma once

#include "engine/render/Sprite.h"

namespace mv {

class Button : public Sprite {
public:
    Event<> Pressed;
    // The finger went up, or left the button. Comes before `Clicked`.
    Event<> Lifted;
    // The finger went up on the button it pressed.
    Event<> Clicked;
    // The touch ended, wherever the finger was, or a scroll area took it over.
    Event<> Released;

    // A button that is not touchable lets touches through.
    bool IsTouchable() const { return m_isTouchable; }
    void SetTouchable(bool touchable) { m_isTouchable = touchable; }
    // The touch area is the box, unless this sets another size around its centre.
    void SetTouchSize(Vec2 size) { m_touchSize = size; }
    Rect TouchBounds() const;
    // Whether the world point lies in the touch area and inside every mask above it.
    bool Contains(Vec2 point) const;
    // From `Pressed` to `Released`.
    bool IsHeld() const;

protected:
    void Configure(const Props& props) override;

private:
    std::optional<Vec2> m_touchSize;
    bool m_isTouchable = true;
};

}  // namespace mv
