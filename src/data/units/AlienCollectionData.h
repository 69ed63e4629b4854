#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/units/AlienData.h"

namespace mv {

// The table "alien_data": the roster, and what upgrading and hatching give and cost.
// Lookups answer null or an empty text for an alien that is not in the roster.
struct AlienCollectionData {
    static std::string GetAlienIdByAlienName(std::string_view name);

    const AlienData* FindAlienData(std::string_view id) const;
    const AlienData* FindAlienData(int index) const;
    std::string GetAlienSpriteName(std::string_view id) const;
    std::string GetAlienSpriteName(int index) const;
    std::string GetBigAlienSpriteName(std::string_view id) const;
    std::string GetBigAlienSpriteName(int index) const;
    // The id of a new player's alien.
    std::string GetDefaultAlienName() const;
    int GetTotalAliens() const { return static_cast<int>(m_alienList.size()); }

    // Level and stars count from 1.
    std::optional<AlienData> CreateAlien(std::string_view id, int level, int stars) const;
    // Adds what an alien has gained by that level.
    void AssignUnitStat(PlayerUnitStat& stat, int level) const;
    // Different aliens outside the filter, in random order; fewer than count when no more exist.
    std::vector<const AlienData*> GetRandomAlienDataList(int count,
                                                         const std::vector<std::string>& filterIdList = {}) const;

    int GetUpgradeGoldCost(int alienLevel) const;
    int GetUpgradeSparkCost(int alienLevel) const;
    int GetMaxAlienStars() const { return m_passiveLevelCount; }
    int GetAlienBaseMaxUpgrade() const { return m_alienBaseMaxUpgrade; }
    int GetAlienUpgradePerStar() const { return m_alienMaxUpgradePerStar; }
    int GetHatchGoldCost() const { return m_hatchGoldCost; }
    int GetHatchDNACost(ALIEN_DNA dna) const;
    const std::vector<int>& GetHatchDNACosts() const { return m_hatchDNACosts; }
    std::vector<int> GetHatchDNACostsDeduction() const;

    int m_passiveLevelCount = 10;
    std::vector<AlienData> m_alienList;
    // These three are indexed by the level being left, minus 1.
    std::vector<PlayerUnitStat> m_statIncrementList;
    std::vector<int> m_sparks;
    std::vector<int> m_golds;
    std::vector<int> m_hatchDNACosts{0, 0, 0};
    int m_hatchGoldCost = 0;
    int m_alienBaseMaxUpgrade = 0;
    int m_alienMaxUpgradePerStar = 0;
};

}  // namespace mv
