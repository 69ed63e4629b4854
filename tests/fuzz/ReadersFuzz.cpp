// Feeds the readers of tables, levels, events, items, card strings and cipher texts. Random bytes rarely get past a
// parser, so each input is also applied as a list of edits to a valid sample: a small record, or one of the game's own
// tables. Whatever is read must be stable when written again, and the check of what was read must cope with it.

#include <fuzzer/FuzzedDataProvider.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>

#include "data/GameData.h"
#include "data/GameTables.h"
#include "data/cards/PowerCardData.h"
#include "data/items/ShopCollectionData.h"
#include "data/json/RecordJson.h"
#include "data/levels/LevelData.h"
#include "data/missions/AchievementBase.h"
#include "data/missions/EventData.h"
#include "data/powers/MonsterPower.h"
#include "data/powers/Power.h"
#include "data/units/AlienCollectionData.h"
#include "data/units/PlayerUnitStat.h"
#include "foundation/FileUtils.h"
#include "foundation/ISec.h"

namespace mv {
namespace {

// Aborts in every build, whereas assert vanishes when NDEBUG is defined. The fuzzer takes the
// abort as a crash and keeps the input that caused it.
void Require(bool condition) {
    if (!condition) std::abort();
}

// Reads, writes, reads and writes again, and compares the two written texts. The input itself is
// not compared, since a valid text may differ from its written form in spacing or order. Refused
// text counts as a pass.
template <class Document>
void ReadDocument(const std::string& text) {
    const auto document = ReadRecord<Document>(text);
    if (!document) return;
    // The answer is dropped on purpose: a fault may well be found here, and all that is asked is
    // that the search returns for whatever could be read.
    FindFault(*document);
    const std::string written = WriteRecord(*document);
    const auto again = ReadRecord<Document>(written);
    // The test of again comes first, so that a written text that cannot be read back aborts here
    // and is not dereferenced.
    Require(again && WriteRecord(*again) == written);
}

// The same round trip for card strings, with the calls that derive a unit, a cost and a passive
// from the card in between. They run before the card is first written, so whatever they change in
// its string must also survive being parsed.
void ReadCard(const std::string& text) {
    const auto card = PowerCardData::Parse(text);
    if (!card) return;
    PlayerUnitStat::CreatePlayerUnitStatFromPowerCardData(*card);
    card->GetManaCost();
    card->InitCardPassive();
    const auto again = PowerCardData::Parse(card->GetSerializedString());
    Require(again && again->GetSerializedString() == card->GetSerializedString());
}

// There is no round trip here: any answer will do, as long as the call returns.
void ReadCipherText(const std::string& text) { ISec("secret").TryDecryptS(text); }

// Pairs a reader with a text for it to start from. A plain function pointer lets the different
// instances of ReadDocument stand in one list.
struct Target {
    void (*m_read)(const std::string&);
    std::string m_sample;
};

// Takes the table object itself as the template argument, so the document type follows its
// declaration. decltype gives a reference here, perhaps to const, which must be stripped before it
// can name the type to read.
template <auto& Table>
Target TableTarget(std::string_view fileName) {
    auto text = FileUtils::LoadTextFromResources(fileName, "GameData");
    // A table that cannot be loaded stops the run at once, since there would be no sample to edit.
    Require(text.has_value());
    return {ReadDocument<std::remove_cvref_t<decltype(Table)>>, std::move(*text)};
}

std::vector<Target> MakeTargets() {
    std::vector<Target> targets{
        {ReadCard, "12,19,2,3,4,57,5,8;0:480,2:120;0:3,2:1;0:10,2:5/0/1:7"},
        {ReadCipherText, "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8="},
        {ReadDocument<ShopItemPtr>,
         R"({"$type":"ShopItemColorSpark","Value":9,"ItemType":2,"Tag":-1,"MinBigSparkCount":0,"MaxBigSparkCount":2})"},
        {ReadDocument<std::shared_ptr<LevelData>>,
         R"({"m_name":"a","m_hpMultiplier1":0.25,"m_wallInfoList":{"$values":[1,22]},"m_monsterLists":[[{"m_hp":100,"m_activePowerTurnRange":{"x":1,"y":2.5}}]]})"},
        {ReadDocument<std::vector<std::shared_ptr<Power>>>,
         R"([{"m_powerInfo":{"m_manaCost":4},"m_powerAtt":{"$type":"RobotPowerAtt","m_range":{"m_affectedTileTypeList":[-1,3]}}}])"},
        {ReadDocument<std::vector<std::shared_ptr<AchievementBase>>>,
         R"([{"$type":"AchievementLevelComplete","m_id":"q","m_valueList":[5],"m_rewardItemList":[{"Value":1,"ItemType":0,"Tag":-1}]}])"},
        {ReadDocument<std::shared_ptr<EventData>>,
         R"({"m_dayColors":[0,4],"m_ticketReqList":[5],"m_eventBoxRewardList":[{"m_totalCount":2,"m_rewardItem":{"$type":"ShopItemPowerCard","Value":1,"ItemType":5,"Tag":-1,"Rarity":2,"CardPackId":null,"CardPackIndex":0,"IsSingleRarity":true,"PowerId":-1,"m_firstStat":14,"m_firstStatValue":-1}}]})"},
        {ReadDocument<std::shared_ptr<AlienCollectionData>>,
         R"({"m_alienList":[{"m_alienId":"alien_1","m_hasPassive":true,"m_alienPassive":{"m_valueList":[{"m_valueList":[1,2]}],"m_hasCondition":true,"m_condition":{"$type":"ConditionCardProperty","m_color":5}}}]})"},
        {ReadDocument<std::vector<std::shared_ptr<MonsterPowerBase>>>,
         R"([{"$type":"MonsterActivePower","m_id":"a","m_activeType":0,"m_range":{"m_rangeType":9,"m_rangeValue":1}},{"$type":"MonsterPassivePower","m_id":"b","m_passiveType":2}])"},
        {ReadDocument<std::shared_ptr<ShopCollectionData>>,
         R"({"m_currencyList":[{"m_price":5,"m_extra":0,"m_identifier":"g","m_iconName":"i","m_item":{"Value":1000,"ItemType":1,"Tag":-1},"m_status":0,"m_currency":1}],"m_bundleList":[{"m_bundleId":"s","m_maxPurchaseCount":1,"m_itemList":[{"Value":100,"ItemType":0,"Tag":-1}],"m_durationHours":72}]})"},
    };
    // Every one of its sixty keys must be present, so the constants are fed whole.
    targets.push_back(TableTarget<GameTables::GameData>("game_data"));
    return targets;
}

// Makes one to three edits, each putting a word in place of up to three bytes. In "[1,22]", an
// edit at 1 of length 1 with the word null gives "[null,22]"; one of length 0 only inserts. The
// text is taken by value, so the target keeps its sample intact for the next input.
std::string Edited(std::string text, FuzzedDataProvider& input) {
    // Separators of JSON and of card strings, pieces of unfinished numbers, the largest 32-bit
    // int, and a byte that is not valid anywhere in UTF-8.
    static constexpr const char* WORDS[] = {"",  "0", "7", "-",  ".", "e", "99999", "2147483647", "null", "true", ",",
                                            ":", ";", "/", "\"", "[", "]", "{",     "}",          "=",    "\xFF"};
    for (int edits = input.ConsumeIntegralInRange(1, 3); edits > 0; --edits) {
        // The size is read anew for each edit because the one before may have changed it. The end
        // itself is allowed, which appends; anything beyond it would make replace throw.
        const auto at = input.ConsumeIntegralInRange<std::size_t>(0, text.size());
        // This may reach past the end of the text, as replace cuts the length down to what is
        // there.
        const auto length = input.ConsumeIntegralInRange<std::size_t>(0, 3);
        text.replace(at, length, input.PickValueInArray(WORDS));
    }
    return text;
}

// Runs once, on the first input. The log is silenced only after the tables and samples are loaded,
// so that a failure to load can still be reported.
const std::vector<Target>& Prepare() {
    Require(static_cast<bool>(GameTables::InitOfflineGlobalGameData()));
    static const std::vector<Target> targets = MakeTargets();
    // Nearly every input is refused, with a line in the log or on the console.
    spdlog::set_level(spdlog::level::off);
    // Only stdout is sent away: libFuzzer reports its progress and crashes on stderr.
    Require(std::freopen("/dev/null", "w", stdout) != nullptr);
    return targets;
}

}  // namespace
}  // namespace mv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static keeps the loading to the first call; later inputs reuse the same targets.
    static const std::vector<mv::Target>& TARGETS = mv::Prepare();
    FuzzedDataProvider input(data, size);
    // The choice is taken from the end of the data, modulo the number of targets: with eleven of
    // them, a last byte of 13 picks index 2, the shop item. Adding a target therefore changes
    // which reader a saved input reaches.
    const mv::Target& target = TARGETS[input.ConsumeIntegralInRange<std::size_t>(0, TARGETS.size() - 1)];
    // The edits must draw their bytes first, as the next read uses up all that remain. Both reads
    // go to the same target, one near a valid text and one raw.
    target.m_read(mv::Edited(target.m_sample, input));
    target.m_read(input.ConsumeRemainingBytesAsString());
    return 0;
}
