/*
 * Rolls new power cards and answers balance questions from the game tables, which must be loaded
 * before a card is made. A pack roll settles the rarity of each card, then CreateNewPowerCardData
 * fills in the power, the stats and, for a legendary card, a passive. Stat draws share one path: a
 * grade expands into basic grades, types already on the card are struck out, and the balance table
 * gives a value for the card's rarity.
 */
#include "data/cards/PowerCardFactory.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "data/GameData.h"
#include "data/GameTables.h"
#include "data/PlayerQueries.h"
#include "data/TableEntry.h"
#include "data/cards/CardBalanceData.h"
#include "data/cards/CardPackCollectionData.h"
#include "data/cards/CardPassiveFactory.h"
#include "data/powers/Power.h"
#include "data/powers/PowerFactory.h"
#include "foundation/Enum.h"
#include "foundation/GameUtils.h"

namespace mv {
namespace {

using enum CARD_STAT_GRADE;

// As a power index or a void chance: leave it to the draw or the table.
constexpr int UNSPECIFIED = -1;

const CardBalanceData& Balance() { return *GameTables::CardBalanceData; }

// Stacks the rates into bands; legendary takes whatever is left over. With rates of 70, 20 and 8,
// a roll of 69 is common, 70 is rare, 90 is epic and 98 is legendary.
POWER_CARD_RARITY DrawRarity(const CardPackDropData& rates) {
    const int roll = Random::Range(0, 100);
    if (roll < rates.m_commonDropRate) return POWER_CARD_RARITY::COMMON;
    if (roll < rates.m_commonDropRate + rates.m_rareDropRate) return POWER_CARD_RARITY::RARE;
    if (roll < rates.m_commonDropRate + rates.m_rareDropRate + rates.m_epicDropRate) return POWER_CARD_RARITY::EPIC;
    return POWER_CARD_RARITY::LEGENDARY;
}

int DrawPowerIndex(POWER_CARD_RARITY rarity, int voidChance) {
    const CardPackCollectionData& packs = *GameTables::CardPackCollectionData;
    // A pack whose own void rate is -1 also ends up here, with the table's rate.
    if (voidChance == UNSPECIFIED) voidChance = packs.m_maxVoidRate;
    if (GameUtils::RollPercent(rarity <= packs.m_maxVoidRarity ? voidChance : 0))
        return PowerCardData::VOID_POWER_INDEX;

    const int tier = GameTables::GameData->GetTopTierUnlocked(PlayerQueries::Instance().GetPlayerLevel());
    const auto powers = PowerFactory::GetPowerListByTier(static_cast<POWER_TIER>(tier));
    return powers.empty() ? PowerCardData::VOID_POWER_INDEX : GameUtils::PickRandom(powers)->m_powerInfo.m_powerIndex;
}

// The stats of a combined grade are pooled, so each stat is one candidate, not each grade:
// GRADE_AB offers four stats of A and one of B.
std::vector<CARD_STAT_GRADE> BasicGradesOf(CARD_STAT_GRADE grade) {
    switch (grade) {
        case GRADE_AB: return {GRADE_A, GRADE_B};
        case GRADE_BC: return {GRADE_B, GRADE_C};
        case GRADE_CD: return {GRADE_C, GRADE_D};
        case GRADE_ABC: return {GRADE_A, GRADE_B, GRADE_C};
        default: return {grade};
    }
}

// Both rows are indexed by rarity, so a new rarity needs an entry in each. A rare card draws from
// GRADE_AB at stage 1 and from GRADE_CD at stage 2. Any other stage falls back to GRADE_A.
CARD_STAT_GRADE GradeOfBonus(POWER_CARD_RARITY rarity, int stage) {
    static constexpr std::array STAGE_ONE{GRADE_AB, GRADE_AB, GRADE_BC, GRADE_ABC};
    static constexpr std::array STAGE_TWO{GRADE_BC, GRADE_CD, GRADE_CD, GRADE_CD};
    if (!IsRealValue(rarity) || (stage != 1 && stage != 2)) return GRADE_A;
    return (stage == 1 ? STAGE_ONE : STAGE_TWO)[ToIndex(rarity)];
}

// Reads the card's rarity and present stats, so both must be set first. The returned pointer is
// the very object in the card's list; on null the list is unchanged.
std::shared_ptr<CardStatData> AddRandomStat(PowerCardData& card, CARD_STAT_GRADE grade) {
    const auto type = PowerCardFactory::GetRandomPassiveStatType(grade, card.m_statList);
    if (!type) return nullptr;
    return card.m_statList.emplace_back(
        std::make_shared<CardStatData>(*type, PowerCardFactory::GetBaseRandomValue(card.m_rarity, *type)));
}

void AddRandomPassive(PowerCardData& card, bool isPowerDrawn) {
    std::vector excluded{CARD_PASSIVE_TYPE::POTION_OVERFLOW};
    if (isPowerDrawn) excluded.push_back(CARD_PASSIVE_TYPE::REDUCE_MANA_SINGLE);
    const auto roll = CardPassiveFactory::CreateRandomCardPassive(PlayerQueries::Instance().GetPlayerLevel(), excluded);
    if (!roll) return;
    card.m_cardPassiveIndex = roll->m_index;
    card.m_cardPassiveValue = roll->m_value;
}

}  // namespace

PowerCardList PowerCardFactory::CreateNewPowerCardsByPack(const CardPackData& cardPack, int voidChance,
                                                          int minLegendaryCount) {
    if (voidChance == UNSPECIFIED) voidChance = cardPack.m_voidRate;
    PowerCardList cards;
    int legendaryCount = 0;
    for (const CardPackDropData& group : cardPack.m_cardDropDataList) {
        for (int i = 0; i < group.m_count; ++i) {
            POWER_CARD_RARITY rarity = DrawRarity(group);
            // The minimum is met by the first cards, not spread over the pack: with a minimum of
            // 2, the first two cards are legendary whatever they rolled. The default of -1 is
            // below any count, so it forces nothing.
            if (rarity != POWER_CARD_RARITY::LEGENDARY && legendaryCount < minLegendaryCount) {
                spdlog::info("Force to Legendary Card");
                rarity = POWER_CARD_RARITY::LEGENDARY;
            }
            if (rarity == POWER_CARD_RARITY::LEGENDARY) ++legendaryCount;
            cards.push_back(CreateNewPowerCardData(rarity, GetRandomColor(), UNSPECIFIED, voidChance));
        }
    }
    return cards;
}

PowerCardPtr PowerCardFactory::CreateNewPowerCardData(POWER_CARD_RARITY rarity, POWER_CARD_COLOR color, int powerIndex,
                                                      int voidChance) {
    auto card = std::make_shared<PowerCardData>();
    // Rarity comes first, because the void roll, the stat values and the passive below all depend
    // on it.
    card->m_rarity = rarity == POWER_CARD_RARITY::TOTAL ? GetRandomRarity() : rarity;
    card->m_color = color == POWER_CARD_COLOR::TOTAL ? GetRandomColor() : color;
    const bool isPowerDrawn = powerIndex == UNSPECIFIED;
    card->m_powerIndex = isPowerDrawn ? DrawPowerIndex(card->m_rarity, voidChance) : powerIndex;

    if (!IsRealValue(card->m_rarity)) {
        spdlog::warn("{} not found!", EnumName(rarity));
        return card;
    }
    // The main stat is drawn from GRADE_A for every rarity. If it is HP, an epic card's second
    // stat is one of the other three of A or ENERGY.
    AddRandomStat(*card, GRADE_A);
    if (card->m_rarity >= POWER_CARD_RARITY::EPIC) AddRandomStat(*card, GRADE_AB);
    if (card->m_rarity == POWER_CARD_RARITY::LEGENDARY) AddRandomPassive(*card, isPowerDrawn);
    return card;
}

POWER_CARD_RARITY PowerCardFactory::GetRandomRarity() { return GameUtils::PickRandom(EnumValues<POWER_CARD_RARITY>()); }

POWER_CARD_COLOR PowerCardFactory::GetRandomColor() { return GameUtils::PickRandom(EnumValues<POWER_CARD_COLOR>()); }

// Knows the four basic grades only. A combined one such as GRADE_AB warns and gives an empty list,
// so expand it with BasicGradesOf first.
std::vector<CARD_STAT_TYPE> PowerCardFactory::GetBasicPassiveListByGrade(CARD_STAT_GRADE grade) {
    using enum CARD_STAT_TYPE;
    switch (grade) {
        case GRADE_A: return {HP, BASE_DAMAGE, WEAPON_DAMAGE, ARROW_DAMAGE};
        case GRADE_B: return {ENERGY};
        case GRADE_C: return {POTION_VALUE, CRYSTAL_VALUE};
        case GRADE_D:
            return {HP_PERCENT,    ENERGY_PERCENT, MELEE_PERCENT,  WEAPON_PERCENT,
                    ARROW_PERCENT, POTION_PERCENT, CRYSTAL_PERCENT};
        default: spdlog::warn("WARNING: {} isn't under Basic Grade category", EnumName(grade)); return {};
    }
}

std::optional<CARD_STAT_TYPE> PowerCardFactory::GetRandomPassiveStatType(CARD_STAT_GRADE grade,
                                                                         const CardStatList& excludeList) {
    std::vector<CARD_STAT_TYPE> candidates;
    for (const CARD_STAT_GRADE basic : BasicGradesOf(grade)) {
        for (const CARD_STAT_TYPE type : GetBasicPassiveListByGrade(basic)) {
            if (!IsStatTypeExist(type, excludeList)) candidates.push_back(type);
        }
    }
    if (!candidates.empty()) return GameUtils::PickRandom(candidates);
    spdlog::warn("{} has no stat left to draw", EnumName(grade));
    return std::nullopt;
}

int PowerCardFactory::GetBaseRandomValue(POWER_CARD_RARITY rarity, CARD_STAT_TYPE type) {
    return TableEntry(Balance().m_cardBase, rarity, type).GetRandomValue();
}

void PowerCardFactory::SetPowerCardStatData(PowerCardData& card, int index, CARD_STAT_TYPE stat, int value,
                                            int supremeCount, int runePercent) {
    if (value <= 0) value = GetBaseRandomValue(card.m_rarity, stat);
    CardStatList& stats = card.m_statList;
    if (index < 0 || index >= std::ssize(stats)) {
        stats.push_back(std::make_shared<CardStatData>(stat, value, supremeCount, runePercent));
        return;
    }
    // Keeps a type from standing twice when a stat is overwritten: the stat that already has it
    // moves to index as a copy, and the displaced one takes its old place. Setting ENERGY at index
    // 0 of HP, ENERGY leaves ENERGY, HP.
    for (int other = 0; other < std::ssize(stats); ++other) {
        if (other == index || stats[other]->GetStatType() != stat) continue;
        spdlog::info("Duplicated stat found, swapping stat position");
        stats[other] = std::exchange(stats[index], std::make_shared<CardStatData>(*stats[other]));
        break;
    }
    stats[index]->SetStatType(stat);
    stats[index]->SetBaseValue(value);
}

// Levels are stored from 0, while the bonus stage is looked up from 1, hence the + 1: a stored 9
// is looked up as 10. Raise the level before calling this.
std::shared_ptr<CardStatData> PowerCardFactory::EvolvePowerCardData(PowerCardData& card) {
    return AddRandomStat(card, GradeOfBonus(card.m_rarity, Balance().GetCardBonusStage(card.m_level + 1)));
}

// The spark is counted on the card even when no stat matches it. TOTAL is out of range for that
// count and makes at() throw.
void PowerCardFactory::ApplySupremeSpark(PowerCardData& card, SUPREME_SPARK_TYPE supreme) {
    if (const auto stat = card.GetCardStatData(GameUtils::GetStatTypeBySupremeType(supreme)))
        stat->SetSupremeCount(1, /*relative=*/true);
    card.AddSupremeSpark(supreme);
}

// TOTAL counts as present even in an empty list, so it is never a candidate for a draw.
bool PowerCardFactory::IsStatTypeExist(CARD_STAT_TYPE type, const CardStatList& statList) {
    return type == CARD_STAT_TYPE::TOTAL || std::ranges::count(statList, type, &CardStatData::GetStatType) > 0;
}

int PowerCardFactory::GetSupremeBonusValue(SUPREME_SPARK_TYPE type) { return Balance().GetImbueValue(type); }

LevelUpResources PowerCardFactory::GetLevelUpResources(POWER_CARD_RARITY rarity, int level) {
    // All three fields are plain ints, so this order must follow the struct; a mix-up would still
    // compile.
    return {TableEntry(Balance().m_upgradeGold, rarity, level),
            TableEntry(Balance().m_upgradeSmallSparks, rarity, level),
            TableEntry(Balance().m_upgradeBigSparks, rarity, level)};
}

int PowerCardFactory::GetDisenchantCount(POWER_CARD_RARITY rarity, int level, bool isVoidCard) {
    return isVoidCard ? Balance().GetVoidDisenchantSparkCount(rarity)
                      : Balance().GetPowerCardDisenchantSparkCount(rarity, level);
}

// Only the first five flat stats have an increment. The others, percent stats included, warn and
// get a default range.
RangeValue PowerCardFactory::GetIncrementRange(POWER_CARD_RARITY rarity, int cardLevel, CARD_STAT_TYPE type) {
    const CardIncrementData& increments = TableEntry(Balance().m_cardIncrements, rarity, cardLevel);
    switch (type) {
        case CARD_STAT_TYPE::HP: return increments.HPIncrement;
        case CARD_STAT_TYPE::ENERGY: return increments.EnergyIncrement;
        case CARD_STAT_TYPE::BASE_DAMAGE: return increments.AttackIncrement;
        case CARD_STAT_TYPE::WEAPON_DAMAGE: return increments.WeaponIncrement;
        case CARD_STAT_TYPE::ARROW_DAMAGE: return increments.ArrowIncrement;
        default: spdlog::warn("{} shouldn't be able to upgrade!", EnumName(type)); return {};
    }
}

}  // namespace mv
