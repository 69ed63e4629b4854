// The alien's stats and rates, and the bonuses and card passives that raise them.
#include <spdlog/spdlog.h>

#include "account/session/UserPlayer.h"
#include "data/cards/CardPassiveData.h"
#include "data/cards/PowerCardData.h"
#include "data/units/AlienData.h"
#include "foundation/GameUtils.h"
#include "units/alien/Alien.h"
#include "units/alien/AlienStatPanel.h"
#include "units/monsters/TileMonster.h"

namespace mv {
namespace {

constexpr Color BONUS_COLOR{1, 235 / 255.f, 4 / 255.f, 1};

// The cast gives null for a null target and for a unit that is not a monster, so both get the
// plain rate. With a rate of 10 and a boss rate of 5, a boss meets 15 and everything else 10.
int RateAgainst(const TileUnit* target, int rate, int bossRate) {
    const auto* monster = dynamic_cast<const TileMonster*>(target);
    return monster && monster->IsBoss() ? rate + bossRate : rate;
}

// Percentages are of the profile's stats, so that a repeated passive adds the same every time.
int AmountOf(const CardPassive& passive) {
    if (passive.m_passiveType == CARD_PASSIVE_TYPE::BUFF_ALIEN_STAT) {
        // With a profile stat of 20, a 50 percent passive adds 10 each time: 30, then 40, where a
        // percentage of the raised stat would give 45.
        const int profileStat = UserPlayer::Instance().UnitStat()[passive.m_statType];
        return passive.m_isPercentage ? GameUtils::GetStatPercentage(profileStat, passive.m_passiveValue)
                                      : passive.m_passiveValue;
    }
    // For dodge and armour the value is added to the rate as it stands, so 10 raises a rate of 5
    // to 15. A value not marked as a percentage is logged and adds nothing.
    if (passive.m_isPercentage) return passive.m_passiveValue;
    spdlog::warn("{} only works on percentage basis",
                 passive.m_passiveType == CARD_PASSIVE_TYPE::DODGE ? "Dodge rate" : "Reduce incoming damage");
    return 0;
}

void LogRate(const char* change, const CardPassive& passive, int rate) {
    if (passive.m_passiveType == CARD_PASSIVE_TYPE::BUFF_ALIEN_STAT) return;
    spdlog::info("{} {}: {}", change, passive.m_passiveType == CARD_PASSIVE_TYPE::DODGE ? "DODGE" : "ARMOR", rate);
}

}  // namespace

void Alien::SetStatPanel(AlienStatPanel& panel) { m_statPanel = panel; }

// The player's bonuses are copied into the existing object, not swapped for a new one, so clones
// that already share it see the new rates too.
void Alien::InitAlienStat() {
    const UserPlayer& player = UserPlayer::Instance();
    const PlayerUnitStat& stat = player.UnitStat();
    m_arrowDamage = stat.m_arrowDamage;
    m_weaponDamage = stat.m_weaponDamage;
    m_mana.Set(stat.m_mana);
    *m_bonusStat = player.BonusStat();
    SetStat(stat.m_hp, stat.m_baseDamage);
    UpdateManaLabel(false);
    if (m_statPanel) m_statPanel->ShowPickupValues(stat.m_hpPotionValue, stat.m_manaPotionValue);
}

// The rates are shared, so a dodge or armour passive on either alien counts for both. The base
// damage is a copy taken now, with whatever a worn power or passives have added to it; later
// changes do not follow.
void Alien::InitCloneAlienStat(const Alien& alien) {
    m_bonusStat = alien.m_bonusStat;
    SetDamage(alien.BaseDamage());
}

// Appends to m_passiveList without clearing it, so a second call would list the passives twice.
Alien::LowIndicators Alien::InitAlienCardPassives() {
    LowIndicators needed;
    for (const PowerCardPtr& card : UserPlayer::Instance().EquippedPowers()) {
        // A slot may be empty, and a card may bring no passive; both are skipped.
        const auto passive = card ? card->InitCardPassive() : nullptr;
        if (!passive) continue;
        if (const auto* condition = passive->m_condition.As<ConditionStat>()) {
            // One card that needs the mark is enough, and later cards cannot take it back.
            needed.hp = needed.hp || condition->IsConditionRequireLowIndicator(UNIT_STAT_TYPE::HP);
            needed.mana = needed.mana || condition->IsConditionRequireLowIndicator(UNIT_STAT_TYPE::MANA);
        }
        m_passiveList.push_back(passive);
    }
    return needed;
}

int Alien::GetCriticalRate(const TileUnit* target) const {
    return RateAgainst(target, m_bonusStat->CriticalRate, m_bonusStat->BossCriticalRate);
}

int Alien::GetDodgeRate(const TileUnit* target) const {
    return RateAgainst(target, m_bonusStat->DodgeRate, m_bonusStat->BossDodgeRate);
}

int Alien::GetArmorRate(const TileUnit* target) const {
    return RateAgainst(target, m_bonusStat->ArmorRate, m_bonusStat->BossArmorRate);
}

int Alien::GetExtraCoinRate(const TileUnit* target) const {
    return RateAgainst(target, m_bonusStat->CoinRate, m_bonusStat->BossCoinRate);
}

int Alien::GetRobotSkillFailRate(const TileUnit* target) const {
    return RateAgainst(target, m_bonusStat->RobotSkillFailRate, m_bonusStat->BossRobotSkillFailRate);
}

// Returns the extra damage alone, not the total: 20 damage with a rate of 10 and a boss rate of 15
// gives 5 against a boss.
int Alien::GetBonusWeaponDamage(int damage, const TileUnit* target) const {
    return GameUtils::GetStatPercentage(
        damage, RateAgainst(target, m_bonusStat->WeaponDamageRate, m_bonusStat->BossWeaponDamageRate));
}

int Alien::GetBonusMeleeDamage(int damage, const TileUnit* target) const {
    return GameUtils::GetStatPercentage(
        damage, RateAgainst(target, m_bonusStat->MeleeDamageRate, m_bonusStat->BossMeleeDamageRate));
}

void Alien::GainBonusDamage(int bonus, bool animated) {
    m_bonusDamage += bonus;
    // A bonus given without animation raises the damage but is left out of BonusCount.
    if (!animated) return;
    ShowAmount("+", bonus, BONUS_COLOR);
    ++m_bonusCount;
}

void Alien::SetBonusWeaponDamage(int bonus) {
    m_bonusWeaponDamage = bonus;
    UpdateAttackLabel();
}

void Alien::ResetDamage() {
    m_bonusCount = 0;
    m_bonusDamage = 0;
    SetBonusWeaponDamage(0);
    // The member list is emptied before the loop starts. A passive added several times has one
    // entry for each, so each addition is undone; one that was already removed elsewhere is merely
    // logged.
    for (CardPassive* passive : std::exchange(m_tempPassiveList, {})) RemoveActiveCardPassive(*passive);
}

// The caller gets its own list, which stays valid if m_passiveList changes, but the passives in it
// are the same objects.
Alien::PassiveList Alien::FindCardPassives(CARD_PASSIVE_TYPE type) const {
    PassiveList found = m_passiveList;
    std::erase_if(found, [type](const auto& passive) { return passive->m_passiveType != type; });
    return found;
}

bool Alien::IsActiveCardPassiveExist(const CardPassive& passive) const {
    // Compared by address: two passives with equal contents count as different.
    return std::ranges::find(m_activePassiveList, &passive) != m_activePassiveList.end();
}

bool Alien::IsStatBuffByCardPassive(UNIT_STAT_TYPE stat) const {
    return std::ranges::any_of(m_activePassiveList, [stat](const CardPassive* passive) {
        return passive->m_passiveType == CARD_PASSIVE_TYPE::BUFF_ALIEN_STAT && passive->m_statType == stat;
    });
}

// Adding and removing both go through this pointer, so they change the same number. ArmorRate and
// DodgeRate lie in the object shared with clones. A null answer means no number changes, yet the
// passive is still listed as active.
int* Alien::StatRaisedBy(const CardPassive& passive) {
    if (passive.m_passiveType == CARD_PASSIVE_TYPE::REDUCE_INCOMING_DAMAGE) return &m_bonusStat->ArmorRate;
    if (passive.m_passiveType == CARD_PASSIVE_TYPE::DODGE) return &m_bonusStat->DodgeRate;
    if (passive.m_passiveType != CARD_PASSIVE_TYPE::BUFF_ALIEN_STAT) {
        spdlog::warn("Active passive doesn't implemented yet");
        return nullptr;
    }
    switch (passive.m_statType) {
        case UNIT_STAT_TYPE::MELEE_DAMAGE: return &m_damage;
        case UNIT_STAT_TYPE::WEAPON_DAMAGE: return &m_weaponDamage;
        case UNIT_STAT_TYPE::ARROW_DAMAGE: return &m_arrowDamage;
        default: spdlog::warn("Active passive BUFF ALIEN STAT doesn't implemented yet"); return nullptr;
    }
}

// The lists keep bare pointers, so a passive has to outlive its stay in them. A repeatable passive
// is entered again on each call and needs as many removals.
void Alien::AddActiveCardPassive(CardPassive& passive, bool isTemporary) {
    if (IsActiveCardPassiveExist(passive) && !passive.IsRepeatable()) {
        spdlog::info("Passive existed in Alien Current Active Passive List");
        return;
    }
    if (int* stat = StatRaisedBy(passive)) {
        // The amount is stored on the passive for RemoveActiveCardPassive to take off. One stored
        // value serves all repeats as long as AmountOf gives the same result, which is why it
        // reads the profile and not the raised stat.
        passive.SetAddedValue(AmountOf(passive));
        *stat += passive.GetAddedValue();
        LogRate("ADD", passive, *stat);
    }
    if (isTemporary) m_tempPassiveList.push_back(&passive);
    m_activePassiveList.push_back(&passive);
    UpdateAttackLabel();
}

void Alien::RemoveActiveCardPassive(CardPassive& passive) {
    const auto active = std::ranges::find(m_activePassiveList, &passive);
    if (active == m_activePassiveList.end()) {
        spdlog::info("Passive doesn't exist in Alien Current Active Passive List");
        return;
    }
    if (int* stat = StatRaisedBy(passive)) {
        *stat -= passive.GetAddedValue();
        LogRate("REDUCE", passive, *stat);
    }
    // Takes out a single entry, so other repeats stay active. It has to precede the label update,
    // which looks through this list to decide whether a stat is still green.
    m_activePassiveList.erase(active);
    UpdateAttackLabel();
}

void Alien::UpdateAttackLabel() {
    if (!m_statPanel) return;
    // The damage shown includes a worn power's share and active passives, with the status modifier
    // beside it. Bonus damage gained in the move is not part of either number.
    m_statPanel->ShowMeleeDamage(m_damage, m_damageModifier, IsStatBuffByCardPassive(UNIT_STAT_TYPE::MELEE_DAMAGE));
    m_statPanel->ShowWeaponDamage(m_weaponDamage + m_bonusWeaponDamage,
                                  m_bonusWeaponDamage > 0 || IsStatBuffByCardPassive(UNIT_STAT_TYPE::WEAPON_DAMAGE));
    m_statPanel->ShowArrowDamage(m_arrowDamage, IsStatBuffByCardPassive(UNIT_STAT_TYPE::ARROW_DAMAGE));
}

void Alien::UpdateHPLabel(bool animated) {
    if (m_statPanel) m_statPanel->ShowHP(m_hp, animated);
}

void Alien::UpdateManaLabel(bool animated) {
    if (m_statPanel) m_statPanel->ShowMana(m_mana, animated);
}

}  // namespace mv
