/*
 * Rolls passive values and indexes from the passive table and sums the values of several passives.
 * A player level first becomes a band through GetLevelIndex, and that band picks the range to roll
 * in.
 */
#include "data/cards/CardPassiveData.h"

#include <spdlog/spdlog.h>

#include "data/TableEntry.h"
#include "engine/core/Random.h"

namespace mv {

CardPassive::Total CardPassive::CalculateTotalValues(const std::vector<std::shared_ptr<CardPassive>>& passives) {
    Total total;
    for (const auto& passive : passives) {
        total.m_value += passive->m_passiveValue;
        // One percentage passive marks the whole sum as a percentage.
        total.m_isPercentage = total.m_isPercentage || passive->m_isPercentage;
    }
    return total;
}

int CardPassive::GetRandomPassiveValue(int levelIndex) const {
    const CardPassiveValue& range = TableEntry(m_values, levelIndex);
    if (range.m_increment <= 0) {
        spdlog::info("Cannot be divided by 0");
        return 0;
    }
    // With 5 to 12 in steps of 3 this is 2, so the roll gives 5, 8 or 11 and never 12.
    const int steps = (range.m_max - range.m_min) / range.m_increment;
    return range.m_min + Random::Range(0, steps + 1) * range.m_increment;
}

int CardPassiveData::GetLevelIndex(int playerLevel) const {
    for (std::size_t band = 0; band < m_levelRange.size(); ++band) {
        const Vec2i range(m_levelRange[band]);
        // The first band that fits wins.
        if (playerLevel >= range.x && playerLevel <= range.y) return static_cast<int>(band);
    }
    spdlog::error("{} out of range", playerLevel);
    return 0;
}

int CardPassiveData::GetRandomPassiveIndex() const { return Random::Range(0, static_cast<int>(m_passiveList.size())); }

}  // namespace mv
