/*
 * Answers questions about the card tables: lookups by rarity, colour or spark, limits derived from
 * them, and random runes. The rune ranges serve in both directions: GetRandomRuneDataList rolls
 * values from them through RollRune, and IsWithinRolls holds a finished card against them, so a
 * change to a range affects both. IsWithinRolls also reads the passive table through GameTables,
 * which must be loaded by then. Nothing here changes a table or a card.
 */
#include "data/cards/CardBalanceData.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "data/GameTables.h"
#include "data/TableEntry.h"
#include "data/cards/CardPassiveData.h"
#include "data/cards/PowerCardData.h"
#include "foundation/GameUtils.h"

namespace mv {
namespace {

constexpr int MOST_RUNES_OF_ONE_SIZE = 2;

bool IsBetween(int value, int lowest, int highest) { return value >= lowest && value <= highest; }

// Fills the rune's two lists in step, so that entry i of one belongs to entry i of the other. Only
// the first stat comes from leadingStats; the rest come from the seven flat stats.
RuneData RollRune(const CardBalanceData& balance, const std::vector<CARD_STAT_TYPE>& leadingStats, int size) {
    using enum CARD_STAT_TYPE;
    std::vector others{HP, ENERGY, WEAPON_DAMAGE, BASE_DAMAGE, ARROW_DAMAGE, POTION_VALUE, CRYSTAL_VALUE};
    RuneData rune;
    for (int position = 0; position < size; ++position) {
        const CARD_STAT_TYPE type = GameUtils::PickRandom(position == 0 ? leadingStats : others);
        // Taking out the stat just picked, the leading one included, keeps a rune from naming the
        // same stat twice.
        std::erase(others, type);
        rune.m_statList.push_back(type);
        rune.m_valueList.push_back(balance.GetRuneStatRangeValue(position, size).GetRandomValue());
    }
    return rune;
}

}  // namespace

int CardBalanceData::GetImbueValue(SUPREME_SPARK_TYPE type) const { return TableEntry(m_imbueValues, type); }

int CardBalanceData::GetMaxImbueCount(int level) const {
    // Counts the step levels already reached, and the top level adds one more. With the default
    // numbers and a top level of 40, level 30 gives 20 + 10 * 2 = 40 and level 40 gives 20 + 10 *
    // 3 = 50.
    const auto steps = std::ranges::count_if(m_imbueStepLevels, [level](int step) { return level >= step; });
    return m_defaultImbueCount + m_imbueIncrementPerEvolve * static_cast<int>(steps + (level == m_maxCardUpgrade));
}

int CardBalanceData::GetCardBonusValue(POWER_CARD_COLOR color) const { return TableEntry(m_cardBonusValues, color); }

int CardBalanceData::GetCardBonusStage(int level) const {
    // Only an exact match counts: with stages {5, 10, 15}, level 10 gives 1 and level 11 gives -1.
    const auto stage = std::ranges::find(m_bonusStages, level);
    return stage == m_bonusStages.end() ? -1 : static_cast<int>(stage - m_bonusStages.begin());
}

int CardBalanceData::GetPowerCardDisenchantSparkCount(POWER_CARD_RARITY rarity, int levelIndex) const {
    return TableEntry(m_disenchantSparks, rarity, levelIndex);
}

int CardBalanceData::GetVoidDisenchantSparkCount(POWER_CARD_RARITY rarity) const {
    return TableEntry(m_voidDisenchantSparks, rarity);
}

EvolveRequirements CardBalanceData::GetEvolveRequirements(POWER_CARD_RARITY rarity) const {
    // The values fill the struct by position, and all are ints, so a swapped pair would still
    // compile.
    return {TableEntry(m_runeEvolveGolds, rarity), TableEntry(m_runeEvolveCoreColorSparks, rarity),
            TableEntry(m_runeEvolveOtherColorSparks, rarity), TableEntry(m_runeEvolveBolts, rarity)};
}

int CardBalanceData::GetMostStatValue(POWER_CARD_RARITY rarity, int levelIndex, CARD_STAT_TYPE type) const {
    int most = TableEntry(m_cardBase, rarity, type).m_max;
    // Stats after ARROW_DAMAGE in the enum have no increments, so their first roll is final.
    if (type > CARD_STAT_TYPE::ARROW_DAMAGE) return most;
    for (int level = 0; level < levelIndex; ++level) {
        const CardIncrementData& step = TableEntry(m_cardIncrements, rarity, level);
        // Indexed by the enum's value, so this order must follow that of CARD_STAT_TYPE.
        const std::array grows{step.HPIncrement, step.EnergyIncrement, step.AttackIncrement, step.WeaponIncrement,
                               step.ArrowIncrement};
        most += grows.at(static_cast<std::size_t>(type)).m_max;
    }
    return most;
}

bool CardBalanceData::IsWithinRolls(const PowerCardData& card) const {
    const bool areStatsWithin = std::ranges::all_of(card.m_statList, [&](const auto& stat) {
        return IsBetween(stat->GetBaseValue(), 0, GetMostStatValue(card.m_rarity, card.m_level, stat->GetStatType()));
    });
    const auto isPassiveWithin = [&] {
        if (!card.HasCardPassive()) return true;
        const auto& values = TableEntry(GameTables::CardPassiveData->m_passiveList, card.m_cardPassiveIndex).m_values;
        // The card doesn't tell at which player level its passive was rolled, so a value that fits
        // the range of one level band is enough.
        return std::ranges::any_of(values, [&](const CardPassiveValue& range) {
            return IsBetween(card.m_cardPassiveValue, range.m_min, range.m_max);
        });
    };
    const auto isRuneWithin = [&](const std::optional<RuneData>& rune) {
        if (!rune) return true;
        // A rune's range depends on its size as well as the position: the second value of a
        // two-stat rune is held against entry 1 of m_runeTwoStatRanges.
        const int size = static_cast<int>(rune->m_valueList.size());
        for (int position = 0; position < size; ++position) {
            const RangeValue range = GetRuneStatRangeValue(position, size);
            if (!IsBetween(rune->m_valueList.at(static_cast<std::size_t>(position)), range.m_min, range.m_max))
                return false;
        }
        return true;
    };
    return areStatsWithin && isPassiveWithin() && (!card.Runes() || std::ranges::all_of(*card.Runes(), isRuneWithin));
}

RangeValue CardBalanceData::GetRuneStatRangeValue(int statIndex, int totalStats) const {
    if (totalStats == 1) return m_runeOneStatRange;
    return TableEntry(totalStats == 2 ? m_runeTwoStatRanges : m_runeThreeStatRanges, statIndex);
}

std::vector<RuneData> CardBalanceData::GetRandomRuneDataList(const PowerCardData& targetCard, int totalRunes) const {
    std::vector<CARD_STAT_TYPE> leadingStats;
    for (const auto& stat : targetCard.m_statList) {
        // Relies on the growing stats coming first in the enum, up to ARROW_DAMAGE.
        if (stat->GetStatType() <= CARD_STAT_TYPE::ARROW_DAMAGE) leadingStats.push_back(stat->GetStatType());
    }
    if (leadingStats.empty()) {
        spdlog::warn("This card has no stat that a rune can lead with");
        return {};
    }

    std::vector<RuneData> runes;
    std::vector sizes{1, 2, 3};
    // Ends early once every size is used up, so at most six runes come back even if totalRunes is
    // 8.
    while (static_cast<int>(runes.size()) < totalRunes && !sizes.empty()) {
        const int size = GameUtils::PickRandom(sizes);
        runes.push_back(RollRune(*this, leadingStats, size));
        const auto made =
            std::ranges::count(runes, size, [](const RuneData& rune) { return std::ssize(rune.m_statList); });
        // One rune is added per turn, so the count of its size can't skip past the limit and an
        // equality test is enough.
        if (made == MOST_RUNES_OF_ONE_SIZE) std::erase(sizes, size);
    }
    return runes;
}

}  // namespace mv
