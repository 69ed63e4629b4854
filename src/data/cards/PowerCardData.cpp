/*
 * Carries the rules of a single card: copying, mana cost, passive, levels, runes and sort orders.
 * m_level counts from 0 while the balance table's level limits count from 1, hence the + 1 in the
 * level tests. A rune lives in m_runes and also as a summed percentage on each stat; SetRuneData
 * keeps the two in step, and EvolveCard fills slots through it.
 */
#include "data/cards/PowerCardData.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <numeric>
#include <tuple>

#include "data/GameTables.h"
#include "data/PlayerQueries.h"
#include "data/cards/CardBalanceData.h"
#include "data/cards/CardPassiveData.h"
#include "data/cards/CardPassiveFactory.h"
#include "data/powers/Power.h"
#include "data/powers/PowerFactory.h"
#include "foundation/Enum.h"

namespace mv {
namespace {

int SumRunePercent(const PowerCardData::RuneSlots& runes, CARD_STAT_TYPE type) {
    int percent = 0;
    for (const auto& rune : runes) {
        // The test of the rune in the loop condition skips empty slots.
        for (std::size_t i = 0; rune && i < rune->m_statList.size(); ++i) {
            if (rune->m_statList[i] == type) percent += rune->m_valueList[i];
        }
    }
    return percent;
}

using SortKey = int (*)(const PowerCardData&);

int RarityOf(const PowerCardData& card) { return ToInt(card.m_rarity); }

int LevelOf(const PowerCardData& card) { return card.m_level; }

int DateOf(const PowerCardData& card) { return card.m_collectedIndex; }

// Whatever the direction, ties go to the higher tie-break and then to the older card.
PowerCardData::Order OrderBy(SortKey key, bool ascending, SortKey tieBreak) {
    // Captures by value, because the returned comparator outlives this call.
    return [=](const PowerCardPtr& a, const PowerCardPtr& b) {
        // Equal keys never get here, so flipping the direction can't make two cards each come
        // before the other, which a sort must not see.
        if (key(*a) != key(*b)) return (key(*a) < key(*b)) == ascending;
        // The sides are crossed to mix directions: a comes first if its tie-break is higher, or if
        // that is equal and its date is lower.
        return std::pair(tieBreak(*b), DateOf(*a)) < std::pair(tieBreak(*a), DateOf(*b));
    };
}

}  // namespace

// The copy shares the CardStatData objects and the working passive with this card, so a change
// made through one shows in the other. CopyCardStats clones the stats instead.
PowerCardPtr PowerCardData::CreateCopy() const {
    auto copy = std::make_shared<PowerCardData>();
    copy->m_powerIndex = m_powerIndex;
    copy->m_statList = m_statList;
    copy->m_level = m_level;
    copy->m_color = m_color;
    copy->m_rarity = m_rarity;
    copy->m_cardState = m_cardState;
    copy->m_collectedIndex = m_collectedIndex;
    copy->m_cardPassiveIndex = m_cardPassiveIndex;
    copy->m_cardPassiveValue = m_cardPassiveValue;
    copy->m_imbueSparks = m_imbueSparks;
    copy->m_cardPassive = m_cardPassive;
    copy->m_cardIndex = m_cardIndex;
    return copy;
}

void PowerCardData::CopyCardStats(const PowerCardData& card) {
    m_level = card.m_level;
    m_imbueSparks = card.m_imbueSparks;
    m_statList = card.m_statList;
    // Replaces each shared pointer with a clone, so later imbues or level-ups on this card don't
    // reach the source card.
    for (auto& stat : m_statList) stat = std::make_shared<CardStatData>(*stat);
}

const PowerInfo* PowerCardData::GetPowerInfo() const { return PowerFactory::GetPowerInfo(m_powerIndex); }

int PowerCardData::GetManaCost() const {
    const PowerInfo* const info = GetPowerInfo();
    // Without an entry for the power, the base cost counts as 0.
    if (info == nullptr) return -m_manaReduction;
    const bool isDiscounted =
        HasCardPassive() &&
        CardPassiveFactory::GetCardPassive(m_cardPassiveIndex).m_passiveType == CARD_PASSIVE_TYPE::REDUCE_MANA_SINGLE;
    // A cost of 6 with a discount passive of 2 and a reduction of 1 gives 3.
    return info->m_manaCost - (isDiscounted ? m_cardPassiveValue : 0) - m_manaReduction;
}

std::shared_ptr<CardPassive> PowerCardData::InitCardPassive() {
    if (!HasCardPassive()) return nullptr;
    // Copies the table entry, so that turn counts and triggers change on this card's copy and not
    // in the table. Each call starts a fresh copy in place of the earlier one.
    m_cardPassive = std::make_shared<CardPassive>(CardPassiveFactory::GetCardPassive(m_cardPassiveIndex));
    m_cardPassive->SetPassiveValue(m_cardPassiveValue);
    return m_cardPassive;
}

std::string PowerCardData::GetCardPassiveDescription() const {
    return HasCardPassive() ? CardPassiveFactory::GetCardPassiveDescription(m_cardPassiveIndex, m_cardPassiveValue)
                            : "";
}

std::shared_ptr<CardStatData> PowerCardData::GetCardStatData(CARD_STAT_TYPE type) const {
    const auto found = std::ranges::find(m_statList, type, &CardStatData::GetStatType);
    return found != m_statList.end() ? *found : nullptr;
}

bool PowerCardData::GetIsEvolveLevel() const { return m_level + 1 == GameTables::CardBalanceData->m_evolveLevel; }

// The threshold is the table's evolve level, whatever the name says, and that level itself counts:
// at 20, this holds from m_level 19 on.
bool PowerCardData::GetIsExceededLevel20() const { return m_level + 1 >= GameTables::CardBalanceData->m_evolveLevel; }

bool PowerCardData::GetIsMaxLevel() const { return m_level + 1 == GameTables::CardBalanceData->GetMaxCardLevel(); }

int PowerCardData::GetImbueCount() const { return std::reduce(m_imbueSparks.begin(), m_imbueSparks.end()); }

int PowerCardData::GetMaxImbueCount() const { return GameTables::CardBalanceData->GetMaxImbueCount(m_level + 1); }

// Puts the rune into the first empty slot and returns that slot, or -1 when all are taken.
int PowerCardData::EvolveCard(const RuneData& rune) {
    // The first evolution creates the slots; SetRuneData would refuse without them.
    const RuneSlots& slots = m_runes ? *m_runes : m_runes.emplace();
    for (int slot = 0; slot < static_cast<int>(slots.size()); ++slot) {
        if (slots[slot]) continue;
        SetRuneData(rune, slot);
        return slot;
    }
    spdlog::warn("This card cannot be evolved!");
    return -1;
}

void PowerCardData::SetRuneData(const std::optional<RuneData>& rune, int index) {
    if (!m_runes) {
        spdlog::warn("Runes is NULL!");
        return;
    }
    // An empty rune clears the slot, and an index outside the slots throws.
    m_runes->at(index) = rune;
    // Sums all slots anew rather than adding the new rune, so a replaced or cleared one leaves
    // nothing behind. Parsed runes may hold negative percentages, so a sum such as 10 - 30 is held
    // at 0.
    for (const auto& stat : m_statList)
        stat->SetRunePercent(std::max(0, SumRunePercent(*m_runes, stat->GetStatType())));
}

bool PowerCardData::GetIsEquipped() const { return PlayerQueries::Instance().IsCardEquipped(*this); }

PowerCardData::Order PowerCardData::SortByColor(bool ascending) {
    return OrderBy([](const PowerCardData& card) { return ToInt(card.m_color); }, ascending, RarityOf);
}

PowerCardData::Order PowerCardData::SortByPower(bool ascending) {
    return OrderBy([](const PowerCardData& card) { return card.m_powerIndex; }, ascending, RarityOf);
}

PowerCardData::Order PowerCardData::SortByEnergy(bool ascending) {
    // Sorts by the cost after discounts, so a card's place can change with its reduction.
    return OrderBy([](const PowerCardData& card) { return card.GetManaCost(); }, ascending, RarityOf);
}

PowerCardData::Order PowerCardData::SortByLevel(bool ascending) { return OrderBy(LevelOf, ascending, RarityOf); }

PowerCardData::Order PowerCardData::SortByRarity(bool ascending) { return OrderBy(RarityOf, ascending, LevelOf); }

PowerCardData::Order PowerCardData::SortByDate(bool ascending) { return OrderBy(DateOf, ascending, DateOf); }

PowerCardData::Order PowerCardData::SortByCommonRules() {
    return [](const PowerCardPtr& a, const PowerCardPtr& b) {
        // Swapping a and b puts higher rarity, level and imbue count first, in that order of
        // weight; the date is swapped back so that the older card wins a full tie.
        return std::tuple(b->m_rarity, b->m_level, b->GetImbueCount(), DateOf(*a)) <
               std::tuple(a->m_rarity, a->m_level, a->GetImbueCount(), DateOf(*b));
    };
}

}  // namespace mv
