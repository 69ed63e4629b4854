/*
 * Handles the health, attack, hits and status effects of a tile that can fight. A hit changes the
 * health at once, while its label, number and effects follow after a delay. Effects and ice come
 * from the shared EffectManager and are parented to the unit while it uses them, so Reset has to
 * let go of them before the unit is used again.
 */
#include "units/TileUnit.h"

#include "account/session/GameSession.h"
#include "foundation/AudioManager.h"
#include "foundation/GameUtils.h"
#include "game/effects/EffectManager.h"

namespace mv {
namespace {

constexpr Color HURT_COLOR{1, 0, 0, 1};
constexpr Color HEAL_COLOR{0, 1, 0, 1};
constexpr float FREEZE_SECONDS = 0.3f;
constexpr float THAW_SECONDS = 0.2f;
constexpr int ICE_ABOVE_UNIT = 3;

}  // namespace

TileUnit::TileUnit(TILE_TYPE type) : Tile(type) { m_hp.m_negative = true; }

void TileUnit::SetStat(int hp, int damage) {
    m_hp.Set(hp);
    UpdateHPLabel(false);
    SetDamage(damage);
}

void TileUnit::SetDamage(int damage) {
    m_damage = damage;
    UpdateAttackLabel();
}

void TileUnit::SetHealth(int hp) {
    m_hp.SetMin(hp);
    UpdateHPLabel(false);
}

void TileUnit::Heal(int value, bool /*animated*/) {
    ShowAmount("+", value, HEAL_COLOR);
    m_hp.Add(value);
    UpdateHPLabel(true);
}

// Returns whether the hit landed. DIRECT damage lands whatever IsHit says; a hit that does not
// land takes 0 but still plays its effect.
bool TileUnit::TakeDamage(int damage, TileUnit* attacker, DAMAGE_TYPE type, DAMAGE_EFFECT_TYPE eftType,
                          float hitDelay) {
    const bool lands = IsHit() || type == DAMAGE_TYPE::DIRECT;
    int taken = 0;
    if (lands) {
        taken = m_isFrozen ? GameUtils::GetFrozenDamage(damage) : damage;
        if (type == DAMAGE_TYPE::MELEE && attacker && attacker->TileType() == TILE_TYPE::ALIEN) {
            // Records the damage after the frozen adjustment, and only for an alien's melee hit.
            GameSession::Instance().SetTopMeleeDamage(taken);
        }
        m_hp.Substract(taken);
    }
    // Only the display waits. Code that reads the health after this call already finds it lowered,
    // though the label may still show the old value.
    After(hitDelay, [this, eftType, taken] { ShowHit(eftType, taken); });
    return lands;
}

void TileUnit::ShowHit(DAMAGE_EFFECT_TYPE eftType, int damage) {
    PlayTakeDamageAnimation(eftType, /*shake=*/true);
    // A hit that took nothing still shakes and flashes the unit, but shows no number.
    if (damage <= 0) return;
    ShowAmount("-", damage, HURT_COLOR);
    UpdateHPLabel(true);
}

void TileUnit::PlayTakeDamageAnimation(DAMAGE_EFFECT_TYPE type, bool shake) {
    switch (type) {
        case DAMAGE_EFFECT_TYPE::NONE: break;
        case DAMAGE_EFFECT_TYPE::MELEE: ShowEffect(FX::MELEE_HIT); break;
        case DAMAGE_EFFECT_TYPE::WEAPON: ShowEffect(FX::ROBOT_HIT_BY_WEAPON); break;
        case DAMAGE_EFFECT_TYPE::ELECTRIC: AttachHitFX(FX::ELECTRIC_HIT); break;
        case DAMAGE_EFFECT_TYPE::BURN:
            AttachHitFX(FX::FIRE_BURN);
            PlaySound(Audio::TILE_FIRE);
            break;
    }
    if (shake) {
        // The running shake is finished before the next begins, so that quick hits do not have two
        // of them moving the sprite at once. The flash below follows the same rule.
        m_hitSequence.Complete();
        m_hitSequence = EffectManager::ShakeUnitSprite(*this);
    }
    m_hitTweener.Complete();
    m_hitTweener = EffectManager::FlashToColor(*this, HURT_COLOR);
}

bool TileUnit::AddStatusEffect(const StatusEffect& effect, bool stackable) {
    if (!stackable) RemoveStatusEffect(effect.m_type);
    // A type that SetStatus does not handle is refused and never enters the list.
    if (!SetStatus(effect, true)) return false;
    m_statusEffectList.push_back(effect);
    return true;
}

bool TileUnit::SetStatus(const StatusEffect& effect, bool isOn) {
    switch (effect.m_type) {
        case STATUS_EFFECT_TYPE::POISON: SetIsPoisoned(isOn); return true;
        case STATUS_EFFECT_TYPE::FREEZE: SetIsFrozen(isOn); return true;
        case STATUS_EFFECT_TYPE::DAMAGE_MODIFIER:
            // Modifiers add up, and each is undone by its own value: +5 and +3 make 8, and ending
            // the first leaves 3. Switching one off therefore needs the same value that switched
            // it on.
            m_damageModifier += isOn ? effect.m_value : -effect.m_value;
            UpdateAttackLabel();
            return true;
        default: return false;
    }
}

void TileUnit::SetIsFrozen(bool value) {
    m_isFrozen = value;
    auto& effects = EffectManager::Instance();
    // Any ice already there fades out, even when the unit is being frozen again, so a second
    // freeze gets a new sprite and not two that stay.
    if (m_frozenSprite) effects.FadeOutSprite(*m_frozenSprite, /*destroy=*/true, 0, THAW_SECONDS);
    // Forgotten at once, so that SetSortingLayer no longer touches ice that is fading away.
    m_frozenSprite = {};
    if (!value) return;

    m_frozenSprite = effects.GetFrozen(IsLarge());
    Carry(*m_frozenSprite);
    effects.FadeInSprite(*m_frozenSprite, /*destroy=*/false, 0, FREEZE_SECONDS);
    // The order has not changed, but the new ice still needs its place above the unit: with the
    // unit at 10, it goes to 13.
    SetSortingLayer(SortingOrder());
}

void TileUnit::SetSortingLayer(int order) {
    Tile::SetSortingLayer(order);
    if (m_frozenSprite) m_frozenSprite->SetOrder(order + ICE_ABOVE_UNIT);
}

void TileUnit::Reset() {
    Tile::Reset();
    m_hitSequence.Complete();
    // The flash is cut off where it stands, which can leave the sprite tinted, so the colour is
    // set back to white next.
    m_hitTweener.Kill();
    SetColor(Color::White());
    m_hp.Reset();
    SetIsFrozen(false);
    SetIsPoisoned(false);
    m_damageModifier = 0;
    UpdateHPLabel(false);
    UpdateAttackLabel();
    // The member is emptied first and the loop runs over the old list. Effects that now belong to
    // something else are left alone.
    for (const auto& particles : std::exchange(m_attachedParticleList, {})) {
        if (IsCarrying(particles)) particles->SetActive(false);
    }
}

void TileUnit::ShowAmount(const std::string& sign, int amount, Color color) const {
    EffectManager::Instance().ShowDamageLabel(Position(), sign, amount, color);
}

void TileUnit::Carry(Node& node) {
    node.SetParent(*this);
    node.SetPosition({0, 0});
}

// The effect pool hands a finished effect out again, so one that this unit remembers may be elsewhere by now.
bool TileUnit::IsCarrying(const Handle<Particles>& particles) const { return particles && particles->Parent() == this; }

Particles* TileUnit::AttachFX(FX fx) {
    Particles* particles = EffectManager::Instance().GetFXObject(fx);
    if (particles) Carry(*particles);
    return particles;
}

void TileUnit::ReleaseFX(Handle<Particles>& particles) {
    if (IsCarrying(particles)) {
        // An effect starts over when it becomes active, as it would on leaving a pooled unit.
        particles->SetActive(IsActiveInHierarchy());
        // Keeps its place in the world, so the effect ends where it was seen and does not follow
        // the unit.
        particles->SetParent(EffectManager::Instance().TileRoot(), /*keepWorldPosition=*/true);
        particles->Stop();
    }
    // Cleared even if the effect has gone elsewhere, so the caller's handle is empty afterwards in
    // either case.
    particles = {};
}

void TileUnit::AttachHitFX(FX fx) {
    const Handle<Particles> particles = AttachFX(fx);
    // The pool may return an effect that is already listed; removing it first keeps it from being
    // listed twice.
    std::erase(m_attachedParticleList, particles);
    m_attachedParticleList.push_back(particles);
}

}  // namespace mv
