// The marker of a monster under dead shock: it drops onto its parent and then flashes a light.
#pragma once

#include "engine/render/Sprite.h"

namespace mv {

class RobotQuantumEffect : public Sprite {
public:
    RobotQuantumEffect();
    void ShowEffect();
    void PlayLightAnim();
    void StopLightAnim();

private:
    Sprite& m_lightSprite;
};

}  // namespace mv
