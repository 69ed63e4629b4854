// Feeds the readers of tables, levels, items, card strings and cipher texts. Random bytes rarely get past a parser, so
// each input is also applied as a list of edits to a valid sample. Whatever is read must be stable when written again.

#include <fuzzer/FuzzedDataProvider.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>

#include "data/GameTables.h"
#include "data/cards/PowerCardData.h"
#include "data/json/RecordJson.h"
#include "data/levels/LevelData.h"
#include "data/powers/Power.h"
#include "data/units/PlayerUnitStat.h"
#include "foundation/ISec.h"

namespace mv {
namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

template <class Document>
void ReadDocument(const std::string& text) {
    const auto document = ReadRecord<Document>(text);
    if (!document) return;
    const std::string written = WriteRecord(*document);
    const auto again = ReadRecord<Document>(written);
    Require(again && WriteRecord(*again) == written);
}

void ReadCard(const std::string& text) {
    const auto card = PowerCardData::Parse(text);
    if (!card) return;
    PlayerUnitStat::CreatePlayerUnitStatFromPowerCardData(*card);
    card->GetManaCost();
    card->InitCardPassive();
    const auto again = PowerCardData::Parse(card->GetSerializedString());
    Require(again && again->GetSerializedString() == card->GetSerializedString());
}

void ReadCipherText(const std::string& text) { ISec("secret").TryDecryptS(text); }

struct Target {
    void (*m_read)(const std::string&);
    const char* m_sample;
};

constexpr Target TARGETS[] = {
    {ReadCard, "12,19,2,3,4,57,5,8;0:480,2:120;0:3,2:1;0:10,2:5/0/1:7"},
    {ReadCipherText, "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8="},
    {ReadDocument<ShopItemPtr>,
     R"({"$type":"ShopItemColorSpark","Value":9,"ItemType":2,"Tag":-1,"MinBigSparkCount":0,"MaxBigSparkCount":2})"},
    {ReadDocument<std::shared_ptr<LevelData>>,
     R"({"m_name":"a","m_hpMultiplier1":0.25,"m_wallInfoList":{"$values":[1,22]},"m_monsterLists":[[{"m_hp":100,"m_activePowerTurnRange":{"x":1,"y":2.5}}]]})"},
    {ReadDocument<std::vector<std::shared_ptr<Power>>>,
     R"([{"m_powerInfo":{"m_manaCost":4},"m_powerAtt":{"$type":"RobotPowerAtt","m_range":{"m_affectedTileTypeList":[-1,3]}}}])"},
};

std::string Edited(std::string text, FuzzedDataProvider& input) {
    static constexpr const char* WORDS[] = {"",  "0", "7", "-",  ".", "e", "99999", "2147483647", "null", "true", ",",
                                            ":", ";", "/", "\"", "[", "]", "{",     "}",          "=",    "\xFF"};
    for (int edits = input.ConsumeIntegralInRange(1, 3); edits > 0; --edits) {
        const auto at = input.ConsumeIntegralInRange<std::size_t>(0, text.size());
        const auto length = input.ConsumeIntegralInRange<std::size_t>(0, 3);
        text.replace(at, length, input.PickValueInArray(WORDS));
    }
    return text;
}

bool Prepare() {
    Require(GameTables::InitOfflineGlobalGameData());
    // Nearly every input is refused, with a line in the log or on the console.
    spdlog::set_level(spdlog::level::off);
    return std::freopen("/dev/null", "w", stdout) != nullptr;
}

}  // namespace
}  // namespace mv

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    [[maybe_unused]] static const bool IS_PREPARED = mv::Prepare();
    FuzzedDataProvider input(data, size);
    const mv::Target target = input.PickValueInArray(mv::TARGETS);
    target.m_read(mv::Edited(target.m_sample, input));
    target.m_read(input.ConsumeRemainingBytesAsString());
    return 0;
}
