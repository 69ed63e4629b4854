#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/enums/UnitEnums.h"

namespace mv {

class CardStatData;
class PowerCardData;

// The seven stats of the alien: its base values, a card's flat bonuses, or whole percentages.
struct PlayerUnitStat {
    static PlayerUnitStat Addition(PlayerUnitStat stat1, const PlayerUnitStat& stat2);
    static PlayerUnitStat Subtraction(PlayerUnitStat stat1, const PlayerUnitStat& stat2);
    static PlayerUnitStat ApplyPercentage(PlayerUnitStat stat1, const PlayerUnitStat& percentStat);

    // Sets (not adds) the totals of a card's flat stats, or of its percent stats.
    static void SetPlayerUnitStat(PlayerUnitStat& stat, const std::vector<std::shared_ptr<CardStatData>>& list);
    static void SetPlayerUnitStatPercent(PlayerUnitStat& stat, const std::vector<std::shared_ptr<CardStatData>>& list);
    static PlayerUnitStat CreatePlayerUnitStatFromPowerCardData(const PowerCardData& data);
    static PlayerUnitStat CreatePlayerUnitStatPercentFromPowerCardData(const PowerCardData& data);

    void Add(const PlayerUnitStat& other);
    void Subtract(const PlayerUnitStat& other);
    void ApplyPercentage(const PlayerUnitStat& percentStat);

    int& operator[](UNIT_STAT_TYPE type);
    int operator[](UNIT_STAT_TYPE type) const;
    bool operator==(const PlayerUnitStat&) const = default;
    std::string ToString() const;

    int m_hp = 0;
    int m_baseDamage = 0;
    int m_mana = 0;
    int m_weaponDamage = 0;
    int m_arrowDamage = 0;
    int m_hpPotionValue = 0;
    int m_manaPotionValue = 0;
};

// A power's amount, as a percentage of one stat of the player or of a monster.
struct UnitStatValue {
    USER_TYPE m_targetUser = USER_TYPE::PLAYER;
    USER_TYPE m_referenceUser = USER_TYPE::PLAYER;
    UNIT_STAT_TYPE m_referenceType = UNIT_STAT_TYPE::HP;
    int m_percentage = 0;
};

}  // namespace mv
