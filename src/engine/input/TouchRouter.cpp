/*
 * Turns queued pointer, key and text events into per-frame flags and into signals on buttons,
 * scroll areas and the focused text field. Step clears the last frame's flags and feeds events to
 * Take, which starts, moves or ends the one touch. Press remembers the button and its scroll area,
 * MoveTo tells a drag from a slide off the button, and EndTouch lets go of both. The Input
 * functions at the end work on the same router's state and queue.
 */
#include "engine/input/TouchRouter.h"

#include <algorithm>

#include "engine/scene/Placement.h"
#include "engine/widgets/TextInput.h"

namespace mv {
namespace {

Button* FrontButton() {
    if (!Input::IsEnabled()) return nullptr;
    const std::vector<Button*> buttons = Input::ButtonsAt(Input::Pointer());
    return buttons.empty() ? nullptr : buttons.front();
}

ScrollArea* ScrollAreaOf(Button* button) {
    if (auto* area = dynamic_cast<ScrollArea*>(button)) return area;
    return button ? button->FindAncestor<ScrollArea>() : nullptr;
}

}  // namespace

TouchRouter& TouchRouter::Current() {
    static TouchRouter router;
    return router;
}

void TouchRouter::Step() {
    m_state.wentDown = m_state.wentUp = m_state.backPressed = false;
    // SetEnabled merely flips the flag; a touch under way is let go here, while isDown and the
    // position go on following the events.
    if (!m_state.isEnabled) EndTouch(/*mayClick=*/false);
    // Stops once a flag is set, so that the frame can see it before the next Step clears it. With
    // a Down and an Up queued together, this Step sets wentDown and the next one wentUp; moves
    // ahead of the Down are taken in the same Step.
    while (!m_queue.empty() && !m_state.wentDown && !m_state.wentUp && !m_state.backPressed) {
        const InputEvent event = std::move(m_queue.front());
        m_queue.pop_front();
        Take(event);
    }
}

void TouchRouter::Take(const InputEvent& event) {
    using enum InputEvent::Kind;
    switch (event.kind) {
        case Down:
            // A second press without a lift between them must not leave the first button held.
            EndTouch(/*mayClick=*/false);
            m_state.screenPosition = event.position;
            m_state.isFinger = event.byFinger;
            m_state.isDown = m_state.wentDown = true;
            return Press();
        case Move: return MoveTo(event.position);
        case Up:
            // The lift may lie elsewhere than the last move, and a slide off the button has to
            // count before the click is decided.
            MoveTo(event.position);
            // A lift without a press before it leaves wentUp false.
            m_state.wentUp = std::exchange(m_state.isDown, false);
            return EndTouch(/*mayClick=*/true);
        case Wheel:
            if (ScrollArea* area = ScrollAreaOf(FrontButton())) area->Wheel(event.notches);
            return;
        case Back: m_state.backPressed = true; return;
        default: return Type(event);
    }
}

void TouchRouter::Type(const InputEvent& event) {
    TextInput* field = TextInput::Focused();
    if (!field) return;
    switch (event.kind) {
        case InputEvent::Kind::Text: return field->Insert(event.text);
        case InputEvent::Kind::Composition: return field->Compose(event.text);
        case InputEvent::Kind::Backspace: return field->Backspace();
        default: field->SetFocus(false); return field->Submitted.Raise();
    }
}

void TouchRouter::Press() {
    Button* button = FrontButton();
    // A press elsewhere takes the focus from the field, even when it hits no button.
    if (TextInput* field = TextInput::Focused(); field && field != button) field->SetFocus(false);
    if (!button) return;
    m_held = button;
    m_heldBounds = button->WorldTransform().Apply(button->TouchBounds());
    m_isLifted = false;
    m_scrollArea = ScrollAreaOf(button);
    m_pressPosition = m_state.screenPosition;
    if (m_scrollArea) m_scrollArea->m_velocity = 0;
    button->Pressed.Raise();
}

void TouchRouter::MoveTo(Vec2 screenPosition) {
    const Vec2 travel = screenPosition - std::exchange(m_state.screenPosition, screenPosition);
    // WantsDrag gets the whole way since the press, while Drag gets just this event's step. Once a
    // drag begins, the button is released without a click, and the test for sliding off finds
    // nothing held.
    if (m_scrollArea && m_scrollArea->WantsDrag(screenPosition - m_pressPosition)) {
        m_scrollArea->BeginDrag();
        ReleaseButton(/*mayClick=*/false);
    }
    if (m_scrollArea && m_scrollArea->IsDragging()) m_scrollArea->Drag(travel);
    if (m_held && !m_heldBounds.Contains(Input::Pointer()) && !m_held->Contains(Input::Pointer())) Lift();
}

void TouchRouter::Lift() {
    if (!std::exchange(m_isLifted, true)) m_held->Lifted.Raise();
}

void TouchRouter::EndTouch(bool mayClick) {
    if (m_scrollArea) m_scrollArea->EndDrag();
    m_scrollArea = {};
    ReleaseButton(mayClick);
}

void TouchRouter::ReleaseButton(bool mayClick) {
    Button* button = m_held.Get();
    if (!button) return;
    // Decided before Lift, which sets m_isLifted and would rule out the click. The signals then
    // come as Lifted, Clicked, Released, and a button slid off earlier does not get a second
    // Lifted.
    const bool isClick = mayClick && !m_isLifted && button->IsTouchable() && button->IsActiveInHierarchy();
    Lift();
    if (isClick) button->Clicked.Raise();
    m_held = {};
    button->Released.Raise();
}

Vec2 Input::Pointer() { return TouchRouter::Current().GetState().screenPosition + Scenes::Camera().Position(); }
bool Input::IsDown() { return TouchRouter::Current().GetState().isDown; }
bool Input::WentDown() { return TouchRouter::Current().GetState().wentDown; }
bool Input::WentUp() { return TouchRouter::Current().GetState().wentUp; }
bool Input::BackPressed() { return TouchRouter::Current().GetState().backPressed; }
bool Input::IsFinger() { return TouchRouter::Current().GetState().isFinger; }
bool Input::IsEnabled() { return TouchRouter::Current().GetState().isEnabled; }
void Input::SetEnabled(bool enabled) { TouchRouter::Current().GetState().isEnabled = enabled; }
void Input::Push(InputEvent event) { TouchRouter::Current().Queue().push_back(std::move(event)); }
bool Input::HasQueuedEvents() { return !TouchRouter::Current().Queue().empty(); }

std::vector<Button*> Input::ButtonsAt(Vec2 point) {
    std::vector<Placement> hits;
    PlaceAllNodes([&](const Placement& place) {
        // Children of the root are answered here and not tested as buttons; for a scene, the
        // answer is whether its input is on.
        if (place.node->Parent() == &Scenes::Root()) {
            const auto* scene = dynamic_cast<Scene*>(place.node);
            return !scene || scene->IsInputEnabled();
        }
        const auto* button = dynamic_cast<Button*>(place.node);
        if (button && button->IsTouchable() && button->Contains(point)) hits.push_back(place);
        return true;
    });
    // Puts a first when b is behind it, so the frontmost button leads the list.
    std::ranges::sort(hits, [](const Placement& a, const Placement& b) { return b.IsBehind(a); });
    std::vector<Button*> buttons;
    buttons.reserve(hits.size());
    for (const Placement& hit : hits) buttons.push_back(static_cast<Button*>(hit.node));
    return buttons;
}

}  // namespace mv
