// The HUD's combo banner: the count and title pop up, with a badge for a perfect combo. Prefab "effects/ComboLabel".
#pragma once

#include "engine/scene/Node.h"

namespace mv {

class Particles;
class Sprite;
enum class POWER_CARD_COLOR;

class ComboLabelEffect : public Node {
public:
    // Raised at the banner's burst with the combo, the sparks and their colour.
    Event<int, int, POWER_CARD_COLOR> ComboLabelEffectCallback;

    void ShowCombo(int value, bool isPerfect, int sparks, POWER_CARD_COLOR sparkColor);

protected:
    void OnCreate() override;

private:
    Node* m_comboSprite = nullptr;
    Sprite* m_numberSprite = nullptr;
    Node* m_perfectSprite = nullptr;
    Particles* m_particle = nullptr;
};

}  // namespace mv
