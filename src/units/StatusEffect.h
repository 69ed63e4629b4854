// A timed state that a power, weapon or potion puts on a tile.
#pragma once

#include <algorithm>

namespace mv {

class PowerAttBase;

enum class STATUS_EFFECT_TYPE {
    INVINCIBLE,
    ABSORB_DAMAGE,
    REFLECT_DAMAGE,
    POISON,
    FREEZE,
    STUN,
    CONFUSE,
    DAMAGE_MODIFIER,
    DEAD_SHOCK,
    ROBOT_LINKED,
    TARGETED_BY_WEAPON
};

struct StatusEffect {
    static constexpr int ENDLESS = -1;

    STATUS_EFFECT_TYPE m_type;
    // Upkeeps left.
    int m_duration = 0;
    // Poison damage per turn, or the change of attack.
    int m_value = 0;
    // The power that caused it; the equipped powers last as long as the level.
    const PowerAttBase* m_owner = nullptr;

    bool IsInfinite() const { return m_duration == ENDLESS; }
    void Step() { m_duration = std::max(m_duration - 1, 0); }
};

}  // namespace mv
