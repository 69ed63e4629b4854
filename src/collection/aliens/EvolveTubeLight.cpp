/*
 * Fades a column of lights in one after another, with a sound as each starts, and raises an event
 * when the last is lit. Showing and hiding work on the list of sprites gathered at creation.
 */
#include "collection/aliens/EvolveTubeLight.h"

#include <spdlog/spdlog.h>

#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "foundation/AudioManager.h"
#include "foundation/Enum.h"

namespace mv {
namespace {

constexpr float EACH_LIGHT_DELAY = 0.05f;
constexpr float EACH_LIGHT_DURATION = 0.1f;

void PlayStep(int index) {
    const int sound = ToInt(Audio::EVOLVE_STEP_1) + index;
    // An index past the last step sound is logged rather than cast to some unrelated sound.
    if (sound > ToInt(Audio::EVOLVE_STEP_8)) {
        spdlog::warn("Wrong Audio during evolve light!");
    } else {
        PlaySound(static_cast<Audio>(sound));
    }
}

}  // namespace

MV_NODE_TYPE(EvolveTubeLight);

void EvolveTubeLight::OnCreate() {
    m_lights = NumberedChildren<Sprite>("Light");
    for (Sprite* light : m_lights) light->SetAlpha(0);
}

void EvolveTubeLight::ShowLights() {
    for (int i = 0; i < std::ssize(m_lights); ++i) {
        Sprite& light = *m_lights[i];
        // Ends a fade left from an earlier show or hide, which would otherwise work against the
        // new one.
        Tweens::Kill(light);
        light.SetAlpha(0);
        // Light i starts after i * 0.05 s and takes 0.1 s, so neighbours overlap: light 3 runs
        // from 0.15 to 0.25 s.
        const Tween fade = Tweens::Fade(light, 1, EACH_LIGHT_DURATION)
                               .SetEase(Ease::Linear)
                               .SetDelay(EACH_LIGHT_DELAY * static_cast<float>(i));
        if (&light == m_lights.back()) {
            fade.OnComplete([this] { EvolveTubeLightShownCallback.Raise(); });
        } else {
            fade.OnStart([i] { PlayStep(i); });
        }
    }
}

void EvolveTubeLight::HideLights() {
    for (Sprite* light : m_lights) Tweens::Fade(*light, 0, EACH_LIGHT_DURATION).SetEase(Ease::Linear);
}

}  // namespace mv
