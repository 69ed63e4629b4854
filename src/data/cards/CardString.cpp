// The stored form of cards and runes. Strings also come from other players, so every number is checked before it can
// index a table or overflow a sum.

#include <fmt/ranges.h>
#include <spdlog/spdlog.h>

#include "data/GameTables.h"
#include "data/cards/CardBalanceData.h"
#include "data/cards/CardPassiveData.h"
#include "data/cards/PowerCardData.h"
#include "data/powers/PowerFactory.h"
#include "foundation/CommonUtils.h"
#include "foundation/Enum.h"
#include "foundation/GameUtils.h"

namespace mv {
namespace {

using CommonUtils::ParseInt;
using CommonUtils::Split;

// Far above anything a card can reach.
constexpr int LARGEST_VALUE = 1'000'000;
// Bounds each rune entry in both directions, so that the percentages of several runes can be added
// without overflow.
constexpr int LARGEST_RUNE_PERCENT = 1000;

bool IsBetween(int value, int lowest, int highest) { return value >= lowest && value <= highest; }

// "type:value"
template <class Type>
struct Entry {
    // Yields nothing unless both halves are numbers, the type is a real enum value and the value
    // is within the limit on either side of zero. A third piece is ignored, so "1:20:7" reads as
    // "1:20".
    static std::optional<Entry> Parse(std::string_view text, int largestValue) {
        const auto halves = Split(text, ':');
        if (halves.size() < 2) return std::nullopt;
        const auto type = ParseInt(halves[0]);
        const auto value = ParseInt(halves[1]);
        if (!type || !value || !IsRealValue(static_cast<Type>(*type)) ||
            !IsBetween(*value, -largestValue, largestValue))
            return std::nullopt;
        return Entry{static_cast<Type>(*type), *value};
    }

    void AppendTo(std::string& list) const {
        // The comma goes before each entry but the first, so the list never ends in one.
        list += fmt::format("{}{}:{}", list.empty() ? "" : ",", ToInt(m_type), m_value);
    }

    Type m_type;
    int m_value;
};

using StatEntry = Entry<CARD_STAT_TYPE>;
using ImbueEntry = Entry<SUPREME_SPARK_TYPE>;

// Needs the header fields filled in already, as it tests the card and not the text. Levels count
// from 0 here: with a maximum of 20, 0 to 19 pass. A passive index of -1 passes as well, and the
// power must be the void one or one that has an entry.
bool IsHeaderWithinTables(const PowerCardData& card) {
    const int passiveCount = static_cast<int>(GameTables::CardPassiveData->m_passiveList.size());
    return IsRealValue(card.m_color) && IsRealValue(card.m_rarity) &&
           IsBetween(ToInt(card.m_cardState), 0, ToInt(CARD_STATE::VIEWED)) &&
           IsBetween(card.m_level, 0, GameTables::CardBalanceData->GetMaxCardLevel() - 1) &&
           card.m_collectedIndex >= 0 && IsBetween(card.m_cardPassiveIndex, -1, passiveCount - 1) &&
           IsBetween(card.m_cardPassiveValue, -LARGEST_VALUE, LARGEST_VALUE) &&
           (card.m_powerIndex == PowerCardData::VOID_POWER_INDEX || card.GetPowerInfo() != nullptr);
}

// Numbers past the eighth are a later version's, and ignored.
bool ReadHeader(std::string_view part, PowerCardData& card) {
    const auto pieces = Split(part, ',');
    std::array<int, 8> numbers{};
    if (pieces.size() < numbers.size()) return false;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const auto number = ParseInt(pieces[i]);
        if (!number) return false;
        numbers[i] = *number;
    }
    // The order of these names is the stored format, and must match the one that
    // GetSerializedString writes.
    const auto [power, level, color, rarity, state, collected, passive, passiveValue] = numbers;
    card.m_powerIndex = power;
    card.m_level = level;
    // The casts may produce values outside the enums; the check at the end refuses the card before
    // such a value indexes a table.
    card.m_color = static_cast<POWER_CARD_COLOR>(color);
    card.m_rarity = static_cast<POWER_CARD_RARITY>(rarity);
    card.m_cardState = static_cast<CARD_STATE>(state);
    card.m_collectedIndex = collected;
    card.m_cardPassiveIndex = passive;
    card.m_cardPassiveValue = passiveValue;
    return IsHeaderWithinTables(card);
}

bool ReadStats(std::string_view part, PowerCardData& card) {
    // A card without stats is stored with an empty part, which is valid.
    if (part.empty()) return true;
    const auto entries = Split(part, ',');
    // A card gains each stat once at most; more could only overflow the sums of its stats.
    if (entries.size() > ENUM_COUNT<CARD_STAT_TYPE>) return false;
    for (const std::string_view text : entries) {
        const auto entry = StatEntry::Parse(text, LARGEST_VALUE);
        if (!entry) return false;
        card.m_statList.push_back(std::make_shared<CardStatData>(entry->m_type, entry->m_value));
    }
    return true;
}

// Runs after ReadHeader, whose level sets the imbue limit, and after ReadStats, whose stats
// receive the counts.
bool ReadImbues(std::string_view part, PowerCardData& card) {
    // Wider than int because the number of entries is not limited: 2,148 entries of 1,000,000
    // would already overflow 32 bits.
    std::int64_t total = 0;
    for (const std::string_view text : Split(part, ',')) {
        // Skips pieces that aren't a single pair, such as the empty part of a card without imbues,
        // rather than failing the card.
        if (std::ranges::count(text, ':') != 1) continue;
        const auto entry = ImbueEntry::Parse(text, LARGEST_VALUE);
        if (!entry || entry->m_value < 0) return false;
        // A repeated spark keeps its last count, while the total adds up both, so repeats can't
        // slip under the limit.
        card.m_imbueSparks[ToIndex(entry->m_type)] = entry->m_value;
        total += entry->m_value;
    }
    // Imbues above the limit are dropped as a whole, never trimmed.
    if (total > card.GetMaxImbueCount()) card.m_imbueSparks = {};
    // Must follow the limit check, so that dropped imbues leave the stats at 0 too.
    for (const auto& stat : card.m_statList) {
        const SUPREME_SPARK_TYPE spark = GameUtils::GetSupremeTypeByStatType(stat->GetStatType());
        // Stats that no spark raises are left alone.
        if (IsRealValue(spark)) stat->SetSupremeCount(card.GetSupremeSparkCount(spark), /*relative=*/false);
    }
    return true;
}

}  // namespace

std::optional<RuneData> RuneData::Parse(std::string_view text) {
    RuneData rune;
    for (const std::string_view piece : Split(text, ',')) {
        const auto entry = StatEntry::Parse(piece, LARGEST_RUNE_PERCENT);
        // The cap on entries bounds the work and the sums that SetRuneData makes later.
        if (!entry || rune.m_statList.size() == ENUM_COUNT<CARD_STAT_TYPE>) return std::nullopt;
        rune.m_statList.push_back(entry->m_type);
        rune.m_valueList.push_back(entry->m_value);
    }
    return rune;
}

std::string RuneData::GetSerializedString() const {
    std::string text;
    for (std::size_t i = 0; i < m_statList.size(); ++i) StatEntry{m_statList[i], m_valueList[i]}.AppendTo(text);
    return text;
}

bool PowerCardData::ReadRunes(std::string_view part) {
    const auto slots = Split(part, '/');
    // The emplace makes the card evolved with all slots empty, which SetRuneData requires. Slots
    // that the text doesn't mention stay empty.
    if (slots.size() > m_runes.emplace().size()) return false;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] == EMPTY_RUNE) continue;
        const auto rune = RuneData::Parse(slots[i]);
        if (!rune) return false;
        // Goes through SetRuneData so that the stats get their percentages, which is why the stats
        // must be read first.
        SetRuneData(*rune, static_cast<int>(i));
    }
    return true;
}

PowerCardPtr PowerCardData::Parse(std::string_view text) {
    // Parts past the fourth are a later version's, and ignored.
    auto parts = Split(text, ';');
    // Taken before the resize, which would make every card look as if it had a fourth part.
    const bool isEvolved = parts.size() > 3;
    // Missing parts become empty ones, so the readers below can index all four.
    parts.resize(4);

    auto card = std::make_shared<PowerCardData>();
    card->m_cardIndex = 0;
    // The order matters, since each reader uses what earlier ones stored. A failure leaves the
    // card half filled, and it is then dropped.
    if (ReadHeader(parts[0], *card) && ReadStats(parts[1], *card) && ReadImbues(parts[2], *card) &&
        (!isEvolved || card->ReadRunes(parts[3])))
        return card;
    spdlog::warn("Malformed card string: {:.200}", text);
    return nullptr;
}

std::string PowerCardData::GetSerializedString() const {
    std::string stats;
    // Writes the base value, not the total: sparks and runes are stored in their own parts, and a
    // total would count them twice after the next Parse.
    for (const auto& stat : m_statList) StatEntry{stat->GetStatType(), stat->GetBaseValue()}.AppendTo(stats);
    std::string imbues;
    for (const SUPREME_SPARK_TYPE spark : EnumValues<SUPREME_SPARK_TYPE>()) {
        if (const int count = GetSupremeSparkCount(spark); count > 0) ImbueEntry{spark, count}.AppendTo(imbues);
    }
    std::string text =
        fmt::format("{},{},{},{},{},{},{},{};{};{}", m_powerIndex, m_level, ToInt(m_color), ToInt(m_rarity),
                    ToInt(m_cardState), m_collectedIndex, m_cardPassiveIndex, m_cardPassiveValue, stats, imbues);
    // The fourth part is what marks a card as evolved, so it is written even when all its slots
    // are empty.
    if (!m_runes) return text;

    std::vector<std::string> slots;
    for (const auto& rune : *m_runes) slots.push_back(rune ? rune->GetSerializedString() : std::string(EMPTY_RUNE));
    return fmt::format("{};{}", text, fmt::join(slots, "/"));
}

}  // namespace mv
