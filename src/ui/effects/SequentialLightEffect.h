// A wave of light that runs along a line, over and over.
#pragma once

#include "engine/render/Sprite.h"

namespace mv {

// Its layout is "theme/Effects#Lights". Keys: "m_lightSprite", "m_offset" (from one light to the next), "m_maxCount",
// "m_flipX", "m_poolCount", "m_fadeDuration", "m_delayToNext", "m_playOnAwake", and "ambient" for lights that move
// only in the steps of ambient motion.
class SequentialLightEffect : public Node {
public:
    // While a chase runs, this starts another beside it.
    void PlayEffect();
    void StopEffect();
    // One light flashes at that position of the line, outside any chase.
    void ShowLightEffect(int position);
    // Lights that are lit keep their sprite until they go out.
    void SetLightSprite(std::string_view name) { m_lightSprite = name; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override { StopEffect(); }

private:
    Routine Chase();
    Routine Shine(Sprite* light, int position);
    Sprite* TakeLight();
    Sprite* AddLight();

    std::string m_lightSprite;
    std::vector<Sprite*> m_lights;
    bool m_isAmbient = false;
};

}  // namespace mv
