/*
 * Drives all the lights from one looping clock: each is brightest at its own moment, and its alpha
 * falls off evenly on both sides.
 */
#include "ui/widgets/PowerIndicatorUI.h"

#include <cmath>

#include "engine/core/Time.h"

namespace mv {

MV_NODE_TYPE(PowerIndicatorUI);

void PowerIndicatorUI::OnCreate() {
    m_sprites = FindAll<Sprite>(/*includeInactive=*/true);
    m_fadeDuration = Layout().Float("m_fadeDuration", m_fadeDuration);
    m_nextDelay = Layout().Float("m_nextDelay", m_nextDelay);
    m_isPlaying = Layout().Bool("m_playOnAwake");
}

void PowerIndicatorUI::PlayAnim() {
    SetActive(true);
    m_isPlaying = true;
    m_time = 0;
    ShowPhase();
}

void PowerIndicatorUI::StopAnim() {
    PauseAnim();
    SetActive(false);
}

void PowerIndicatorUI::SetVisible(bool value) {
    // Without the pause, the next Update would overwrite these alphas.
    PauseAnim();
    for (Sprite* sprite : m_sprites) sprite->SetAlpha(value ? 1 : 0);
}

void PowerIndicatorUI::Update() {
    if (!m_isPlaying) return;
    // Ends just as the last light has faded out. With 4 lights and the default times that is 0.15
    // * 3 + 0.6 = 1.05 seconds.
    const float period = m_nextDelay * static_cast<float>(std::ssize(m_sprites) - 1) + 2 * m_fadeDuration;
    m_time = std::fmod(m_time + Time::Delta(), period);
    ShowPhase();
}

void PowerIndicatorUI::ShowPhase() {
    float peak = m_fadeDuration;
    for (Sprite* sprite : m_sprites) {
        // At 0.3 seconds, with the default times, the first light is full and the second, due at
        // 0.45, is at half.
        sprite->SetAlpha(Clamp01(1 - std::abs(m_time - peak) / m_fadeDuration));
        peak += m_nextDelay;
    }
}

}  // namespace mv
