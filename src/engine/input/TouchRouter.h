// Takes the queued input once a frame and hands it to the buttons, scroll areas and text fields.
#pragma once

#include <deque>

#include "engine/input/Input.h"
#include "engine/widgets/ScrollArea.h"

namespace mv {

class TouchRouter {
public:
    struct State {
        Vec2 screenPosition{0, 0};
        bool isDown = false;
        bool wentDown = false;
        bool wentUp = false;
        bool backPressed = false;
        bool isEnabled = true;
        bool isFinger = false;
    };

    static TouchRouter& Current();

    State& GetState() { return m_state; }
    std::deque<InputEvent>& Queue() { return m_queue; }
    const Button* Held() const { return m_held.Get(); }
    void Step();

private:
    void Take(const InputEvent& event);
    void Press();
    void MoveTo(Vec2 screenPosition);
    void EndTouch(bool mayClick);
    void Lift();
    void ReleaseButton(bool mayClick);
    static void Type(const InputEvent& event);

    State m_state;
    std::deque<InputEvent> m_queue;
    Handle<Button> m_held;
    // Where the button lay when pressed: one that shrinks under the finger has not been left.
    Rect m_heldBounds;
    bool m_isLifted = false;
    Handle<ScrollArea> m_scrollArea;
    Vec2 m_pressPosition{0, 0};
};

}  // namespace mv
