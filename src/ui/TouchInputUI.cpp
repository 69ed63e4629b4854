/*
 * Turns the press, lift, click and release of a button into touch events. A press notes the point
 * and clears the timer and flags, Update adds up the time while the touch is down, and the lift
 * judges from distance and time whether it was a swipe.
 */
#include "ui/TouchInputUI.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "foundation/GameUtils.h"

namespace mv {

MV_NODE_TYPE(TouchInputUI);

void TouchInputUI::OnCreate() {
    Pressed.Subscribe(this, &TouchInputUI::OnPressed);
    Lifted.Subscribe(this, &TouchInputUI::OnLifted);
    Clicked.Subscribe(this, &TouchInputUI::OnClicked);
    Released.Subscribe(this, &TouchInputUI::OnReleased);
}

void TouchInputUI::OnPressed() {
    m_touchDownPos = Input::Pointer();
    m_touchDownTime = 0;
    m_isTouchDown = true;
    m_isSwiped = m_isHardTouchRaised = false;
    TouchInputDownCallback.Raise(*this);
}

void TouchInputUI::Update() {
    Button::Update();
    if (!m_isTouchDown) return;
    m_touchDownTime += Time::Delta();
    if (!m_isHardTouchRaised && m_touchDownTime >= MIN_HARD_TOUCH_TIME) {
        m_isHardTouchRaised = true;
        TouchInputHardDownCallback.Raise(*this);
    }
    TouchInputHoldingDownCallback.Raise(*this);
}

void TouchInputUI::OnLifted() {
    // OnDisable clears the flag, so a lift that comes after it raises nothing.
    if (!m_isTouchDown) return;
    const Vec2 travel = Input::Pointer() - m_touchDownPos;
    // Squares are compared, which spares a root: a travel of (48, 64) gives 2304 + 4096 = 6400,
    // just enough for 80 * 80.
    const bool isFarEnough = glm::dot(travel, travel) >= SWIPE_DISTANCE_THRESHOLD * SWIPE_DISTANCE_THRESHOLD;
    if (isFarEnough && m_touchDownTime <= MAX_SWIPE_TIME && !m_isSwiped) {
        m_isSwiped = true;
        TouchInputSwipeCallback.Raise(GameUtils::GetTouchDirectionFromAngle(AngleOf(travel)));
    }
    TouchInputUpCallback.Raise(*this);
}

void TouchInputUI::OnClicked() {
    // The swipe flag lasts until the next press, so a click that follows the swipe's lift is
    // dropped.
    if (IsActiveInHierarchy() && !m_isSwiped) TouchInputClickCallback.Raise(*this);
}

void TouchInputUI::OnReleased() {
    m_isTouchDown = false;
    TouchInputReleaseCallback.Raise(*this);
}

}  // namespace mv
