// The column of lights that fills, with rising sounds, before an alien levels up.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Node.h"

namespace mv {

class Sprite;

// Its lights are "Light0", "Light1"..., bottom to top; they start dark.
class EvolveTubeLight : public Node {
public:
    // The last light is fully lit.
    Event<> EvolveTubeLightShownCallback;

    void ShowLights();
    void HideLights();

protected:
    void OnCreate() override;

private:
    std::vector<Sprite*> m_lights;
};

}  // namespace mv
