/*
 * Tests whether a passive's condition holds, using run-time values that the game feeds in or the
 * equipped cards. Copies keep the configuration and drop the run-time values, so a new copy must
 * be fed before its test can mean anything.
 */
#include "data/units/ConditionBase.h"

#include <spdlog/spdlog.h>

#include "data/PlayerQueries.h"
#include "data/cards/CardSet.h"
#include "foundation/GameUtils.h"

namespace mv {

std::unique_ptr<ConditionBase> ConditionTileTravelled::CreateCopy() const {
    auto copy = std::make_unique<ConditionTileTravelled>(*this);
    // The copy constructor also took the count, so it has to be cleared for the new owner.
    copy->Reset();
    return copy;
}

bool ConditionTileTravelled::IsConditionFulfilled() const {
    return GameUtils::CompareIntValue(m_travelledCount, m_tilesTravelled, m_comparisonType);
}

std::unique_ptr<ConditionBase> ConditionStat::CreateCopy() const {
    auto copy = std::make_unique<ConditionStat>(*this);
    copy->m_alien.reset();
    return copy;
}

bool ConditionStat::IsConditionFulfilled() const {
    // Values must have come from SetAlien. They are kept after a test and Reset does not clear
    // them, so old ones would be compared again.
    if (!m_alien) {
        spdlog::warn("Alien is NULL. ConditionStat failed to check!");
        return false;
    }
    if (m_statType != UNIT_STAT_TYPE::HP && m_statType != UNIT_STAT_TYPE::MANA) {
        spdlog::warn("ConditionStat not implemented yet");
        return false;
    }
    const int current = m_statType == UNIT_STAT_TYPE::HP ? m_alien->m_hp : m_alien->m_mana;
    // A percentage is taken of the player's unit stat, not of the alien's current value: 30
    // percent of a stat of 200 would put the threshold near 60.
    const int threshold =
        m_isPercent ? GameUtils::GetStatPercentage(PlayerQueries::Instance().GetUnitStat()[m_statType], m_value)
                    : m_value;
    return GameUtils::CompareIntValue(current, threshold, m_comparisonType);
}

// Only conditions that hold below a threshold need a mark on the bar.
bool ConditionStat::IsConditionRequireLowIndicator(UNIT_STAT_TYPE type) const {
    return type == m_statType && (m_comparisonType == COMPARISON_TYPE::SMALLER_THAN ||
                                  m_comparisonType == COMPARISON_TYPE::SMALLER_OR_EQUAL_THAN);
}

std::unique_ptr<ConditionBase> ConditionHitWall::CreateCopy() const {
    auto copy = std::make_unique<ConditionHitWall>(*this);
    copy->m_wall.reset();
    return copy;
}

bool ConditionHitWall::IsConditionFulfilled() const {
    if (!m_wall) spdlog::warn("Wall is NULL. ConditionHitWall failed to check!");
    // An empty m_wall equals no wall type, so the result is false after the warning. The last wall
    // stays stored until the next hit replaces it.
    return m_wall == m_wallType;
}

std::unique_ptr<ConditionBase> ConditionCardProperty::CreateCopy() const {
    return std::make_unique<ConditionCardProperty>(*this);
}

bool ConditionCardProperty::IsConditionFulfilled() const {
    const auto slots = PlayerQueries::Instance().GetSlotCards();
    // The void test decides alone; colour and rarity settings are ignored with it.
    if (m_voidCardOnly) return CardSet::IsAllVoid(slots);

    // The rarity test replaces the colour test, unless it only asks for any one shared rarity and finds it.
    if (m_rarityAffect) {
        if (!m_sameRarity) return CardSet::HasDifferentRarities(slots);
        const POWER_CARD_RARITY shared = CardSet::GetMatchingRarity(slots);
        // As a result, TOTAL means that the cards share no rarity; in m_rarity it means that any
        // shared one will do.
        if (shared == POWER_CARD_RARITY::TOTAL) return false;
        if (m_rarity != POWER_CARD_RARITY::TOTAL) return shared == m_rarity;
    }

    // Reached with a rarity test only when any shared rarity was enough and one was found, so a
    // colour test set as well must pass too.
    if (!m_colorAffect) return true;
    if (!m_sameColor) return CardSet::HasDifferentColors(slots);
    const POWER_CARD_COLOR shared = CardSet::GetMatchingColor(slots);
    return shared != POWER_CARD_COLOR::TOTAL && (m_color == POWER_CARD_COLOR::TOTAL || shared == m_color);
}

}  // namespace mv
