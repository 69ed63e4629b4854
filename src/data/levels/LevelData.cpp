/*
 * Turns level JSON into a level that has passed its check, and answers questions about rewards and
 * robots by wave, group and weekday. ReadPlayable is the gate: it yields null for text that does
 * not read or a level with a fault.
 */
#include "data/levels/LevelData.h"

#include <spdlog/spdlog.h>

#include <array>

#include "data/TableEntry.h"
#include "data/json/RecordJson.h"

namespace mv {

int LevelMonsterData::GetHP(int scaleValue, int playerLevel) {
    // Integer arithmetic that divides last: scaleValue 100 at level 10 gives 10 * (1000 - 5) / 20
    // = 497, so 597.
    return scaleValue + playerLevel * (scaleValue * playerLevel - playerLevel / 2) / 20;
}

std::shared_ptr<LevelData> LevelData::ReadPlayable(std::string_view json) {
    // Failed reading and a null document both end as null here, which must be ruled out before the
    // fault message uses the name.
    auto level = ReadRecord<std::shared_ptr<LevelData>>(json).value_or(nullptr);
    if (!level) return nullptr;
    if (const auto fault = FindFault(level)) {
        spdlog::warn("Unplayable level {}: {}", level->m_name, *fault);
        return nullptr;
    }
    return level;
}

bool LevelData::SortByLevelIndex(const std::shared_ptr<LevelData>& a, const std::shared_ptr<LevelData>& b) {
    return a->m_levelIndex < b->m_levelIndex;
}

const ShopItemList& LevelData::GetDailyRewards(int dailyLevel, int weekday) const {
    static constexpr std::array DAYS{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // A weekday outside 0 to 6 throws here, before the reward list is looked up.
    spdlog::info("Getting reward level: {} | {}", dailyLevel, DAYS.at(weekday));
    return TableEntry(dailyLevel == 0 ? m_daily1RewardLists : m_daily2RewardLists, weekday);
}

int LevelData::GetMonsterGroupCount(int wave) const {
    // A level without groups may leave the lists out.
    return wave >= 0 && wave < std::ssize(m_groupCountLists) ? static_cast<int>(m_groupCountLists[wave].size()) : 0;
}

std::vector<LevelMonsterData> LevelData::GetMonsterListByGroup(int wave, int groupIndex) const {
    std::vector<LevelMonsterData> monsters = TableEntry(m_monsterLists, wave);
    std::erase_if(monsters,
                  [groupIndex](const LevelMonsterData& monster) { return monster.m_groupIndex != groupIndex; });
    return monsters;
}

}  // namespace mv
