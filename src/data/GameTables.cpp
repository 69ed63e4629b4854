/*
 * Holds the game's balance tables and moves them between JSON rows and typed fields. TABLES ties
 * each file name to a reader and a writer for one field, so that loading, the check for missing
 * tables and writing all walk the same list. Rows from a server or from the game's resources go
 * through LoadTables, which parses and checks each document before it replaces a field. The reward
 * and alien helpers at the end compute from table data.
 */
#include "data/GameTables.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <set>

#include "data/TableEntry.h"
#include "data/items/AdRewardData.h"
#include "data/json/RecordJson.h"
#include "data/units/AlienCollectionData.h"
#include "data/units/MonsterData.h"
#include "engine/core/Random.h"
#include "foundation/FileUtils.h"

namespace mv {

// decltype takes each type from the declaration in the class, so it is spelled out only there.
// Pointers start null and lists empty, so a table must be loaded before it is dereferenced.
decltype(GameTables::GameData) GameTables::GameData;
decltype(GameTables::PromotionCollectionData) GameTables::PromotionCollectionData;
decltype(GameTables::ExpeditionCollectionData) GameTables::ExpeditionCollectionData;
decltype(GameTables::MonsterDataList) GameTables::MonsterDataList;
decltype(GameTables::MonsterPassivePowerList) GameTables::MonsterPassivePowerList;
decltype(GameTables::MonsterActivePowerList) GameTables::MonsterActivePowerList;
decltype(GameTables::PlayerPowerList) GameTables::PlayerPowerList;
decltype(GameTables::CardPassiveData) GameTables::CardPassiveData;
decltype(GameTables::CardPackCollectionData) GameTables::CardPackCollectionData;
decltype(GameTables::CardBalanceData) GameTables::CardBalanceData;
decltype(GameTables::PlayerExpData) GameTables::PlayerExpData;
decltype(GameTables::AlienCollectionData) GameTables::AlienCollectionData;
decltype(GameTables::LootCollectionData) GameTables::LootCollectionData;
decltype(GameTables::ShopCollectionData) GameTables::ShopCollectionData;
decltype(GameTables::DailyMissionList) GameTables::DailyMissionList;
decltype(GameTables::QuestList) GameTables::QuestList;

namespace {

// One table's name with plain function pointers, which lets the whole list be built at compile
// time.
struct Table {
    std::string_view m_fileName;
    bool (*m_read)(std::string_view json);
    std::string (*m_write)();
};

// Each field gets its own instantiation. The lambdas capture nothing, as they must to convert to
// function pointers; the field reaches them as a template argument.
template <auto& Field>
constexpr Table TableOf(std::string_view fileName) {
    const auto read = [](std::string_view json) {
        auto document = ReadRecord<std::remove_reference_t<decltype(Field)>>(json);
        if (!document) return false;
        if (const auto fault = FindFault(*document)) {
            spdlog::warn("Unfit record: {}", *fault);
            return false;
        }
        // Assigned only after parsing and checking have passed, so a bad document leaves the old
        // value whole.
        Field = std::move(*document);
        return true;
    };
    // The writer reads the field when it is called, so it stores the present contents, progress in
    // missions and quests included.
    return {fileName, read, [] { return WriteRecord(Field); }};
}

constexpr std::array TABLES{
    TableOf<GameTables::GameData>("game_data"),
    TableOf<GameTables::PromotionCollectionData>("promo_data"),
    TableOf<GameTables::ExpeditionCollectionData>("expedition_data"),
    TableOf<GameTables::MonsterDataList>("monster"),
    TableOf<GameTables::MonsterPassivePowerList>("monster_power"),
    TableOf<GameTables::MonsterActivePowerList>("monster_power_active"),
    TableOf<GameTables::PlayerPowerList>("power_player"),
    TableOf<GameTables::CardPassiveData>("card_passive"),
    TableOf<GameTables::CardPackCollectionData>("card_pack_balance"),
    TableOf<GameTables::CardBalanceData>("card_balance"),
    TableOf<GameTables::PlayerExpData>("exp_data"),
    TableOf<GameTables::AlienCollectionData>("alien_data"),
    TableOf<GameTables::LootCollectionData>("lootset"),
    TableOf<GameTables::ShopCollectionData>("shop_data"),
    TableOf<GameTables::DailyMissionList>("daily_data"),
    TableOf<GameTables::QuestList>("quest_data"),
};

}  // namespace

// Rows are applied one at a time and not rolled back: if the third is unfit, the first two stay
// replaced. A name that comes twice is loaded twice, and the later row wins.
GameTables::LoadOutcome GameTables::LoadTables(const std::vector<Row>& rows) {
    std::set<std::string_view> loaded;
    for (const auto& [fileName, data] : rows) {
        const auto* const table = std::ranges::find(TABLES, fileName, &Table::m_fileName);
        if (table == TABLES.end()) {
            spdlog::info("Skipping the unknown table {}", fileName);
            continue;
        }
        spdlog::info("Loading {}", fileName);
        if (!table->m_read(data)) {
            spdlog::warn("The table {} cannot be used", fileName);
            // Returning here skips the search for missing tables, so the outcome names the
            // unusable table even if others have no row.
            return {fileName};
        }
        spdlog::info("{} loaded", fileName);
        // The view is taken from TABLES, whose names are literals, and so does not depend on the
        // caller's rows.
        loaded.insert(table->m_fileName);
    }
    LoadOutcome outcome;
    for (const Table& table : TABLES) {
        if (loaded.contains(table.m_fileName)) continue;
        spdlog::warn("The table {} is missing", table.m_fileName);
        // The outcome is true only while no fault is named, so the first missing table in the
        // order of TABLES is kept; later ones are just logged.
        if (outcome) outcome.m_faultyTable = table.m_fileName;
    }
    return outcome;
}

GameTables::LoadOutcome GameTables::InitOfflineGlobalGameData() {
    std::vector<Row> rows;
    for (const Table& table : TABLES) {
        auto text = FileUtils::LoadTextFromResources(table.m_fileName, "GameData");
        // A resource that cannot be read adds no row, and LoadTables then reports that table as
        // missing.
        if (text) rows.push_back({std::string(table.m_fileName), std::move(*text)});
    }
    return LoadTables(rows);
}

std::vector<GameTables::Row> GameTables::WriteTables() {
    std::vector<Row> rows;
    rows.reserve(TABLES.size());
    for (const Table& table : TABLES) rows.push_back({std::string(table.m_fileName), table.m_write()});
    return rows;
}

int GameTables::GetMaxAlienUpgrade(int star) {
    // The first star gives the base alone. With a base of 20 and 10 per star, 3 stars give 20 + 10
    // * 2 = 40.
    return AlienCollectionData->GetAlienBaseMaxUpgrade() + AlienCollectionData->GetAlienUpgradePerStar() * (star - 1);
}

int GameTables::GetMaxAlienUpgrade() { return GetMaxAlienUpgrade(AlienCollectionData->GetMaxAlienStars()); }

ShopItemPtr GameTables::GetRandomRewardFromAdRewardDataList(const std::vector<AdRewardData>& list, int totalCount) {
    const AdRewardData* const entry = AdRewardData::Draw(list, totalCount);
    if (entry == nullptr) return nullptr;
    const ShopItem& item = *entry->m_rewardItem;
    // Power cards come one at a time, whatever range the entry gives.
    if (item.ItemType == SHOP_ITEM_TYPE::POWER_CARD) return item.WithValue(1);
    // The + 1 lets the maximum itself be drawn.
    return item.WithValue(Random::Range(entry->m_minValue, entry->m_maxValue + 1));
}

// Kept out of the TableEntry template, so that its header needs no logging library.
void WarnMissingEntry(int index, std::size_t size) {
    spdlog::warn("A table's list of {} entries has none at {}", size, index);
}

}  // namespace mv
