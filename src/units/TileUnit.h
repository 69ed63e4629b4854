// A tile with hit points and an attack: what the alien and the robots share.
#pragma once

#include <vector>

#include "board/tiles/Tile.h"
#include "data/enums/Fx.h"
#include "data/enums/UnitEnums.h"
#include "engine/tween/Tween.h"
#include "foundation/MinMax.h"
#include "units/Damage.h"
#include "units/StatusEffect.h"

namespace mv {

class Particles;

class TileUnit : public Tile {
public:
    int BaseDamage() const { return m_damage; }
    virtual int Damage() const { return m_damage + m_damageModifier; }
    // The current value goes below 0 on an overkill.
    const MinMax& HP() const { return m_hp; }
    int Health() const { return m_hp.GetMin(false); }
    int MaxHealth() const { return m_hp.m_max; }
    bool IsFrozen() const { return m_isFrozen; }
    bool IsPoisoned() const { return m_isPoisoned; }
    virtual bool IsDied() const { return m_hp.IsZero(); }
    // Whether hits other than DIRECT ones land.
    virtual bool IsHit() const = 0;

    void SetStat(int hp, int damage);
    void SetDamage(int damage);
    // Sets the current hit points without any feedback or events.
    void SetHealth(int hp);
    virtual void Heal(int value, bool animated);
    // Hit points change at once; `hitDelay` only holds back what is shown. Answers whether the hit landed.
    virtual bool TakeDamage(int damage, TileUnit* attacker, DAMAGE_TYPE type, DAMAGE_EFFECT_TYPE eftType,
                            float hitDelay = 0);
    virtual void UpdateHPLabel(bool animated) = 0;
    virtual void UpdateAttackLabel() = 0;
    // While it is taken off, a robot's bar stays still as the robot shakes. The alien carries none.
    virtual void SetHPBarParent(bool /*removeParent*/) {}

    bool AddStatusEffect(const StatusEffect& effect, bool stackable) final;
    bool ResetStatusEffect(const StatusEffect& effect) final { return SetStatus(effect, false); }
    void Reset() override;
    void SetSortingLayer(int order) override;

protected:
    explicit TileUnit(TILE_TYPE type);

    virtual void PlayTakeDamageAnimation(DAMAGE_EFFECT_TYPE type, bool shake);
    // Does or undoes what a status brings. Answers false for a kind that the unit does not take.
    virtual bool SetStatus(const StatusEffect& effect, bool isOn);
    virtual void SetIsPoisoned(bool value) = 0;
    virtual void SetIsFrozen(bool value);

    bool IsLarge() const { return SizeX() > 1; }
    void ShowAmount(const std::string& sign, int amount, Color color) const;
    // Makes the node a child, at the unit's centre.
    void Carry(Node& node);
    // Lasting effects that travel with the unit.
    Particles* AttachFX(FX fx);
    void ReleaseFX(Handle<Particles>& particles);

    std::string m_spriteName;
    MinMax m_hp;
    int m_damage = 0;
    int m_damageModifier = 0;
    bool m_isFrozen = false;
    bool m_isPoisoned = false;
    Handle<Particles> m_poisonParticle;
    Tween m_hitTweener;

private:
    void ShowHit(DAMAGE_EFFECT_TYPE eftType, int damage);
    void AttachHitFX(FX fx);
    bool IsCarrying(const Handle<Particles>& particles) const;

    Handle<Sprite> m_frozenSprite;
    Tween m_hitSequence;
    std::vector<Handle<Particles>> m_attachedParticleList;
};

}  // namespace mv
