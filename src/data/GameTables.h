#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

class AchievementBase;
class MonsterPowerBase;
class Power;
class ShopItem;
struct AdRewardData;
struct AlienCollectionData;
struct CardBalanceData;
struct CardPackCollectionData;
struct CardPassiveData;
struct ExpeditionCollectionData;
struct GameData;
struct LootCollectionData;
struct MonsterData;
struct PlayerExperienceData;
struct PromotionCollectionData;
struct ShopCollectionData;

// The sixteen tables that hold the game's balance. `Global` inherits them. They are empty until loaded, and read only
// afterwards, apart from the progress kept in missions and quests.
class GameTables {
public:
    static std::shared_ptr<mv::GameData> GameData;
    static std::shared_ptr<mv::PromotionCollectionData> PromotionCollectionData;
    static std::shared_ptr<mv::ExpeditionCollectionData> ExpeditionCollectionData;
    static std::vector<MonsterData> MonsterDataList;
    static std::vector<std::shared_ptr<MonsterPowerBase>> MonsterPassivePowerList;
    static std::vector<std::shared_ptr<MonsterPowerBase>> MonsterActivePowerList;
    static std::vector<std::shared_ptr<Power>> PlayerPowerList;
    static std::shared_ptr<mv::CardPassiveData> CardPassiveData;
    static std::shared_ptr<mv::CardPackCollectionData> CardPackCollectionData;
    static std::shared_ptr<mv::CardBalanceData> CardBalanceData;
    static std::shared_ptr<PlayerExperienceData> PlayerExpData;
    static std::shared_ptr<mv::AlienCollectionData> AlienCollectionData;
    static std::shared_ptr<mv::LootCollectionData> LootCollectionData;
    static std::shared_ptr<mv::ShopCollectionData> ShopCollectionData;
    static std::vector<std::shared_ptr<AchievementBase>> DailyMissionList;
    static std::vector<std::shared_ptr<AchievementBase>> QuestList;

    // One row of the server's "GameData" class.
    struct Row {
        std::string m_fileName;
        std::string m_data;
    };

    // True when every table loaded; else it names the first that has no row, is unreadable or is unfit for use.
    struct LoadOutcome {
        explicit operator bool() const { return m_faultyTable.empty(); }
        std::string m_faultyTable;
    };

    // Replaces the tables by the rows, in order; unknown names are skipped. A table that is unreadable or unfit keeps
    // its previous value, and ends the load.
    static LoadOutcome LoadTables(const std::vector<Row>& rows);
    // The same from the game's own resources.
    static LoadOutcome InitOfflineGlobalGameData();
    // Every table as it would be stored.
    static std::vector<Row> WriteTables();

    // The highest alien level at that many stars, and at the most stars.
    static int GetMaxAlienUpgrade(int star);
    static int GetMaxAlienUpgrade();

    // A new item drawn by weight, or null when the weights fall short of totalCount.
    static std::shared_ptr<ShopItem> GetRandomRewardFromAdRewardDataList(const std::vector<AdRewardData>& list,
                                                                         int totalCount);
};

}  // namespace mv
