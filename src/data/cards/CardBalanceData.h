#pragma once

#include <vector>

#include "data/cards/RuneData.h"
#include "foundation/RangeValue.h"

namespace mv {

class PowerCardData;

// What one level-up may add to each stat that grows.
struct CardIncrementData {
    RangeValue HPIncrement;
    RangeValue EnergyIncrement;
    RangeValue AttackIncrement;
    RangeValue WeaponIncrement;
    RangeValue ArrowIncrement;
};

struct EvolveRequirements {
    int m_gold;
    int m_coreSparks;   // of the card's colour
    int m_otherSparks;  // of the other colours
    int m_bolts;
};

// The table "card_balance": every number of the card model. A `level` counts from 1, a `levelIndex` from 0.
struct CardBalanceData {
    template <class T>
    using Grid = std::vector<std::vector<T>>;

    int GetImbueValue(SUPREME_SPARK_TYPE type) const;
    int GetMaxImbueCount(int level) const;
    int GetImbueGold() const { return m_imbueCost; }
    int GetMaxCardLevel() const { return m_maxCardUpgrade; }
    int GetCardBonusValue(POWER_CARD_COLOR color) const;
    // -1 for a level that brings no bonus.
    int GetCardBonusStage(int level) const;
    bool IsCardReadyToGainBonus(int level) const { return GetCardBonusStage(level) >= 0; }
    int GetPowerCardDisenchantSparkCount(POWER_CARD_RARITY rarity, int levelIndex) const;
    int GetVoidDisenchantSparkCount(POWER_CARD_RARITY rarity) const;
    EvolveRequirements GetEvolveRequirements(POWER_CARD_RARITY rarity) const;
    RangeValue GetRuneStatRangeValue(int statIndex, int totalStats) const;
    // The most that a stat of a card of that rarity reaches by that level: the most of its first roll, and the most
    // that each level-up before it adds to a stat that grows.
    int GetMostStatValue(POWER_CARD_RARITY rarity, int levelIndex, CARD_STAT_TYPE type) const;
    // Whether a card's stats, its passive's value and its runes' percentages lie within what the game's rolls and
    // level-ups make, as another player's card must for the game to show it.
    bool IsWithinRolls(const PowerCardData& card) const;
    // At most two runes of each size, each led by one of the card's own growing stats; none when it has no such stat.
    std::vector<RuneData> GetRandomRuneDataList(const PowerCardData& targetCard, int totalRunes) const;

    Grid<RangeValue> m_cardBase;               // [rarity][stat]
    Grid<CardIncrementData> m_cardIncrements;  // [rarity][level index], as the four grids below
    int m_maxCardUpgrade = 20;
    int m_evolveLevel = 0;
    std::vector<int> m_voidDisenchantSparks;  // [rarity]
    Grid<int> m_disenchantSparks;
    Grid<int> m_upgradeGold;
    Grid<int> m_upgradeSmallSparks;
    Grid<int> m_upgradeBigSparks;
    std::vector<int> m_cardBonusValues;  // [colour], percent
    std::vector<int> m_bonusStages;
    std::vector<int> m_imbueValues;  // [supreme spark]
    int m_imbueCost = 0;
    int m_defaultImbueCount = 20;
    int m_imbueIncrementPerEvolve = 10;
    // The levels below the top at which a card takes that many supreme sparks more, as it does at the top level. A
    // table written before it named them had these.
    std::vector<int> m_imbueStepLevels{20, 30};
    int m_runeRerollCost = 0;
    std::vector<int> m_runeEvolveGolds;  // [rarity], as the next three
    std::vector<int> m_runeEvolveCoreColorSparks;
    std::vector<int> m_runeEvolveOtherColorSparks;
    std::vector<int> m_runeEvolveBolts;
    RangeValue m_runeOneStatRange;
    std::vector<RangeValue> m_runeTwoStatRanges;
    std::vector<RangeValue> m_runeThreeStatRanges;
};

}  // namespace mv
