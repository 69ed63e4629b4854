// A row of lights that chase each other to point the player somewhere.
#pragma once

#include "engine/render/Sprite.h"

namespace mv {

// The lights are its sprites, in layout order; "theme/Effects#Indicator" is a ready one. Layout keys: "m_fadeDuration",
// "m_nextDelay", "m_playOnAwake".
class PowerIndicatorUI : public Node {
public:
    // Shows the indicator and starts the chase from its first light.
    void PlayAnim();
    void PauseAnim() { m_isPlaying = false; }
    // Also hides the indicator.
    void StopAnim();
    // Pauses with every light fully on or off.
    void SetVisible(bool value);

protected:
    void OnCreate() override;
    void Update() override;

private:
    void ShowPhase();

    std::vector<Sprite*> m_sprites;
    float m_fadeDuration = 0.3f;
    float m_nextDelay = 0.15f;
    float m_time = 0;
    bool m_isPlaying = false;
};

}  // namespace mv
