/*
 * Does arithmetic on the alien's stats and reads them from cards. One table of member pointers,
 * FIELDS, drives the sums, the percentages and the index operators, so a stat's place there must
 * equal its UNIT_STAT_TYPE value. Card entries reach the same table once their type has been
 * shifted to that range. The static forms of the arithmetic take their first operand by value,
 * change the copy and return it, while the member forms change the object in place.
 */
#include "data/units/PlayerUnitStat.h"

#include <fmt/core.h>

#include <array>

#include "data/cards/PowerCardData.h"
#include "foundation/Enum.h"
#include "foundation/GameUtils.h"

namespace mv {
namespace {

// In the order of UNIT_STAT_TYPE, which is also that of the flat card stats and of the percent ones.
constexpr std::array FIELDS{&PlayerUnitStat::m_hp,
                            &PlayerUnitStat::m_mana,
                            &PlayerUnitStat::m_baseDamage,
                            &PlayerUnitStat::m_weaponDamage,
                            &PlayerUnitStat::m_arrowDamage,
                            &PlayerUnitStat::m_hpPotionValue,
                            &PlayerUnitStat::m_manaPotionValue};

void SetFromCardStats(PlayerUnitStat& stat, const CardStatList& list, CARD_STAT_TYPE firstType) {
    for (const auto& entry : list) {
        // The offset from firstType picks the stat: 0 is m_hp, 2 is m_baseDamage. With HP_PERCENT
        // as firstType, the percent entries land on the same offsets.
        const auto type = static_cast<UNIT_STAT_TYPE>(ToInt(entry->GetStatType()) - ToInt(firstType));
        // Offsets that name no stat are skipped, which lets flat and percent entries share one
        // list. A stat without an entry keeps its value, and of two entries for one stat the later
        // wins.
        if (IsRealValue(type)) stat[type] = entry->GetTotalValue();
    }
}

}  // namespace

PlayerUnitStat PlayerUnitStat::Addition(PlayerUnitStat stat1, const PlayerUnitStat& stat2) {
    stat1.Add(stat2);
    return stat1;
}

PlayerUnitStat PlayerUnitStat::Subtraction(PlayerUnitStat stat1, const PlayerUnitStat& stat2) {
    stat1.Subtract(stat2);
    return stat1;
}

PlayerUnitStat PlayerUnitStat::ApplyPercentage(PlayerUnitStat stat1, const PlayerUnitStat& percentStat) {
    stat1.ApplyPercentage(percentStat);
    return stat1;
}

void PlayerUnitStat::SetPlayerUnitStat(PlayerUnitStat& stat, const CardStatList& list) {
    SetFromCardStats(stat, list, CARD_STAT_TYPE::HP);
}

void PlayerUnitStat::SetPlayerUnitStatPercent(PlayerUnitStat& stat, const CardStatList& list) {
    SetFromCardStats(stat, list, CARD_STAT_TYPE::HP_PERCENT);
}

PlayerUnitStat PlayerUnitStat::CreatePlayerUnitStatFromPowerCardData(const PowerCardData& data) {
    PlayerUnitStat stat;
    SetPlayerUnitStat(stat, data.m_statList);
    return stat;
}

PlayerUnitStat PlayerUnitStat::CreatePlayerUnitStatPercentFromPowerCardData(const PowerCardData& data) {
    PlayerUnitStat stat;
    SetPlayerUnitStatPercent(stat, data.m_statList);
    return stat;
}

void PlayerUnitStat::Add(const PlayerUnitStat& other) {
    for (const auto field : FIELDS) this->*field += other.*field;
}

void PlayerUnitStat::Subtract(const PlayerUnitStat& other) {
    for (const auto field : FIELDS) this->*field -= other.*field;
}

void PlayerUnitStat::ApplyPercentage(const PlayerUnitStat& percentStat) {
    // The share is taken from the stat's current value, so flat bonuses added beforehand count
    // towards it.
    for (const auto field : FIELDS) this->*field += GameUtils::GetStatPercentage(this->*field, percentStat.*field);
}

// at() throws std::out_of_range for a type beyond the seven fields.
int& PlayerUnitStat::operator[](UNIT_STAT_TYPE type) { return this->*FIELDS.at(ToIndex(type)); }

int PlayerUnitStat::operator[](UNIT_STAT_TYPE type) const { return this->*FIELDS.at(ToIndex(type)); }

std::string PlayerUnitStat::ToString() const {
    return fmt::format("HP: {}\nENERGY: {}\nMELEE: {}\nWEAPON: {}\nARROW: {}\nPOTION: {}\nCRYSTAL: {}\n", m_hp, m_mana,
                       m_baseDamage, m_weaponDamage, m_arrowDamage, m_hpPotionValue, m_manaPotionValue);
}

}  // namespace mv
