// Recolours every particle effect at or below a node, keeping each one's alpha.
#pragma once

#include "engine/scene/Node.h"

namespace mv::ParticleColorControl {

void SetStartColor(Node& root, Color color);

}  // namespace mv::ParticleColorControl
