/*
 * One Chase routine walks along the positions and starts a Shine routine at each, so several
 * lights fade at once. An inactive light counts as free, and Shine gives its light back by turning
 * it off.
 */
#include "ui/effects/SequentialLightEffect.h"

#include <spdlog/spdlog.h>

#include "engine/core/Time.h"

namespace mv {

MV_NODE_TYPE(SequentialLightEffect);

void SequentialLightEffect::OnCreate() {
    m_lightSprite = Layout().Text("m_lightSprite", "ui_chase_light");
    m_isAmbient = Layout().Bool("ambient");
}

void SequentialLightEffect::OnStart() {
    if (Layout().Bool("m_playOnAwake")) PlayEffect();
}

void SequentialLightEffect::PlayEffect() { Start(Chase()); }

void SequentialLightEffect::StopEffect() {
    StopRoutines();
    // The stopped Shine routines can no longer put out their lights, which would then count as
    // taken.
    for (Sprite* light : m_lights) light->SetActive(false);
}

// Null when all that the pool may hold are lit.
Sprite* SequentialLightEffect::TakeLight() {
    const auto idle = std::ranges::find(m_lights, false, &Node::IsActive);
    if (idle != m_lights.end()) return *idle;
    if (std::ssize(m_lights) >= Layout().Int("m_poolCount", 30)) return nullptr;
    return AddLight();
}

Sprite* SequentialLightEffect::AddLight() { return m_lights.emplace_back(&Add<Sprite>()); }

void SequentialLightEffect::ShowLightEffect(int position) {
    Sprite* light = TakeLight();
    // Unlike the chase, a single flash may grow the pool beyond m_poolCount.
    Start(Shine(light != nullptr ? light : AddLight(), position));
}

Routine SequentialLightEffect::Chase() {
    const int maxCount = std::max(1, Layout().Int("m_maxCount", 100));
    // The chase ends when no light is free. By default a light is lit for 0.6 s and one starts
    // every 0.1 s, so about 6 of 30 are in use.
    for (int position = 0; Sprite* light = TakeLight(); position = (position + 1) % maxCount) {
        Start(Shine(light, position));
        co_await WaitSeconds(Layout().Float("m_delayToNext", 0.1f)).SetAmbient(m_isAmbient);
    }
    spdlog::warn("Not enough of sprite in pool!");
}

Routine SequentialLightEffect::Shine(Sprite* light, int position) {
    light->SetSprite(m_lightSprite);
    light->SetFlipX(Layout().Bool("m_flipX"));
    light->SetPosition(Layout().Vector("m_offset") * static_cast<float>(position));
    light->SetActive(true);
    const float fade = Layout().Float("m_fadeDuration", 0.3f);
    const double start = Time::Elapsed();
    // With a fade of 0.3, alpha is 0 at the start, 1 at 0.3 s and 0 again at 0.6 s. A fade of 0
    // skips the loop and with it the division.
    for (float time = 0; time < 2 * fade; time = static_cast<float>(Time::Elapsed() - start)) {
        light->SetAlpha(1 - std::abs(time - fade) / fade);
        co_await WaitSeconds(0).SetAmbient(m_isAmbient);
    }
    light->SetActive(false);
}

}  // namespace mv
