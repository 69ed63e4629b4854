#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/cards/PowerCardData.h"
#include "engine/core/Math.h"
#include "foundation/RangeValue.h"

namespace mv {

struct CardPackData;

struct LevelUpResources {
    int m_gold;
    int m_smallSparks;
    int m_bigSparks;
};

// Makes power cards and answers the balance questions about them. Levels here are stored levels, counted from 0.
class PowerCardFactory {
public:
    // A voidChance of -1 takes the pack's rate.
    static PowerCardList CreateNewPowerCardsByPack(const CardPackData& cardPack, int voidChance = -1,
                                                   int minLegendaryCount = -1);
    // TOTAL draws the rarity or colour; a powerIndex of -1 draws a power or a void card; a voidChance of -1 takes the
    // table's.
    static PowerCardPtr CreateNewPowerCardData(POWER_CARD_RARITY rarity, POWER_CARD_COLOR color, int powerIndex = -1,
                                               int voidChance = -1);
    static POWER_CARD_RARITY GetRandomRarity();
    static POWER_CARD_COLOR GetRandomColor();

    static std::vector<CARD_STAT_TYPE> GetBasicPassiveListByGrade(CARD_STAT_GRADE grade);
    // Nothing when the grade has no candidate left.
    static std::optional<CARD_STAT_TYPE> GetRandomPassiveStatType(CARD_STAT_GRADE grade,
                                                                  const CardStatList& excludeList);
    static int GetBaseRandomValue(POWER_CARD_RARITY rarity, CARD_STAT_TYPE type);
    // Sets the stat at index, or appends one. A value of 0 or below is drawn.
    static void SetPowerCardStatData(PowerCardData& card, int index, CARD_STAT_TYPE stat, int value,
                                     int supremeCount = 0, int runePercent = 0);
    // Adds and answers the stat of the bonus level that the card has reached; null when none is left to add.
    static std::shared_ptr<CardStatData> EvolvePowerCardData(PowerCardData& card);
    static void ApplySupremeSpark(PowerCardData& card, SUPREME_SPARK_TYPE supreme);
    static bool IsStatTypeExist(CARD_STAT_TYPE type, const CardStatList& statList);
    static bool IsVoidCard(const PowerCardData& data) { return data.m_powerIndex == PowerCardData::VOID_POWER_INDEX; }
    static int GetSupremeBonusValue(SUPREME_SPARK_TYPE type);

    static LevelUpResources GetLevelUpResources(POWER_CARD_RARITY rarity, int level);
    static int GetDisenchantCount(POWER_CARD_RARITY rarity, int level, bool isVoidCard);
    static RangeValue GetIncrementRange(POWER_CARD_RARITY rarity, int cardLevel, CARD_STAT_TYPE type);

    // As sprite names spell it: YELLOW is "orange".
    static std::string GetColorName(POWER_CARD_COLOR color);
    static std::string GetColorNameInText(POWER_CARD_COLOR color);
    static std::string GetPowerRarityKey(POWER_CARD_RARITY rarity);
    static std::string GetRaritySpriteName(POWER_CARD_RARITY rarity, POWER_CARD_COLOR color);
    static std::string GetRarityTitleSpriteName(POWER_CARD_RARITY rarity);
    static Color GetPowerPassiveLabelColor(POWER_CARD_COLOR color);
    static std::string GetPowerFrameName(POWER_CARD_COLOR color, POWER_CARD_RARITY rarity);
    static std::string GetSmallIconName(int powerIndex, POWER_CARD_RARITY rarity);
    static std::string GetBigIconName(int powerIndex, POWER_CARD_RARITY rarity);
};

}  // namespace mv
