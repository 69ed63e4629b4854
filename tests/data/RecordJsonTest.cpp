#include <nlohmann/json.hpp>

#include "data/GameData.h"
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
    if (source.is_array()) {
        ASSERT_EQ(source.size(), written.at("$values").size()) << path;
        for (std::size_t i = 0; i < source.size(); ++i)
            ExpectKept(source[i], written["$values"][i], path + "/" + std::to_string(i));
    } else if (source.is_object()) {
        for (const auto& member : source.items()) {
            ASSERT_TRUE(written.contains(member.key())) << path << " has the unknown key " << member.key();
            ExpectKept(member.value(), written[member.key()], path + "/" + member.key());
        }
    } else if (!source.is_null() && source != written) {
        ADD_FAILURE() << path << " was " << source << " and came back as " << written;
    }
}

template <class Record>
void ExpectRoundTrip(const std::string& source, const std::string& name) {
    const auto record = FileUtils::ParseDataFromJSON<Record>(source);
    ASSERT_TRUE(record) << name;
    ExpectKept(Json::parse(source), Json::parse(FileUtils::ConvertToJSON(record)), name);
}

TEST_F(RecordJson, EveryTableSurvivesARoundTrip) {
    const auto written = GameTables::WriteTables();
    for (const auto& [name, data] : written)
        ExpectKept(Json::parse(Resources::ReadText("GameData/" + name + ".json").value()), Json::parse(data), name);

    ASSERT_TRUE(GameTables::LoadTables(written));
    const auto again = GameTables::WriteTables();
    for (std::size_t i = 0; i < written.size(); ++i)
        EXPECT_TRUE(again[i].m_data == written[i].m_data) << written[i].m_fileName;
}

TEST_F(RecordJson, EveryKindOfLevelAndEventSurvivesARoundTrip) {
    const Json catalogue = Json::parse(Resources::ReadText("levels.json").value());
    for (const char* rows : {"ZONE_0", "ZONE_DAILY", "ZONE_COLOR", "ZONE_EVENT"}) {
        for (const Json& row : catalogue.at(rows)) ExpectRoundTrip<LevelData>(row.at("Data"), rows);
    }
    for (const Json& row : catalogue.at("EventData")) ExpectRoundTrip<EventData>(row.at("Data"), row.at("EventId"));
}

TEST_F(RecordJson, AnItemHeldAsItsBaseKeepsItsClass) {
    ShopItemColorSpark sparks;
    sparks.Value = 9;
    sparks.MaxBigSparkCount = 2;
    const std::string text = FileUtils::ConvertToJSON<ShopItem>(sparks);

    EXPECT_EQ(
        text,
        R"({"$type":"ShopItemColorSpark","Value":9,"ItemType":2,"Tag":-1,"MinBigSparkCount":0,"MaxBigSparkCount":2})");
    EXPECT_EQ(FileUtils::ParseDataFromJSON<ShopItem>(text)->ToString(), "COLOR_SPARK : MinBig: 0, MaxBig: 2 (9)");
}

TEST_F(RecordJson, AbsentMembersKeepTheirDefaults) {
    const auto level = FileUtils::ParseDataFromJSON<LevelData>(R"({"m_exp":7,"m_wallInfoList":null,"unknown":1})");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->m_exp, 7);
    EXPECT_EQ(level->m_levelTurns, 20);
    EXPECT_EQ(level->m_name, "Level");
}

TEST_F(RecordJson, AFailureNamesTheMemberAtFault) {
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
    rows.push_back({"from_a_later_version", "?"});
    rows.push_back({"lootset", R"({"m_goldMultiplier":9})"});
    EXPECT_TRUE(GameTables::LoadTables(rows));
    EXPECT_EQ(GameTables::LootCollectionData->m_goldMultiplier, 9.F);

    const auto constants = GameTables::GameData;
    Json incomplete = Json::parse(rows.front().m_data);
    incomplete.erase("RATE_US_REWARD");
    rows.front().m_data = incomplete.dump();
    EXPECT_FALSE(GameTables::LoadTables(rows));
    EXPECT_EQ(GameTables::GameData, constants);

    rows.erase(rows.begin());
    EXPECT_FALSE(GameTables::LoadTables(rows));
    EXPECT_THAT(log.TakeWarnings(), Contains("The table game_data is missing"));
}

}  // namespace
}  // namespace mv
