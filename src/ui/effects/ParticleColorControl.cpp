/*
 * Walks the subtree, inactive effects included, and gives each the new colour with its own present
 * alpha.
 */
#include "ui/effects/ParticleColorControl.h"

#include "engine/particles/Particles.h"

namespace mv::ParticleColorControl {

void SetStartColor(Node& root, Color color) {
    for (Particles* particles : root.FindAll<Particles>(/*includeInactive=*/true)) {
        particles->SetColor(color.WithAlpha(particles->Alpha()));
    }
}

}  // namespace mv::ParticleColorControl
