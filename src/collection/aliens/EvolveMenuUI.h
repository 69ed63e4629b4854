// The large panel of the upgrade view: one alien in its tube, with its stats now and after the next upgrade.
#pragma once

#include <string>

#include "data/units/PlayerUnitStat.h"
#include "engine/core/Event.h"
#include "engine/scene/Node.h"

namespace mv {

class AlienSlot;
class AlienSuitEffect;
class EvolveTubeLight;
class EvolveUpgradeEffect;
class Sprite;

// Its layout is "collection/AlienPieces#Panel".
class EvolveMenuUI : public Node {
public:
    Event<> EvolveAnimationEndedCallback;

    // Without `updateLabel` the stats stay as they read until the evolve animation changes them.
    void SetAlienData(const AlienSlot& slot, bool updateLabel);
    void PlayEvolveAnimation();
    void SetNavigationButtonVisible(bool visible);

protected:
    void OnCreate() override;

private:
    void UpdateStatLabels();
    void AlienAnimationCallback(int frameEvent);
    void AlienAnimationCompletedCallback();

    Sprite* m_alienAnimation = nullptr;
    Sprite* m_glowSprite = nullptr;
    // The power suit's wings, for a player who has it; they fold away while the alien evolves.
    AlienSuitEffect* m_suit = nullptr;
    EvolveTubeLight* m_tubeLight = nullptr;
    EvolveUpgradeEffect* m_upgradeEft = nullptr;
    std::string m_clip;
    PlayerUnitStat m_currentStat;
    // The same as the current ones at the level cap.
    PlayerUnitStat m_nextStat;
};

}  // namespace mv
