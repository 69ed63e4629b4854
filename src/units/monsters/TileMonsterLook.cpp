// How a robot looks: its frames, bar, badges and effects.
#include <array>

#include "data/powers/MonsterPower.h"
#include "foundation/AudioManager.h"
#include "foundation/Enum.h"
#include "foundation/GameUtils.h"
#include "game/effects/EffectManager.h"
#include "units/monsters/TileMonster.h"

namespace mv {
namespace {

// Chooses and places what the player sees of a robot: its picture, bar, badges, shock field, trail
// and hit effects. The picture follows from the robot's state, so a change of type, facing or
// invincibility stores the new value first and then calls UpdateSprite. Only robots with a shock
// field or a DASH or DRILL power have pictures by facing. The badges hang on a node of their own,
// which can be moved out of the robot for a while and is put back before the death effects.
struct BadgeLayout {
    float barWidth;
    float barY;
    // Serves both as the x of the first icon and as the step to the next.
    float iconSpacing;
    Vec2 attackPosition;
};
const BadgeLayout SMALL_BADGES{58, -38, 28, {39, -20}};
const BadgeLayout LARGE_BADGES{116, -79, 55, {78, -58}};

// By `DIRECTION`; left is the right frame, mirrored.
constexpr std::array FACING_SUFFIXES{"_up", "_right", "_down", "_right", ""};
constexpr Color POISON_TINT = Color::Rgb(0xf9b2ff);
constexpr float SHOCK_FIELD_INSET = 20;
constexpr float DASH_TRAIL_DISTANCE = 45;
constexpr int HIT_SOUND_COUNT = 3;
constexpr int EYES_ABOVE_ROBOT = 1;
constexpr int BLOCKERS_ABOVE_ROBOT = 2;
// Above the robot of the row below as well, whose head reaches the bar.
constexpr int BADGES_ABOVE_ROBOT = 15;

}  // namespace

void TileMonster::SetMonsterType(MONSTER_TYPE type) {
    m_monsterType = type;
    // Overwrites the flag for every type, so invincibility left from the piece's last robot ends
    // here.
    m_isInvincible = type == MONSTER_TYPE::SPAWNER;
    m_size = Vec2i(type == MONSTER_TYPE::BOSS || type == MONSTER_TYPE::SPAWNER ? 2 : 1);
    UpdateSprite();

    const BadgeLayout& layout = IsLarge() ? LARGE_BADGES : SMALL_BADGES;
    // Measured before either bar is resized, while both still have matching widths. With a rim of
    // 4, a small robot gets 58 and 54, and if the piece later becomes a boss the difference is
    // still 4, giving 116 and 112.
    const float rim = m_hpBarEmpty->Size().x - m_hpBar->Size().x;
    m_hpBarEmpty->SetWidth(layout.barWidth);
    m_hpBarEmpty->SetY(layout.barY);
    m_hpBar->SetWidth(layout.barWidth - rim);
    m_atkLabel->SetPosition(layout.attackPosition);
    // Icons run from one spacing on the positive side downwards: with three of them, 28, 0, -28 on
    // a small robot and 55, 0, -55 on a large one.
    float x = layout.iconSpacing;
    for (Sprite* icon : m_iconSprites) {
        icon->SetX(x);
        x -= layout.iconSpacing;
    }
}

bool TileMonster::TurnsWithFacing() const {
    return m_equipSprite || HasActivePower(ACTIVE_MONSTER_POWER_TYPE::DASH) ||
           HasActivePower(ACTIVE_MONSTER_POWER_TYPE::DRILL);
}

// The order of the tests is the priority: titanium hides the life core, which hides the facing. A
// spawner is invincible by type, so it is left out of the titanium case and keeps its own picture.
// A DASH robot facing LEFT gets the "_right" frame, which UpdateSprite mirrors.
std::string TileMonster::PictureName() const {
    if (m_isInvincible && IsSelectable()) return IsBoss() ? "robot_b_titanium_bold" : "robot_titanium_bold";
    if (m_isLifeCore) return "robot_lifecore";
    return TurnsWithFacing() ? m_spriteName + FACING_SUFFIXES.at(ToIndex(m_facing)) : m_spriteName;
}

void TileMonster::UpdateSprite() {
    SetSprite(PictureName());
    SetFlipX(TurnsWithFacing() && m_facing == DIRECTION::LEFT);
    m_hpBarEmpty->SetActive(IsSelectable() && !m_isLifeCore);
    m_atkLabel->SetActive(!m_isLifeCore);
    // The eyes are only put out here; lighting them is left to the power code.
    if (m_isLifeCore) m_redEyeSprite->SetActive(false);
}

void TileMonster::SetSpriteFacing(DIRECTION facing) {
    // Stored even for a robot that does not turn, since UpdateStillness saves and restores it.
    m_facing = facing;
    if (!TurnsWithFacing()) return;
    if (m_equipSprite) {
        PlaceShockField();
    } else if (facing != DIRECTION::TOTAL) {
        // The eye picture is set once, in AdoptPower, and has no version for each facing.
        m_redEyeSprite->SetActive(false);
    }
    UpdateSprite();
}

void TileMonster::PlaceShockField() {
    m_equipSprite->SetActive(m_facing != DIRECTION::TOTAL);
    const Vec2 ahead = GameUtils::GetMoveFromDirection(m_facing);
    // Half the picture less the inset: for a picture of 100 and a step of 1, the field sits 50 -
    // 20 = 30 ahead of the centre.
    m_equipSprite->SetPosition(ahead * (PictureSize() / 2.f - SHOCK_FIELD_INSET));
    // The field is drawn pointing down.
    m_equipSprite->SetRotation(GameUtils::GetEulerAngleByDirection(GameUtils::GetOppositeDirection(m_facing)));
}

void TileMonster::SetEquipmentSprite(Sprite* sprite) {
    // The old field goes back to the pool before its handle is overwritten. The new one is not
    // placed here but at the next SetSpriteFacing.
    if (m_equipSprite) EffectManager::Instance().AddEffectObjectToPool(*m_equipSprite);
    m_equipSprite = sprite;
    if (sprite) Carry(*sprite);
}

void TileMonster::SetMonsterAnim(std::string_view clip) { Play(m_spriteName + "/" + std::string(clip)); }

void TileMonster::SetSortingLayer(int order) {
    TileUnit::SetSortingLayer(order);
    // For a robot at order 10, the eyes get 11, the blockers 12 and the badges 25.
    m_redEyeSprite->SetOrder(order + EYES_ABOVE_ROBOT);
    for (const auto& blocker : m_weaponBlockers) blocker->SetOrder(order + BLOCKERS_ABOVE_ROBOT);
    m_badges->SetOrder(order + BADGES_ABOVE_ROBOT);
}

void TileMonster::UpdateHPLabel(bool /*animated*/) { m_hpBar->SetFill(m_hp.GetPercent()); }

void TileMonster::UpdateAttackLabel() { m_atkLabel->SetText(std::to_string(BaseDamage())); }

void TileMonster::SetDashTrail(bool visible, DIRECTION direction) {
    // Created at the first visible dash and then only hidden, so later dashes reuse it.
    if (visible && !m_trailParticle) m_trailParticle = AttachFX(FX::DASH_TRAIL);
    if (!m_trailParticle) return;
    m_trailParticle->SetActive(visible);
    // The negative size puts the trail behind the movement: 45 back for a robot one cell wide, 90
    // for one of two.
    m_trailParticle->SetPosition(Vec2(GameUtils::GetMoveFromDirection(direction) * -SizeX()) * DASH_TRAIL_DISTANCE);
}

void TileMonster::SetIsPoisoned(bool value) {
    if (std::exchange(m_isPoisoned, value) == value) return;
    // A flash that ran on would put the old colour back.
    m_hitTweener.Complete();
    m_hitTweener = Tweens::Tint(*this, value ? POISON_TINT : Color::White(), 0.2f).SetEase(Ease::Linear);
    ReleaseFX(m_poisonParticle);
    if (value) m_poisonParticle = AttachFX(FX::POISON_ROBOT);
    // On a large robot the effect is stretched in width only.
    if (m_poisonParticle) m_poisonParticle->SetScale({IsLarge() ? 1.5f : 1, 1});
}

void TileMonster::PlayTakeDamageAnimation(DAMAGE_EFFECT_TYPE type, bool shake) {
    auto& effects = EffectManager::Instance();
    // An invincible robot shows just the shield and skips the base class's hit animation.
    if (m_isInvincible) {
        Sprite& shield = effects.GetTitaniumShield(IsLarge());
        shield.SetPosition(Position());
        effects.FlashSprite(shield, 0.12f, 0.1f, 0.2f);
        PlayEffect(Audio::ROBOT_TITANIUM, FX::HIT_SHIELD);
        return;
    }
    if (type == DAMAGE_EFFECT_TYPE::WEAPON) {
        if (HasPassivePower(PASSIVE_MONSTER_POWER_TYPE::ABSORB_WEAPON)) {
            effects.ShowFX(FX::INCREASE_DAMAGE, Position() - Vec2(0, 50));
        }
        if (HasPassivePower(PASSIVE_MONSTER_POWER_TYPE::WEAKEN_WEAPON)) ShowEffect(FX::HIT_SHIELD);
    }
    PlaySound(AudioManager::GetAudioVariation(Audio::HIT_ROBOT_1, HIT_SOUND_COUNT));
    TileUnit::PlayTakeDamageAnimation(type, shake);
}

void TileMonster::SetHPBarParent(bool removeParent) {
    m_badges->SetParent(removeParent ? *Parent() : *this);
    // Under the robot's parent the badges need the robot's own position to stay where they were;
    // under the robot they return to its origin.
    m_badges->SetPosition(removeParent ? Position() : Vec2(0));
}

void TileMonster::PlayDeadAnimation(DESTROYED_EFFECT_TYPE type) {
    // A shake that is cut short must not leave the bar behind.
    SetHPBarParent(/*removeParent=*/false);
    if (type != DESTROYED_EFFECT_TYPE::DESTROY) {
        TileUnit::PlayDeadAnimation(type);
        return;
    }
    // The ice breaks in addition to the explosion. The base animation is not used for DESTROY.
    if (m_isFrozen) PlayEffect(Audio::ICE_BREAK, FX::BREAK_ICE);
    PlayEffect(Audio::ROBOT_DIED, IsLarge() ? FX::BOSS_DESTROYED : FX::ROBOT_DESTROYED);
}

}  // namespace mv
