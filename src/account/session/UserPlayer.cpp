/*
 * Works out the player's combat stats from the alien's base stats, its passive and a page of three
 * cards. ComputeActiveStat does the sum for the active set, which is the comparison page while one
 * is given and the equipped page otherwise, and the passive's rates land in the bonus field that
 * belongs to that set. UpdatePlayerStat stores the result for the equipped page;
 * CreateNewPlayerStat returns the one for the comparison page and leaves the stored stats alone. A
 * change of alien or cards shows in the stored stats only after UpdatePlayerStat has run.
 */
#include "account/session/UserPlayer.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "backend/ParseManager.h"
#include "data/cards/CardBalanceData.h"
#include "data/cards/CardPassiveData.h"
#include "data/cards/CardSet.h"
#include "data/cards/PowerCardData.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"

namespace mv {

namespace {

using Rates = AlienPassiveBonusStat;

// Ties a passive type to the two fields it can set, as pointers to members: `boss` against bosses,
// `plain` against other monsters. A further passive of this kind needs only a row in the table
// below.
struct RatePassive {
    ALIEN_PASSIVE_TYPE type;
    int Rates::*plain;
    int Rates::*boss;
};

constexpr RatePassive RATE_PASSIVES[] = {
    {ALIEN_PASSIVE_TYPE::ALIEN_DODGE, &Rates::DodgeRate, &Rates::BossDodgeRate},
    {ALIEN_PASSIVE_TYPE::ALIEN_CRITICAL, &Rates::CriticalRate, &Rates::BossCriticalRate},
    {ALIEN_PASSIVE_TYPE::REDUCE_DAMAGE, &Rates::ArmorRate, &Rates::BossArmorRate},
    {ALIEN_PASSIVE_TYPE::BONUS_MELEE_DAMAGE, &Rates::MeleeDamageRate, &Rates::BossMeleeDamageRate},
    {ALIEN_PASSIVE_TYPE::ROBOT_SKILL_FAIL, &Rates::RobotSkillFailRate, &Rates::BossRobotSkillFailRate},
    {ALIEN_PASSIVE_TYPE::COIN_DROP, &Rates::CoinRate, &Rates::BossCoinRate},
    {ALIEN_PASSIVE_TYPE::BONUS_WEAPON_DAMAGE, &Rates::WeaponDamageRate, &Rates::BossWeaponDamageRate},
};

// Indexed by POWER_CARD_COLOR.
constexpr std::array STAT_OF_COLOR{UNIT_STAT_TYPE::HP, UNIT_STAT_TYPE::MANA, UNIT_STAT_TYPE::ARROW_DAMAGE,
                                   UNIT_STAT_TYPE::MELEE_DAMAGE, UNIT_STAT_TYPE::WEAPON_DAMAGE};

// Assigns and doesn't add, so of two passives with the same type and target the later one wins. A
// dodge value of 10 aimed at bosses sets BossDodgeRate alone; with m_targetAll it sets DodgeRate
// too. A type without a row changes nothing.
void ApplyRate(const AlienPassiveValue& passive, Rates& rates) {
    const auto* rate = std::ranges::find(RATE_PASSIVES, passive.m_passiveType, &RatePassive::type);
    if (rate == std::end(RATE_PASSIVES)) return;
    const bool aimsAtBosses = passive.m_targetType == MONSTER_TYPE::BOSS;
    if (passive.m_targetAll || !aimsAtBosses) rates.*rate->plain = passive.GetValue();
    if (passive.m_targetAll || aimsAtBosses) rates.*rate->boss = passive.GetValue();
}

// Gives 0 for a card without this passive, and also for a percentage, which is only logged.
int ManaReductionForAll(PowerCardData& card) {
    const auto passive = card.GetCardPassive();
    if (!passive || passive->m_passiveType != CARD_PASSIVE_TYPE::REDUCE_MANA_ALL) return 0;
    if (!passive->m_isPercentage) return passive->GetPassiveValue();
    spdlog::warn("REDUCE MANA by PERCENTAGE IS NOT IMPLEMENTED YET");
    return 0;
}

}  // namespace

void UserPlayer::Reset() {
    m_alienData = {};
    m_equippedPowers = {};
    m_unitStat = {};
    m_bonusStat.Reset();
    SetComparisonData(std::nullopt);
}

// Without `update`, UnitStat keeps the numbers of the previous alien until the next
// UpdatePlayerStat. A caller that goes on to SetEquippedPowers can leave it out, since that
// computes the stats anyway.
void UserPlayer::SetAlienData(AlienData alien, bool update) {
    m_alienData = std::move(alien);
    if (update) UpdatePlayerStat();
    // Logs from the member, because `alien` has been moved from by now.
    spdlog::info("Setting Alien Data: {}", m_alienData.m_alienId);
}

void UserPlayer::SetEquippedPowers(const PowerPage& powers) {
    m_equippedPowers = powers;
    // The passives must be prepared before UpdateTotalManaReduction reads them.
    for (const PowerCardPtr& card : m_equippedPowers) {
        if (card) card->InitCardPassive();
    }
    UpdateTotalManaReduction();
    UpdatePlayerStat();
}

void UserPlayer::SetEquippedPower(PowerCardPtr power, int index) {
    // `at` throws for an index outside 0 to 2, so the record is not written then.
    m_equippedPowers.at(index) = std::move(power);
    ParseManager::Instance().SetEquippedPowers(m_equippedPowers);
}

// Takes two passes, since the total must be complete before any card receives it. Passives of 1
// and 2 give 3 to every equipped card, including the two that carry them.
void UserPlayer::UpdateTotalManaReduction() {
    int total = 0;
    for (const PowerCardPtr& card : m_equippedPowers) {
        if (card) total += ManaReductionForAll(*card);
    }
    for (const PowerCardPtr& card : m_equippedPowers) {
        if (card) card->SetManaReduction(total);
    }
}

// Sets the comparison page aside so that the equipped page is the active set during the
// computation. It is moved by hand because SetComparisonData would also clear the comparison's
// rates.
void UserPlayer::UpdatePlayerStat() {
    auto comparison = std::exchange(m_comparisonPowers, std::nullopt);
    m_unitStat = ComputeActiveStat();
    m_comparisonPowers = std::move(comparison);
}

bool UserPlayer::IsCardEquipped(const PowerCardData& card) const {
    return std::ranges::any_of(m_equippedPowers, [&](const PowerCardPtr& slot) { return slot.get() == &card; });
}

// A full inventory is still within the limit: with a cap of 50, 50 cards give false and 51 give
// true.
bool UserPlayer::IsInventoryExceedsLimit() const {
    return ParseManager::Instance().GetTotalCards() > ParseManager::Instance().GetInventoryCap();
}

void UserPlayer::SetComparisonData(std::optional<PowerPage> powers) {
    m_comparisonPowers = std::move(powers);
    // The old rates belong to the previous comparison page; CreateNewPlayerStat fills them anew.
    m_compareBonusStat.Reset();
}

// Also sets the comparison's bonus rates on the way. Without a comparison page it answers the bare
// base stats, with neither cards nor passive.
PlayerUnitStat UserPlayer::CreateNewPlayerStat() {
    if (m_comparisonPowers) return ComputeActiveStat();
    spdlog::info("Comparison Powers is NULL");
    return BaseUnitStat();
}

// Flat values are summed first and the percentages applied once at the end: a base of 100 with
// cards adding 20 and 30 has the percentages work on 150, not on 100.
PlayerUnitStat UserPlayer::ComputeActiveStat() {
    PlayerUnitStat stat = BaseUnitStat();
    // First, since a passive may raise the same-colour bonus.
    PlayerUnitStat percent = UpdateAlienPassive();
    percent.Add(GetEquippedCardsBonus());
    for (const PowerCardPtr& card : ActiveSet()) {
        if (!card) continue;
        stat.Add(PlayerUnitStat::CreatePlayerUnitStatFromPowerCardData(*card));
        percent.Add(PlayerUnitStat::CreatePlayerUnitStatPercentFromPowerCardData(*card));
    }
    stat.ApplyPercentage(percent);
    return stat;
}

PlayerUnitStat UserPlayer::UpdateAlienPassive() {
    Rates& rates = ActiveBonusStat();
    // Cleared before the condition is checked, so that a passive which no longer holds leaves no
    // rates behind.
    rates.Reset();
    PlayerUnitStat percent;
    if (!IsAlienPassiveConditionFulfilled()) return percent;
    for (const AlienPassiveValue& passive : m_alienData.m_alienPassive.GetAlienPassiveValues()) {
        switch (passive.m_passiveType) {
            case ALIEN_PASSIVE_TYPE::ALIEN_STAT:
                // Stat passives add up, unlike the rates. The check comes first because the type
                // serves as an index.
                if (IsRealValue(passive.m_statType)) percent[passive.m_statType] += passive.GetValue();
                break;
            case ALIEN_PASSIVE_TYPE::SAME_COLOR_CARD_BONUS: rates.SameColorCardBonus = passive.GetValue(); break;
            case ALIEN_PASSIVE_TYPE::STAMINA: spdlog::warn("STAMINA ALIEN PASSIVE not implemented yet!"); break;
            default: ApplyRate(passive, rates);
        }
    }
    return percent;
}

// Empty slots stay in the list as null, so positions match the page. The pointers don't own the
// cards and last only as long as the page keeps them.
std::vector<const PowerCardData*> UserPlayer::ActiveSlots() const {
    std::vector<const PowerCardData*> slots;
    for (const PowerCardPtr& card : ActiveSet()) slots.push_back(card.get());
    return slots;
}

POWER_CARD_COLOR UserPlayer::GetPowerCardsMatchingColor() const { return CardSet::GetMatchingColor(ActiveSlots()); }

POWER_CARD_RARITY UserPlayer::GetPowerCardsMatchingRarity() const { return CardSet::GetMatchingRarity(ActiveSlots()); }

bool UserPlayer::IsPowerCardsDifferentColor() const { return CardSet::HasDifferentColors(ActiveSlots()); }

bool UserPlayer::IsPowerCardsDifferentRarity() const { return CardSet::HasDifferentRarities(ActiveSlots()); }

bool UserPlayer::IsPowerCardsVoid() const { return CardSet::IsAllVoid(ActiveSlots()); }

// A passive without a condition holds whenever the alien has one; only when both the flag and the
// condition object are present is the condition asked.
bool UserPlayer::IsAlienPassiveConditionFulfilled() const {
    const AlienPassive& passive = m_alienData.m_alienPassive;
    if (!m_alienData.m_hasPassive) return false;
    return !passive.m_hasCondition || !passive.m_condition || passive.m_condition->IsConditionFulfilled();
}

// With a balance value of 10 and a passive that adds 5, the bonus is 15. The passive's part is
// current only after UpdateAlienPassive has run for the same set.
int UserPlayer::CalculateCardBonusValue(POWER_CARD_COLOR color) const {
    const Rates& rates = m_comparisonPowers ? m_compareBonusStat : m_bonusStat;
    return Global::CardBalanceData->GetCardBonusValue(color) + rates.SameColorCardBonus;
}

// Without a common colour, no stat is raised. Otherwise the colour picks the one stat that gets
// the bonus, by its place in STAT_OF_COLOR.
PlayerUnitStat UserPlayer::GetEquippedCardsBonus() const {
    PlayerUnitStat percent;
    const POWER_CARD_COLOR color = GetPowerCardsMatchingColor();
    if (IsRealValue(color)) percent[STAT_OF_COLOR[ToIndex(color)]] = CalculateCardBonusValue(color);
    return percent;
}

}  // namespace mv
