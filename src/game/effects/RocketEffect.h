// The rocket that ends a turn-limited level: it leaves the turn plate and crashes on the board. Prefab
// "effects/Rocket".
#pragma once

#include "engine/scene/Node.h"

namespace mv {

class RocketEffect : public Node {
public:
    Event<RocketEffect&> OnRocketLandedCallback;

    void PlayRocketAnimation() { Start(Fly()); }

protected:
    void OnDestroy() override { StopRoar(); }

private:
    Routine Fly();
    void StopRoar();

    bool m_isRoaring = false;
};

}  // namespace mv
