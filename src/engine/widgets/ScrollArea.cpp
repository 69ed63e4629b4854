/*
 * Keeps one offset between 0 and the length by which the content exceeds the view, and shifts the
 * content node by it. A drag moves the offset directly and builds up a velocity, which Update
 * spends as inertia once the drag has ended. The wheel only feeds that same velocity. Each change
 * of the offset ends in MoveTo, which clamps it, places the content and raises the event.
 */
#include "engine/widgets/ScrollArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace mv {
namespace {

constexpr float DRAG_THRESHOLD = 12;
constexpr float FRICTION = 5;
constexpr float RESTING_SPEED = 8;
constexpr float WHEEL_STEP = 110;
// How much of this frame's movement goes into the speed that a drag ends with.
constexpr float SPEED_SMOOTHING = 0.4f;

}  // namespace

MV_NODE_TYPE(ScrollArea);

ScrollArea::ScrollArea() : m_content(&Add()) {
    m_content->SetName("Content");
    SetMask(true);
    SetPivot({0.5f, 1});
}

const Node* ScrollArea::RowHolding(const Node& node) {
    for (const Node* at = &node; at->Parent() != nullptr; at = at->Parent()) {
        const Node& holder = *at->Parent();
        const auto* scroll = dynamic_cast<const ScrollArea*>(holder.Parent());
        // The nearest scroll area decides: a piece too long for it gives null, and no outer area
        // is tried.
        if (scroll == nullptr || &scroll->Content() != &holder) continue;
        // Content laid out in one piece longer than the view, as a map's ground under its buttons, is no row.
        const Vec2 row = at->DrawnBounds().Size();
        const Vec2 view = scroll->WorldBounds().Size();
        return (scroll->IsHorizontal() ? row.x <= view.x : row.y <= view.y) ? at : nullptr;
    }
    return nullptr;
}

void ScrollArea::Configure(const Props& props) {
    Button::Configure(props);
    m_isHorizontal = props.Bool("horizontal");
    m_contentLength = props.Float("contentLength");
    if (m_isHorizontal && !props.Has("pivot")) SetPivot({0, 0.5f});
}

float ScrollArea::VisibleLength() const { return m_isHorizontal ? Size().x : Size().y; }
float ScrollArea::MaxOffset() const { return std::max(0.f, m_contentLength - VisibleLength()); }
float ScrollArea::Value() const { return MaxOffset() > 0 ? m_offset / MaxOffset() : 0; }
// Positive means further into the content: a finger going up, or going left in a horizontal area,
// where a travel of -30 gives 30.
float ScrollArea::Along(Vec2 travel) const { return m_isHorizontal ? -travel.x : travel.y; }

void ScrollArea::SetContentLength(float length) {
    m_contentLength = length;
    // Clamps again, as shorter content can end before the old offset: with a view of 400, going
    // from 1000 to 700 pulls an offset of 500 back to 300.
    MoveTo(m_offset);
}

void ScrollArea::SetValue(float value) { SetOffset(value * MaxOffset()); }

void ScrollArea::SetOffset(float offset) {
    m_velocity = 0;
    MoveTo(offset);
}

void ScrollArea::SetScrollEnabled(bool enabled) {
    m_isScrollEnabled = enabled;
    if (enabled) return;
    m_isDragging = false;
    m_velocity = 0;
}

void ScrollArea::MoveTo(float offset) {
    offset = std::clamp(offset, 0.f, MaxOffset());
    if (std::exchange(m_offset, offset) == offset) return;
    m_content->SetPosition(m_isHorizontal ? Vec2(-offset, 0) : Vec2(0, offset));
    Scrolled.Raise();
}

bool ScrollArea::WantsDrag(Vec2 travel) const {
    return m_isScrollEnabled && !m_isDragging && MaxOffset() > 0 && std::abs(Along(travel)) >= DRAG_THRESHOLD;
}

void ScrollArea::BeginDrag() {
    m_isDragging = true;
    DragStarted.Raise();
}

void ScrollArea::Drag(Vec2 travel) {
    // Subtracting the mapped origin removes the area's position and leaves the travel in local
    // units.
    const float distance = Along(ToLocal(travel) - ToLocal({0, 0}));
    // Update keeps 0.6 of the velocity per frame during a drag and this adds 0.4 of the current
    // speed, so a finger that rests before lifting leaves little inertia.
    if (Time::RealDelta() > 0) m_velocity += distance / Time::RealDelta() * SPEED_SMOOTHING;
    MoveTo(m_offset + distance);
}

void ScrollArea::Wheel(float notches) {
    // Friction makes a velocity v coast about v / FRICTION, so the factor cancels out and one
    // notch scrolls about 110 units.
    if (m_isScrollEnabled) m_velocity -= notches * WHEEL_STEP * FRICTION;
}

void ScrollArea::Update() {
    Button::Update();
    if (m_isDragging) {
        m_velocity *= 1 - SPEED_SMOOTHING;
        return;
    }
    const float wanted = m_offset + m_velocity * Time::RealDelta();
    m_velocity *= std::exp(-FRICTION * Time::RealDelta());
    // Tested before MoveTo clamps, so running into either end also stops the inertia.
    if (std::abs(m_velocity) < RESTING_SPEED || wanted < 0 || wanted > MaxOffset()) m_velocity = 0;
    MoveTo(wanted);
}

void ScrollArea::OnDisable() {
    m_isDragging = false;
    m_velocity = 0;
}

}  // namespace mv
