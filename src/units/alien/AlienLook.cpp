// How the alien looks on the board: its frames, forms, shell, trail and marks.
#include <array>

#include "data/powers/PowerAtt.h"
#include "foundation/Enum.h"
#include "foundation/GameUtils.h"
#include "game/effects/AlienEffects.h"
#include "game/effects/EffectManager.h"
#include "units/alien/Alien.h"

namespace mv {
namespace {

constexpr float FADE_SECONDS = 0.2f;
constexpr int SHELL_ABOVE_ALIEN = 2;

// By `ALIEN_POWER_TYPE`.
constexpr std::array POWER_FORMS{"pwr_alien_blade",  "pwr_alien_spear", "pwr_alien_bullet", "pwr_alien_heal",
                                 "pwr_alien_bomb",   "pwr_alien_ghost", "pwr_alien_hulk",   "pwr_alien_ice",
                                 "pwr_alien_magnet", "pwr_alien_life",  "pwr_alien_bigfist"};
// By `POWER_SHELL_TYPE`.
constexpr std::array SHELL_SPRITES{"", "eft_shell_assimilate", "eft_shell_chrome", "eft_shell_spiky"};

}  // namespace

// Shows the plain frame of the current form; the flips set by SetSpriteFacing stay as they are.
void Alien::UpdateSprite() { SetSprite(m_spriteName); }

// Left and down are the right and up frames, mirrored.
void Alien::SetSpriteFacing(DIRECTION facing) {
    m_facing = facing;
    const bool isVertical = facing == DIRECTION::UP || facing == DIRECTION::DOWN;
    // Facing DOWN while being pushed gives the form's name plus "_punch_up", which is then flipped
    // vertically. TOTAL stands for no direction, so the pose is dropped and the plain frame is
    // shown.
    const std::string pose = std::string(m_beingPushed ? "_punch" : "") + (isVertical ? "_up" : "_right");
    SetSprite(facing == DIRECTION::TOTAL ? m_spriteName : m_spriteName + pose);
    SetFlipX(facing == DIRECTION::LEFT);
    SetFlipY(facing == DIRECTION::DOWN);
    // A shell has one sprite for all directions, so it is turned by an angle instead of changing
    // frames.
    if (m_shellSprite) m_shellSprite->SetRotation(GameUtils::GetEulerAngleByDirection(facing));
}

// From back to front: the suit, then the highlight and the trail, then the alien, then the shell.
void Alien::SetSortingLayer(int order) {
    TileUnit::SetSortingLayer(order);
    m_highlight->SetOrder(order - 1);
    m_trail->SetSortingOrder(order - 1);
    m_alienSuit->SetSuitSortingOrder(order - 2);
    if (m_shellSprite) m_shellSprite->SetOrder(order + SHELL_ABOVE_ALIEN);
}

void Alien::SetMovingEffects(bool value) {
    if (!value) {
        // The end of a move also ends the push, so the next SetSpriteFacing drops the "_punch"
        // pose.
        m_beingPushed = false;
        ReleaseFX(m_alienParticle);
    } else if (!m_alienParticle) {
        // A single power is worn at a time, so at most one of these two effects is attached. The
        // check above keeps a repeated call during one move from attaching a second.
        if (HasAlienPower(ALIEN_POWER_TYPE::COLLECTOR)) m_alienParticle = AttachFX(FX::MAGNETIC_WALKER);
        if (HasAlienPower(ALIEN_POWER_TYPE::FROZEN)) m_alienParticle = AttachFX(FX::FROZEN_WALKER);
    }
}

void Alien::SetIsBeingPushed(bool value) {
    m_beingPushed = value;
    // Clearing the flag does not bring the trail back; that takes a call to SetTrailVisible.
    if (value) SetTrailVisible(false);
}

void Alien::SetIsPoisoned(bool value) {
    m_isPoisoned = value;
    if (!value) {
        ReleaseFX(m_poisonParticle);
    } else if (!m_poisonParticle) {
        m_poisonParticle = AttachFX(FX::POISON_ALIEN);
    }
}

void Alien::ClearAlienTrail() { m_trail->ClearTrail(); }

void Alien::SetTrailVisible(bool visible) { m_trail->SetActive(visible); }

void Alien::SetHighlightVisible(bool visible) { m_highlight->SetActive(visible); }

void Alien::SetPowerSelectEffectVisible(bool visible) { m_powerSelect->SetActive(visible); }

void Alien::PlayAlienDeadAnimation() {
    SetHighlightVisible(false);
    // Built from the default name, so the alien dies in its own form whatever power it wears.
    SetSprite(m_defaultSpriteName + "_die");
}

void Alien::PlayTakeDamageAnimation(DAMAGE_EFFECT_TYPE type, bool /*shake*/) {
    if (m_shellSprite) {
        ShowEffect(FX::HIT_SHIELD);
        // The running wobble is finished first, so that hits in quick succession do not start a
        // new one from a half-distorted shell.
        m_wobbleTweener.Complete();
        m_wobbleTweener = EffectManager::WobbleSprite(*m_shellSprite);
    }
    // Only bullets shake the alien: other hits come while it slides.
    const bool isBullet = type == DAMAGE_EFFECT_TYPE::WEAPON;
    if (isBullet) ShowEffect(FX::ALIEN_HIT_BY_WEAPON);
    // A bullet's own effect has been shown above, so the base gets NONE for it. The caller's shake
    // argument is ignored in favour of the bullet rule.
    TileUnit::PlayTakeDamageAnimation(isBullet ? DAMAGE_EFFECT_TYPE::NONE : type, isBullet);
}

// A second shell in one turn changes the rule and keeps the first one's look.
void Alien::SetPowerShell(POWER_SHELL_TYPE type) {
    m_powerShell = type;
    auto& effects = EffectManager::Instance();
    if (type == POWER_SHELL_TYPE::NONE) {
        if (m_shellSprite) effects.FadeOutSprite(*m_shellSprite, /*destroy=*/true, 0, FADE_SECONDS);
        // The handle is dropped as soon as the fade starts. The old sprite is left to the fade,
        // and a shell put on meanwhile gets a sprite of its own.
        m_shellSprite = {};
    } else if (!m_shellSprite) {
        m_shellSprite = effects.GetEffectSprite(SHELL_SPRITES.at(ToIndex(type)));
        Carry(*m_shellSprite);
    }
}

void Alien::ShowPowerForm() {
    // Starting from the default name covers both no power and a power without a form: the table
    // has 11 names, so a type with index 11 or above keeps the normal look and gets no trail.
    m_spriteName = m_defaultSpriteName;
    m_trail->ResetTrail();
    if (m_alienPower && ToIndex(m_alienPower->m_alienPowerType) < POWER_FORMS.size()) {
        m_spriteName = POWER_FORMS.at(ToIndex(m_alienPower->m_alienPowerType));
        m_trail->SetTrail(m_alienPower->m_alienPowerType);
    }
    UpdateSprite();
}

void Alien::FadeOutPowerForm() {
    // A hit flash still running on this tween is brought to its end first, as the fade takes over
    // the same handle.
    m_hitTweener.Complete();
    auto& effects = EffectManager::Instance();
    Sprite& glow = effects.GetAlienPowerSprite();
    glow.SetSprite(m_spriteName + "_glow");
    glow.SetPosition(Position());
    // The glow of the old form fades out over the same time as the alien fades in, which blends
    // one into the other. The glow sprite is kept, not destroyed.
    effects.FadeOutSprite(glow, /*destroy=*/false, 0, FADE_SECONDS);
    // Held as the hit flash is, so that a hit in the same upkeep finishes the fade before it takes the colour.
    SetAlpha(0);
    m_hitTweener = Tweens::Fade(*this, 1, FADE_SECONDS);
}

}  // namespace mv
