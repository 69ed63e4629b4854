// A touch area that recognises taps, swipes and long presses.
#pragma once

#include "engine/widgets/Button.h"

namespace mv {

enum class DIRECTION;

class TouchInputUI : public Button {
public:
    static constexpr float SWIPE_DISTANCE_THRESHOLD = 80;
    static constexpr float MAX_SWIPE_TIME = 0.3f;
    static constexpr float MIN_HARD_TOUCH_TIME = 0.4f;

    Event<TouchInputUI&> TouchInputDownCallback;
    // After the swipe, if there was one.
    Event<TouchInputUI&> TouchInputUpCallback;
    // Not for a swipe.
    Event<TouchInputUI&> TouchInputClickCallback;
    Event<TouchInputUI&> TouchInputReleaseCallback;
    // Once a touch.
    Event<TouchInputUI&> TouchInputHardDownCallback;
    // Every frame until the release.
    Event<TouchInputUI&> TouchInputHoldingDownCallback;
    Event<DIRECTION> TouchInputSwipeCallback;

    bool IsTouchDown() const { return m_isTouchDown; }
    // A world point.
    Vec2 TouchDownPosition() const { return m_touchDownPos; }

protected:
    void OnCreate() override;
    void Update() override;
    void OnDisable() override { m_isTouchDown = false; }

private:
    void OnPressed();
    void OnLifted();
    void OnClicked();
    void OnReleased();

    Vec2 m_touchDownPos{0, 0};
    float m_touchDownTime = 0;
    bool m_isTouchDown = false;
    bool m_isSwiped = false;
    bool m_isHardTouchRaised = false;
};

}  // namespace mv
