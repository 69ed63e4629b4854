// The player's unit: its stats, mana, defences, card passives and the power it wears for a turn. The Four Riders'
// clones are aliens too.
#pragma once

#include <memory>
#include <vector>

#include "data/enums/CardEnums.h"
#include "data/enums/PowerEnums.h"
#include "units/TileUnit.h"

namespace mv {

class AlienPowerSelectEffect;
class AlienStatPanel;
class AlienSuitEffect;
class AlienTrailEffect;
struct AlienPassiveBonusStat;
class AlienPowerAtt;
struct CardPassive;

class Alien : public TileUnit {
public:
    using PassiveList = std::vector<std::shared_ptr<CardPassive>>;

    // Which "running low" marks the equipped passives want on the HUD's bars.
    struct LowIndicators {
        bool hp = false;
        bool mana = false;
    };

    // The new current value, and whether it was a gain.
    Event<int, bool> ManaUpdatedCallback;
    Event<int, bool> HPUpdatedCallback;
    Event<> AlienDiedCallback;

    Alien();
    ~Alien() override;

    // Where its numbers are shown. Clones have no panel.
    void SetStatPanel(AlienStatPanel& panel);
    void InitAlienStat();
    LowIndicators InitAlienCardPassives();
    void InitCloneAlienStat(const Alien& alien);
    bool IsClone() const { return m_isClone; }
    void SetIsClone(bool value) { m_isClone = value; }
    void Revive();
    void Reset() override;

    int Damage() const override { return TileUnit::Damage() + m_bonusDamage; }
    int ArrowDamage() const { return m_arrowDamage; }
    int WeaponDamage() const { return m_weaponDamage; }
    int BonusWeaponDamage() const { return m_bonusWeaponDamage; }
    // Bonuses gained in this move.
    int BonusCount() const { return m_bonusCount; }
    void GainBonusDamage(int bonus, bool animated = true);
    void SetBonusWeaponDamage(int bonus);
    // Ends the move's bonuses and its temporary passives.
    void ResetDamage();

    // Percentages; a boss as the target adds the boss rate. The target may be null.
    const AlienPassiveBonusStat& BonusStat() const { return *m_bonusStat; }
    int GetCriticalRate(const TileUnit* target) const;
    int GetDodgeRate(const TileUnit* target) const;
    int GetArmorRate(const TileUnit* target) const;
    int GetExtraCoinRate(const TileUnit* target) const;
    int GetRobotSkillFailRate(const TileUnit* target) const;
    int GetBonusWeaponDamage(int damage, const TileUnit* target) const;
    int GetBonusMeleeDamage(int damage, const TileUnit* target) const;

    const PassiveList& CardPassiveList() const { return m_passiveList; }
    PassiveList FindCardPassives(CARD_PASSIVE_TYPE type) const;
    bool IsActiveCardPassiveExist(const CardPassive& passive) const;
    void AddActiveCardPassive(CardPassive& passive, bool isTemporary);
    void RemoveActiveCardPassive(CardPassive& passive);
    bool IsStatBuffByCardPassive(UNIT_STAT_TYPE stat) const;

    bool IsHit() const override { return m_powerShell != POWER_SHELL_TYPE::INVINCIBLE; }
    bool TakeDamage(int damage, TileUnit* attacker, DAMAGE_TYPE type, DAMAGE_EFFECT_TYPE eftType,
                    float hitDelay = 0) override;
    void Heal(int value, bool animated) override;
    const MinMax& Mana() const { return m_mana; }
    bool IsManaEnough(int manaCost) const { return m_mana.m_min >= manaCost; }
    void ConsumeMana(int value);
    void HealMana(int value);

    int PowerSuitValue() const { return m_powerSuitValue; }
    void SetPowerSuit(bool value);
    POWER_SHELL_TYPE PowerShell() const { return m_powerShell; }

    // Null while no power is worn.
    const AlienPowerAtt* AlienPower() const { return m_alienPower; }
    bool HasAlienPower(ALIEN_POWER_TYPE type) const;
    bool IsInvisible() const { return HasAlienPower(ALIEN_POWER_TYPE::GHOST); }
    void SetAlienPower(const AlienPowerAtt* power);
    void ClearAlienPower(bool animated);

    void UpdateSprite() override;
    void SetSpriteFacing(DIRECTION facing) override;
    void SetSortingLayer(int order) override;
    void SetMovingEffects(bool value) override;
    void SetIsBeingPushed(bool value);
    void EnterPortal() override { ClearAlienTrail(); }
    void ClearAlienTrail();
    void SetTrailVisible(bool visible);
    void SetHighlightVisible(bool visible);
    void SetPowerSelectEffectVisible(bool visible);
    void PlayAlienDeadAnimation();
    void UpdateHPLabel(bool animated) override;
    void UpdateManaLabel(bool animated);
    void UpdateAttackLabel() override;

protected:
    void PlayTakeDamageAnimation(DAMAGE_EFFECT_TYPE type, bool shake) override;
    bool SetStatus(const StatusEffect& effect, bool isOn) override;
    void SetIsPoisoned(bool value) override;

private:
    // The number that a passive raises while it is active; null for a kind that has none.
    int* StatRaisedBy(const CardPassive& passive);
    bool WardOff(const TileUnit* attacker);
    int Soften(int damage, TileUnit* attacker);
    void SetPowerShell(POWER_SHELL_TYPE type);
    void ShowPowerForm();
    void FadeOutPowerForm();

    Handle<AlienStatPanel> m_statPanel;
    Sprite* m_highlight = nullptr;
    AlienTrailEffect* m_trail = nullptr;
    AlienSuitEffect* m_alienSuit = nullptr;
    AlienPowerSelectEffect* m_powerSelect = nullptr;
    Handle<Sprite> m_shellSprite;
    Handle<Particles> m_alienParticle;
    Tween m_wobbleTweener;
    std::string m_defaultSpriteName;

    MinMax m_mana;
    int m_bonusCount = 0;
    int m_bonusDamage = 0;
    int m_weaponDamage = 0;
    int m_arrowDamage = 0;
    int m_bonusWeaponDamage = 0;
    // Shared with the clones.
    std::shared_ptr<AlienPassiveBonusStat> m_bonusStat;
    bool m_isClone = false;
    bool m_beingPushed = false;
    int m_powerSuitValue = 0;
    POWER_SHELL_TYPE m_powerShell = POWER_SHELL_TYPE::NONE;
    const AlienPowerAtt* m_alienPower = nullptr;
    // What the worn power added to the base damage, which card passives may change meanwhile.
    int m_powerDamage = 0;

    PassiveList m_passiveList;
    std::vector<CardPassive*> m_activePassiveList;
    std::vector<CardPassive*> m_tempPassiveList;
};

}  // namespace mv
