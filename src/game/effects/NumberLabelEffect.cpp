/*
 * Counts by interpolating from the shown value to the target each frame, raising an event per step
 * and one at the end.
 */
#include "game/effects/NumberLabelEffect.h"

#include "engine/core/Time.h"

namespace mv {

MV_NODE_TYPE(NumberLabelEffect);

void NumberLabelEffect::Configure(const Props& props) {
    Label::Configure(props);
    m_duration = props.Float("m_duration", m_duration);
}

void NumberLabelEffect::UpdateValue(int value) {
    m_start = m_current;
    m_target = std::max(value, 0);
    m_time = 0;
    m_update = true;
}

void NumberLabelEffect::SetValue(int value, int max) {
    // Drops a running count without its done event.
    m_update = false;
    m_max = max;
    m_current = value;
    Redraw();
}

void NumberLabelEffect::Complete() {
    // The next Update then draws the target and raises both events.
    if (m_update) m_time = 1;
}

void NumberLabelEffect::Update() {
    if (!m_update) return;
    m_time = std::min(m_time + Time::Delta() / m_duration, 1.f);
    m_current = static_cast<int>(m_start + static_cast<double>(m_target - m_start) * m_time);
    Redraw();
    OnNumberLabelEffectUpdateCallback.Raise(*this);
    if (m_time < 1) return;
    // Cleared before the event, so a handler can start another count.
    m_update = false;
    OnNumberLabelEffectDoneCallback.Raise(*this);
}

void NumberLabelEffect::Redraw() {
    SetText(std::to_string(m_current) + (m_max > 0 ? " / " + std::to_string(m_max) : ""));
}

}  // namespace mv
