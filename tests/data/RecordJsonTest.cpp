/*
 * Guards how tables, levels and events are read from JSON and written back. Shipped data goes
 * through a round trip and is compared member by member, while faulty texts must be refused with a
 * warning in the log that names the member. The tables are shared state in GameTables: LoadTables
 * takes a full set of rows, and a refusal must leave what was loaded before in place. ReadPlayable
 * goes beyond parsing and measures a level against the board and the loaded tables.
 */
#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "data/json/RecordJson.h"
#include "data/levels/LevelData.h"
#include "data/levels/LootCollectionData.h"
#include "data/missions/EventData.h"
#include "engine/platform/Resources.h"
#include "foundation/FileUtils.h"
#include "support/TablesTest.h"

namespace mv {
namespace {

using Json = nlohmann::json;
using testing::Contains;
using testing::HasSubstr;
using RecordJson = TablesTest;

// Everything in the source must come back. This also catches a misspelt key, which the reader would ignore.
void ExpectKept(const Json& source, const Json& written, const std::string& path) {
    // The writer wraps a list in an object under "$values", while the source holds it bare, so the
    // two sides are walked at different depths.
    if (source.is_array()) {
        // An ASSERT leaves this call alone. The calls above it go on, so one run can report
        // several differing members.
        ASSERT_EQ(source.size(), written.at("$values").size()) << path;
        for (std::size_t i = 0; i < source.size(); ++i)
            ExpectKept(source[i], written["$values"][i], path + "/" + std::to_string(i));
    } else if (source.is_object()) {
        // Walks the members of the source, so members that the writer adds with their defaults are
        // not faults.
        for (const auto& member : source.items()) {
            ASSERT_TRUE(written.contains(member.key())) << path << " has the unknown key " << member.key();
            ExpectKept(member.value(), written[member.key()], path + "/" + member.key());
        }
    } else if (!source.is_null() && source != written) {
        // A null in the source does not get here, as the reader may put a default in its place.
        // Numbers compare by value, so 1 and 1.0 are the same.
        ADD_FAILURE() << path << " was " << source << " and came back as " << written;
    }
}

template <class Record>
void ExpectRoundTrip(const std::string& source, const std::string& name) {
    const auto record = FileUtils::ParseDataFromJSON<Record>(source);
    // Stops before a null record is written. The reason for the refusal is in the log.
    ASSERT_TRUE(record) << name;
    ExpectKept(Json::parse(source), Json::parse(FileUtils::ConvertToJSON(record)), name);
}

TEST_F(RecordJson, EveryTableSurvivesARoundTrip) {
    const auto written = GameTables::WriteTables();
    for (const auto& [name, data] : written)
        ExpectKept(Json::parse(Resources::ReadText("GameData/" + name + ".json").value()), Json::parse(data), name);

    // The second pass starts from the game's own output and must repeat it byte for byte. That is
    // stricter than ExpectKept, which lets added members pass.
    ASSERT_TRUE(GameTables::LoadTables(written));
    const auto again = GameTables::WriteTables();
    // Rows are matched by position, so WriteTables has to list the tables in a fixed order.
    // Comparing inside EXPECT_TRUE keeps two whole tables out of the failure message.
    for (std::size_t i = 0; i < written.size(); ++i)
        EXPECT_TRUE(again[i].m_data == written[i].m_data) << written[i].m_fileName;
}

TEST_F(RecordJson, EveryKindOfLevelAndEventSurvivesARoundTrip) {
    const Json catalogue = Json::parse(Resources::ReadText("levels.json").value());
    for (const char* rows : {"ZONE_0", "ZONE_DAILY", "ZONE_COLOR", "ZONE_EVENT"}) {
        // Data is a text that itself contains JSON, so a level is parsed apart from the catalogue
        // around it.
        for (const Json& row : catalogue.at(rows)) ExpectRoundTrip<LevelData>(row.at("Data"), rows);
    }
    for (const Json& row : catalogue.at("EventData")) ExpectRoundTrip<EventData>(row.at("Data"), row.at("EventId"));
}

TEST_F(RecordJson, AnItemHeldAsItsBaseKeepsItsClass) {
    ShopItemColorSpark sparks;
    sparks.Value = 9;
    sparks.MaxBigSparkCount = 2;
    // The type is given as the base on purpose: the writer has to find the real class from the
    // object and record it in "$type", or the spark counts would be lost.
    const std::string text = FileUtils::ConvertToJSON<ShopItem>(sparks);

    // The whole text is compared, so the order of members counts as well: the type first, the
    // spark counts last.
    EXPECT_EQ(
        text,
        R"({"$type":"ShopItemColorSpark","Value":9,"ItemType":2,"Tag":-1,"MinBigSparkCount":0,"MaxBigSparkCount":2})");
    EXPECT_EQ(FileUtils::ParseDataFromJSON<ShopItem>(text)->ToString(), "COLOR_SPARK : MinBig: 0, MaxBig: 2 (9)");
}

TEST_F(RecordJson, AbsentMembersKeepTheirDefaults) {
    // A null list and an unknown key are both accepted, and members left out keep the values the
    // class gives them.
    const auto level = FileUtils::ParseDataFromJSON<LevelData>(R"({"m_exp":7,"m_wallInfoList":null,"unknown":1})");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->m_exp, 7);
    EXPECT_EQ(level->m_levelTurns, 20);
    EXPECT_EQ(level->m_name, "Level");
}

TEST_F(RecordJson, AFailureNamesTheMemberAtFault) {
    // Each text is read as a level, and the partner is part of the expected warning. 1e999 is too
    // large for a double, so the parser refuses the whole text, while 4294967296 is 2 to the power
    // of 32 and parses but does not fit the member. Indexes in the path count from 0: the second
    // robot of the first list is [0][1]. An item is stricter than a level: without its Tag it is
    // refused.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "is not JSON"},
        {"null", "document is null"},
        {"[]", "document is not an object"},
        {R"({"m_exp":1e999})", "is not JSON"},
        {R"({"m_exp":"7"})", ".m_exp is not a number"},
        {R"({"m_exp":1.5})", ".m_exp is not a whole number"},
        {R"({"m_exp":4294967296})", ".m_exp is too large"},
        {R"({"m_monsterLists":[[{},{"m_lootName":3}]]})", ".m_monsterLists[0][1].m_lootName is not a text"},
        {R"({"m_daily1RewardLists":[[null]]})", ".m_daily1RewardLists[0][0] is null"},
        {R"({"m_rewardItem":{"Value":1,"ItemType":1}})", ".m_rewardItem.Tag is missing"},
        {R"({"m_rewardItem":{"$type":"Power"}})", R"("Power", which is no kind of ShopItem)"},
        {R"({"m_initialDropset":{"$type":"Nonsense"}})", "no kind of DropSetData"},
    };
    for (const auto& [text, reason] : cases) {
        EXPECT_FALSE(FileUtils::ParseDataFromJSON<LevelData>(text)) << text;
        EXPECT_THAT(log.TakeWarnings(), Contains(HasSubstr(reason)));
    }
}

TEST_F(RecordJson, LoadingNeedsEveryTableAndKeepsAnUnreadableOne) {
    auto rows = GameTables::WriteTables();
    // A table the game does not know is passed over.
    rows.push_back({"from_a_later_version", "?"});
    Json loot = Json::parse(Resources::ReadText("GameData/lootset.json").value());
    loot["m_goldMultiplier"] = 9;
    // The rows already hold a lootset. The later of two rows with the same name counts, hence the
    // 9 below.
    rows.push_back({"lootset", loot.dump()});
    EXPECT_TRUE(GameTables::LoadTables(rows));
    EXPECT_EQ(GameTables::LootCollectionData->m_goldMultiplier, 9.F);

    // Keeps the pointer, so the comparison below asks whether the same object is still in place,
    // not whether an equal one is.
    const auto constants = GameTables::GameData;
    Json incomplete = Json::parse(rows.front().m_data);
    // The first row is game_data. Unlike the members of a level, this one may not be left out.
    incomplete.erase("RATE_US_REWARD");
    rows.front().m_data = incomplete.dump();
    EXPECT_FALSE(GameTables::LoadTables(rows));
    EXPECT_EQ(GameTables::GameData, constants);

    // A missing table is refused just as an unreadable one is.
    rows.erase(rows.begin());
    EXPECT_FALSE(GameTables::LoadTables(rows));
    EXPECT_THAT(log.TakeWarnings(), Contains("The table game_data is missing"));
}

// Each replaces one table of the game's own by a text that reads, and names the member that makes it unfit.
TEST_F(RecordJson, ATableThatReadsButCannotBeUsedIsRefusedByName) {
    const struct {
        const char* table;
        const char* data;
        const char* fault;
    } cases[] = {
        {"exp_data", R"({"m_maxLevel":80,"m_nextExpList":[1,2],"m_staminaList":null})", ".m_nextExpList has 2 entries"},
        {"exp_data", R"({"m_maxLevel":0})", ".m_maxLevel is 0"},
        {"exp_data", R"({"m_maxLevel":2,"m_nextExpList":[5,9],"m_staminaList":[40,0]})", ".m_staminaList has an entry"},
        {"shop_data", "{}", ".m_currencyList is empty"},
        {"monster", "[]", "document is empty"},
        {"daily_data", R"({"$values":[]})", "document is empty"},
        {"card_balance", R"({"m_maxCardUpgrade":3,"m_cardBase":[[{}],[{}],[{}]]})", ".m_cardBase has 3 entries"},
        {"alien_data",
         R"({"m_alienList":[{}],"m_hatchDNACosts":[1],"m_alienBaseMaxUpgrade":2,"m_passiveLevelCount":1})",
         ".m_statIncrementList has 0 entries of at least 1"},
        {"lootset", R"({"m_lootSetList":[]})", ".m_lootSetList is empty"},
    };
    for (const auto& [table, data, fault] : cases) {
        SCOPED_TRACE(table);
        // Taken anew in each round, from the tables as the last refusal left them.
        const auto before = GameTables::WriteTables();
        auto rows = before;
        // The result of the search is used unchecked, so the name in a case must be that of an
        // existing table.
        std::ranges::find(rows, std::string(table), &GameTables::Row::m_fileName)->m_data = data;

        const GameTables::LoadOutcome outcome = GameTables::LoadTables(rows);
        EXPECT_FALSE(outcome);
        EXPECT_EQ(outcome.m_faultyTable, table);
        EXPECT_THAT(log.TakeWarnings(), Contains(HasSubstr(fault)));
        // Looks at all tables, not just the faulty one: sound rows in the same set must not have
        // been taken over either.
        const auto after = GameTables::WriteTables();
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_TRUE(after[i].m_data == before[i].m_data) << after[i].m_fileName << " was replaced";
    }
}

TEST_F(RecordJson, ALevelIsPlayableOnlyWithinTheLimitsOfTheBoardAndTheTables) {
    const Json catalogue = Json::parse(Resources::ReadText("levels.json").value());
    // One level of the game serves as the base. The cases below are this level with a single
    // member changed, so that member is what the refusal is about.
    const Json sound = Json::parse(catalogue.at("ZONE_0").at(5).at("Data").get<std::string>());
    const auto edited = [&](const char* pointer, Json value) {
        Json level = sound;
        // Works on a copy, so the cases do not add up. A pointer to a member that the level leaves
        // out creates it.
        level[Json::json_pointer(pointer)] = std::move(value);
        return level.dump();
    };
    // Unless the unchanged level is accepted, the refusals below prove nothing.
    ASSERT_TRUE(LevelData::ReadPlayable(sound.dump()));

    // The texts are held as strings because edited returns a temporary. An empty object parses,
    // since members have defaults, but it has no tiles for the 48 cells to fill. A fixed board
    // must list all 49 cells itself, which is why setting that one flag is enough for a refusal.
    const std::pair<std::string, const char*> cases[] = {
        {"{}", "document.m_initialDropset tiles is 0, outside 48"},
        {edited("/m_monsterLists", Json::array()), "document.m_monsterLists has 0 entries of at least 3"},
        {edited("/m_monsterLists/0/0/m_monsterIndex", 44),
         "m_monsterLists[0][0].m_monsterIndex is 44, outside 0 to 43"},
        {edited("/m_monsterLists/0/0/m_lootName", "no_such_loot"), "m_monsterLists[0][0].m_lootName names no loot set"},
        {edited("/m_monsterLists/1", Json::array()), "document.m_monsterLists[1] has no robots"},
        {edited("/m_dropsetList/0/m_dropList/0/m_type", 1), "m_dropsetList[0].m_dropList[0].m_type is no tile"},
        {edited("/m_initialDropset/m_dropList/0/m_type", 99), "m_initialDropset.m_dropList[0].m_type is no tile"},
        {edited("/m_staminaCost", -50), "m_staminaCost is -50"},
        {edited("/m_levelTurns", 0), "m_levelTurns is 0"},
        {edited("/m_totalWaves", 12), "m_totalWaves is 12"},
        {edited("/m_boardPortalPairs", 6), "m_boardPortalPairs is 6"},
        {edited("/m_tileMimicCount", -1), "m_tileMimicCount is -1"},
        {edited("/m_exp", -1), "has a negative reward"},
        {edited("/m_dropsetList/0/m_dropList/0/m_count", 100000), "m_count is 100000"},
        {edited("/m_isFixedBoard", true), "m_fixedDropTileList has 0 cells of 49"},
    };
    for (const auto& [text, fault] : cases) {
        EXPECT_FALSE(LevelData::ReadPlayable(text)) << fault;
        EXPECT_THAT(log.TakeWarnings(), Contains(HasSubstr(fault)));
    }
}

}  // namespace
}  // namespace mv
