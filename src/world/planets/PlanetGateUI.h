// The barrier between the first world and the second. Once opened, it folds up and flies away.
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Node.h"

namespace mv {

// Layout keys: "m_lockedFieldColor", "m_unlockedFieldColor".
class PlanetGateUI : public Node {
public:
    Event<PlanetGateUI&> OnPlanetGateUIAnimationEnded;

    // Ready: the player has the speed rewards to open it.
    void SetIsGateReady(bool isReady);
    void UnlockGate() { Start(FoldAndFlyAway()); }

private:
    Routine FoldAndFlyAway();
    // Answers the seconds that it takes.
    float ClosePlates();
};

}  // namespace mv
