/*
 * Works out a stat's final value and the name of its icon.
 */
#include "data/cards/CardStatData.h"

#include <fmt/core.h>

#include <array>

#include "data/cards/PowerCardFactory.h"
#include "foundation/Enum.h"
#include "foundation/GameUtils.h"

namespace mv {

std::string CardStatData::GetSpriteName(CARD_STAT_TYPE type) {
    static constexpr std::array NAMES{"hp", "energy", "melee", "weapon", "arrow", "potion", "crystal"};
    if (!IsRealValue(type)) return "";
    // The remainder maps a percent stat onto its flat twin's name, so the percent stats must
    // follow the seven flat ones in the same order.
    return fmt::format("icon_{}{}", NAMES[ToIndex(type) % NAMES.size()],
                       type >= CARD_STAT_TYPE::HP_PERCENT ? "_percent" : "");
}

int CardStatData::GetTotalValue() const {
    int value = m_value;
    const SUPREME_SPARK_TYPE spark = GameUtils::GetSupremeTypeByStatType(m_statType);
    if (spark != SUPREME_SPARK_TYPE::TOTAL) value += m_supremeCount * PowerCardFactory::GetSupremeBonusValue(spark);
    // Comes after the sparks, so the percentage covers them too: a base of 100 with 5 sparks worth
    // 4 each makes 120, and a 10 percent rune is taken of 120.
    if (m_runePercent > 0) value += GameUtils::GetStatPercentage(value, m_runePercent);
    return value;
}

std::string CardStatData::ToString() const { return fmt::format("{}: {}", EnumName(m_statType), m_value); }

}  // namespace mv
