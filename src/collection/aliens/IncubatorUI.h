// The machine under the alien grid: it shows the player's DNA and the price of a hatch, and plays the hatching.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace mv {

class Sprite;

// Its layout is "collection/AlienPieces#Incubator".
class IncubatorUI : public Node {
public:
    void UpdateLabels(bool isFreeHatch);
    // Ends when the alien has flown into the slot.
    Routine PlayHatchingAnimation(std::string bigSpriteName, Handle<Node> slot);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void DNASetUpdatedCallback(int count);
    Routine ChargeEgg();
    Routine MixDNA();
    Routine RevealAlien(std::string bigSpriteName);
    Routine FlyTo(Handle<Node> slot);
    Tween MoveSliders(float x, Ease ease);
    void FadeGlowBars(float alpha, float duration);

    std::vector<Sprite*> m_dnaIcons;
    std::vector<Tween> m_dnaIconTweeners;
    Sprite* m_overlay = nullptr;
    Sprite* m_sliderLight = nullptr;
    Sprite* m_bigAlienSprite = nullptr;
    Vec2 m_defaultHatchLabelPos{0, 0};
};

}  // namespace mv
