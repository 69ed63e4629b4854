// The vocabulary of a hit.
#pragma once

namespace mv {

// Decides which defences apply.
enum class DAMAGE_TYPE {
    // The sliding alien's strike.
    MELEE,
    // A weapon tile's hit, or a robot's bullet.
    WEAPON,
    // Powers, explosions, towers and traps.
    EFFECT,
    // Poison, which nothing stops.
    DIRECT,
};

// How a hit looks.
enum class DAMAGE_EFFECT_TYPE { NONE, MELEE, WEAPON, ELECTRIC, BURN };

}  // namespace mv
