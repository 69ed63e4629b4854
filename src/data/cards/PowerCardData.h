#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/cards/CardStatData.h"
#include "data/cards/RuneData.h"

namespace mv {

class PowerCardData;
struct CardPassive;
struct PowerInfo;

using PowerCardPtr = std::shared_ptr<PowerCardData>;
using PowerCardList = std::vector<PowerCardPtr>;

// One power card that a player owns. A card has an identity (it is equipped, lent, upgraded), so it is shared, not
// copied.
class PowerCardData {
public:
    static constexpr int VOID_POWER_INDEX = -1;
    static constexpr std::string_view EMPTY_RUNE = "0";
    using RuneSlots = std::array<std::optional<RuneData>, 3>;
    // A "comes first" test for std::stable_sort.
    using Order = std::function<bool(const PowerCardPtr&, const PowerCardPtr&)>;

    PowerCardData() = default;
    PowerCardData(const PowerCardData&) = delete;
    PowerCardData& operator=(const PowerCardData&) = delete;

    // Reads a card string, "header;stats;imbues[;runes]". Null, with a warning, when it is malformed or names anything
    // outside the tables.
    static PowerCardPtr Parse(std::string_view text);
    std::string GetSerializedString() const;

    // A stand-in for stat comparisons: it shares this card's stats and passive, and has no runes and no owner.
    PowerCardPtr CreateCopy() const;
    // Takes over the level, the imbues and copies of the stats.
    void CopyCardStats(const PowerCardData& card);

    // Null for a void card.
    const PowerInfo* GetPowerInfo() const;
    // After all reductions; it may be negative.
    int GetManaCost() const;
    void IncreaseManaReduction(int cost) { m_manaReduction += cost; }
    void SetManaReduction(int cost) { m_manaReduction = cost; }
    void Reset() { m_manaReduction = 0; }

    bool HasCardPassive() const { return m_cardPassiveIndex >= 0; }
    // A fresh working copy of the passive; holders of an earlier one keep theirs. Null for a card without a passive.
    std::shared_ptr<CardPassive> InitCardPassive();
    // The latest working copy, made now if there is none yet.
    std::shared_ptr<CardPassive> GetCardPassive() { return m_cardPassive ? m_cardPassive : InitCardPassive(); }
    std::string GetCardPassiveDescription() const;

    bool HasCardStatType(CARD_STAT_TYPE type) const { return GetCardStatData(type) != nullptr; }
    std::shared_ptr<CardStatData> GetCardStatData(CARD_STAT_TYPE type) const;

    bool GetIsEvolveLevel() const;
    bool GetIsExceededLevel20() const;
    bool GetIsMaxLevel() const;

    int GetImbueCount() const;
    int GetMaxImbueCount() const;
    bool GetIsMaxImbue() const { return GetImbueCount() >= GetMaxImbueCount(); }
    int GetSupremeSparkCount(SUPREME_SPARK_TYPE type) const { return m_imbueSparks.at(static_cast<std::size_t>(type)); }
    void AddSupremeSpark(SUPREME_SPARK_TYPE type) { ++m_imbueSparks.at(static_cast<std::size_t>(type)); }

    bool GetIsCardEvolved() const { return m_runes.has_value(); }
    const std::optional<RuneSlots>& Runes() const { return m_runes; }
    // Answers the slot that took the rune, or -1 when all are full.
    int EvolveCard(const RuneData& rune);
    void SetRuneData(const std::optional<RuneData>& rune, int index);

    bool GetIsEquipped() const;
    bool GetIsGuildCard() const { return m_isGuildCard; }
    void SetIsGuildCard(bool isGuildCard) { m_isGuildCard = isGuildCard; }
    const std::string& GetUserId() const { return m_userId; }
    void SetUserId(std::string id) { m_userId = std::move(id); }
    int GetCardIndex() const { return m_cardIndex; }
    void SetCardIndex(int index) { m_cardIndex = index; }
    // The exact string under which the card stands in the player record.
    const std::string& GetParseData() const { return m_parseData; }
    void SetParseData(std::string text) { m_parseData = std::move(text); }

    static Order SortByColor(bool ascending);
    static Order SortByPower(bool ascending);
    static Order SortByEnergy(bool ascending);
    static Order SortByLevel(bool ascending);
    static Order SortByRarity(bool ascending);
    static Order SortByDate(bool ascending);
    static Order SortByCommonRules();

    int m_powerIndex = 0;
    // In the order gained; the first is the main stat.
    CardStatList m_statList;
    int m_level = 0;  // 0 for level 1
    POWER_CARD_COLOR m_color = POWER_CARD_COLOR::BLUE;
    POWER_CARD_RARITY m_rarity = POWER_CARD_RARITY::COMMON;
    CARD_STATE m_cardState = CARD_STATE::VIEWED;
    int m_collectedIndex = 0;
    int m_cardPassiveIndex = -1;
    int m_cardPassiveValue = -1;
    std::array<int, static_cast<std::size_t>(SUPREME_SPARK_TYPE::TOTAL)> m_imbueSparks{};

private:
    bool ReadRunes(std::string_view part);

    std::optional<RuneSlots> m_runes;
    std::shared_ptr<CardPassive> m_cardPassive;
    int m_manaReduction = 0;
    int m_cardIndex = -1;
    std::string m_parseData;
    std::string m_userId;
    bool m_isGuildCard = false;
};

}  // namespace mv
