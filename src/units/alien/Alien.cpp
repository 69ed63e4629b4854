// The alien's life cycle, and what hits, healing and powers do to it.
#include "units/alien/Alien.h"

#include <spdlog/spdlog.h>

#include "account/session/GameSession.h"
#include "account/session/UserPlayer.h"
#include "data/GameData.h"
#include "data/powers/PowerAtt.h"
#include "data/units/AlienData.h"
#include "foundation/AudioManager.h"
#include "foundation/GameUtils.h"
#include "foundation/Global.h"
#include "game/effects/AlienEffects.h"
#include "game/effects/EffectManager.h"

namespace mv {
namespace {

constexpr Color MANA_COLOR{0, 1, 1, 1};
constexpr int HIT_SOUND_COUNT = 6;
// An absorbed hit still counts in the alien's next move.
constexpr int ABSORBED_DAMAGE_TURNS = 2;
// One result serves as both the share sent back and the share the alien still takes, so the two
// add up to the whole hit at 50 percent.
constexpr int REFLECTED_PERCENT = 50;

// NONE doubles as the answer for a status that brings no shell; SetStatus relies on that to pass
// such a status on to TileUnit.
POWER_SHELL_TYPE ShellOf(STATUS_EFFECT_TYPE status) {
    switch (status) {
        case STATUS_EFFECT_TYPE::INVINCIBLE: return POWER_SHELL_TYPE::INVINCIBLE;
        case STATUS_EFFECT_TYPE::ABSORB_DAMAGE: return POWER_SHELL_TYPE::ABSORB_DAMAGE;
        case STATUS_EFFECT_TYPE::REFLECT_DAMAGE: return POWER_SHELL_TYPE::REFLECT_DAMAGE;
        default: return POWER_SHELL_TYPE::NONE;
    }
}

}  // namespace

// The bonus object is created here because the rate getters dereference it without a check, even
// before InitAlienStat has filled it. The four child parts start hidden and are switched on when
// needed.
Alien::Alien()
    : TileUnit(TILE_TYPE::ALIEN),
      m_defaultSpriteName(UserPlayer::Instance().GetAlienData().m_spriteName),
      m_bonusStat(std::make_shared<AlienPassiveBonusStat>()) {
    m_spriteName = m_defaultSpriteName;
    SetSprite(m_spriteName);
    m_highlight = &Add<Sprite>("highlight_" + m_defaultSpriteName);
    m_trail = &Add<AlienTrailEffect>();
    m_alienSuit = &Add<AlienSuitEffect>();
    m_powerSelect = &Add<AlienPowerSelectEffect>();
    m_powerSelect->SetAlienName(m_defaultSpriteName);
    for (Node* part : std::initializer_list<Node*>{m_highlight, m_trail, m_alienSuit, m_powerSelect}) {
        part->SetActive(false);
    }
}

Alien::~Alien() = default;

void Alien::Revive() {
    m_mana.Reset();
    m_hp.Reset();
    ResetDamage();
    SetPowerSelectEffectVisible(false);
    ClearAlienPower(false);
    ClearStatusEffects();
    UpdateHPLabel(true);
    UpdateManaLabel(true);
    // PlayAlienDeadAnimation changes the shown frame but not m_spriteName, and ClearAlienPower
    // returns early when no power is worn, so the living frame has to be put back here.
    UpdateSprite();
}

void Alien::Reset() {
    TileUnit::Reset();
    ResetDamage();
    m_beingPushed = false;
    m_isClone = false;
    m_mana.Reset();
    SetPowerSelectEffectVisible(false);
    SetPowerShell(POWER_SHELL_TYPE::NONE);
    ClearAlienPower(false);
}

// Only MELEE and WEAPON attacks meet the suit, the dodge, the armour and the shell's reflecting or
// absorbing; other types go straight to TileUnit. A warded-off attack returns before the hit sound
// and the callbacks.
bool Alien::TakeDamage(int damage, TileUnit* attacker, DAMAGE_TYPE type, DAMAGE_EFFECT_TYPE eftType, float hitDelay) {
    if (type == DAMAGE_TYPE::MELEE || type == DAMAGE_TYPE::WEAPON) {
        if (WardOff(attacker)) return false;
        damage = Soften(damage, attacker);
    }
    PlaySound(AudioManager::GetAudioVariation(Audio::HIT_ALIEN_1, HIT_SOUND_COUNT));
    const bool landed = TileUnit::TakeDamage(damage, attacker, type, eftType, hitDelay);
    HPUpdatedCallback.Raise(Health(), false);
    if (IsDied()) AlienDiedCallback.Raise();
    return landed;
}

// A piece of the suit, or else a dodge, stops an attack altogether.
bool Alien::WardOff(const TileUnit* attacker) {
    // The suit is tried before the dodge, so one piece is spent per attack, however small the
    // attack is and without a dodge roll.
    if (m_powerSuitValue > 0) {
        --m_powerSuitValue;
        m_alienSuit->DestroyRandomSuit();
        PlayEffect(Audio::ROBOT_TITANIUM, FX::HIT_SHIELD);
        return true;
    }
    if (!GameUtils::IsDodgeSucceed(GetDodgeRate(attacker))) return false;
    EffectManager::Instance().ShowMissLabel(Position());
    return true;
}

// What is left of an attack after the armour and the shell.
int Alien::Soften(int damage, TileUnit* attacker) {
    // Armour comes first, so the shell works on the reduced hit. A hit of 10 against an armour
    // rate of 20 leaves 8; a reflecting shell then deals 4 to the attacker and 4 to the alien,
    // while an absorbing one lets all 8 through and also adds 8 as a damage modifier. The floor of
    // 0 keeps a rate above 100 from turning a hit into a gain.
    damage = std::max(damage - GameUtils::GetStatPercentage(damage, GetArmorRate(attacker)), 0);
    if (m_powerShell == POWER_SHELL_TYPE::REFLECT_DAMAGE) {
        damage = GameUtils::GetStatPercentage(damage, REFLECTED_PERCENT);
        // Sent as EFFECT, which skips Soften, so a reflected hit cannot bounce between two aliens
        // that both wear this shell.
        if (attacker) attacker->TakeDamage(damage, nullptr, DAMAGE_TYPE::EFFECT, DAMAGE_EFFECT_TYPE::MELEE);
    } else if (m_powerShell == POWER_SHELL_TYPE::ABSORB_DAMAGE) {
        AddStatusEffect({STATUS_EFFECT_TYPE::DAMAGE_MODIFIER, ABSORBED_DAMAGE_TURNS, damage}, /*stackable=*/true);
    }
    return damage;
}

void Alien::Heal(int value, bool animated) {
    TileUnit::Heal(value, animated);
    if (animated) ShowEffect(FX::ALIEN_HEALING);
    HPUpdatedCallback.Raise(Health(), true);
}

void Alien::ConsumeMana(int value) {
    m_mana.Substract(value);
    UpdateManaLabel(true);
    // The session flag is set before the callback is raised, so listeners already see it.
    if (m_mana.IsZero()) GameSession::Instance().SetIsManaDepleted(true);
    ManaUpdatedCallback.Raise(m_mana.m_min, false);
}

void Alien::HealMana(int value) {
    ShowAmount("+", value, MANA_COLOR);
    m_mana.Add(value);
    UpdateManaLabel(true);
    ManaUpdatedCallback.Raise(m_mana.m_min, true);
}

// Switching the suit on again refills the pieces to the configured number; it does not add to
// those left.
void Alien::SetPowerSuit(bool value) {
    m_alienSuit->SetActive(value);
    m_powerSuitValue = value ? Global::GameData->POWER_SUIT_VALUE : 0;
    if (value) m_alienSuit->InitSuitEffect();
    spdlog::info("Power Suit Left: {}", m_powerSuitValue);
}

bool Alien::SetStatus(const StatusEffect& effect, bool isOn) {
    const POWER_SHELL_TYPE shell = ShellOf(effect.m_type);
    if (shell == POWER_SHELL_TYPE::NONE) return TileUnit::SetStatus(effect, isOn);
    // One field holds the shell, so a new shell status replaces the rule of the one before it.
    SetPowerShell(isOn ? shell : POWER_SHELL_TYPE::NONE);
    return true;
}

bool Alien::HasAlienPower(ALIEN_POWER_TYPE type) const {
    return m_alienPower && m_alienPower->m_alienPowerType == type;
}

void Alien::SetAlienPower(const AlienPowerAtt* power) {
    // The old power's damage must come off before the new share is worked out. With a base of 5,
    // DOUBLE_DAMAGE records 5 and gives 10; putting it on again goes back to 5 first and ends at
    // 10, not 20.
    ClearAlienPower(false);
    if (!power) return;
    m_alienPower = power;
    m_powerDamage = HasAlienPower(ALIEN_POWER_TYPE::DOUBLE_DAMAGE) ? m_damage : 0;
    SetDamage(m_damage + m_powerDamage);
    ShowPowerForm();
}

void Alien::ClearAlienPower(bool animated) {
    if (!m_alienPower) return;
    // The recorded share is taken off instead of halving the damage. If a passive added 3 to a
    // doubled 5, the damage is 13, and removing 5 leaves the right 8.
    SetDamage(m_damage - m_powerDamage);
    // Must run before ShowPowerForm, because the fade builds the glow's name from m_spriteName,
    // which still names the power's form here.
    if (animated) FadeOutPowerForm();
    m_alienPower = nullptr;
    ShowPowerForm();
}

}  // namespace mv
