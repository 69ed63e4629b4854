/*
 * Builds the alien's selection mark, its suit wings and its trail, and switches them between their
 * states. The wings carry the state that matters: InitSuitEffect makes both whole,
 * DestroyRandomSuit takes one away with a burst, and the show and hide calls change opacity
 * without touching which wings are left. Wings start out unavailable, so InitSuitEffect has to run
 * before a wing can be broken. The trail holds no state beyond its colour, which falls back to a
 * default for powers without one of their own.
 */
#include "game/effects/AlienEffects.h"

#include "data/enums/PowerEnums.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"

namespace mv {

MV_NODE_TYPE(AlienSuitEffect);

namespace {

constexpr float WING_FADE_DURATION = 0.3f;
constexpr Color DEFAULT_TRAIL = Color::Rgb(0xfff59a);

Color TrailColor(ALIEN_POWER_TYPE type) {
    switch (type) {
        case ALIEN_POWER_TYPE::BOLT: return Color::Rgb(0x8cf24a);
        case ALIEN_POWER_TYPE::BOMB_ASSAULT: return Color::Rgb(0xff8f2a);
        case ALIEN_POWER_TYPE::GHOST: return Color::Rgb(0xbdbbd4);
        case ALIEN_POWER_TYPE::FROZEN: return Color::Rgb(0x6fd3ff);
        case ALIEN_POWER_TYPE::COLLECTOR: return Color::Rgb(0xc678ff);
        default: return DEFAULT_TRAIL;
    }
}

}  // namespace

AlienPowerSelectEffect::AlienPowerSelectEffect() : m_ring(Add<Sprite>()), m_eyeSprite(Add<Sprite>()) {}

void AlienPowerSelectEffect::OnEnable() { m_ring.Play("eft_select_ring"); }

AlienSuitEffect::AlienSuitEffect() {
    // The sign flips after each wing, so the first sits at x -44 and the second at x 44 with its
    // picture mirrored.
    float side = -1;
    for (Wing& wing : m_wings) {
        wing.sprite = &Add<Sprite>("eft_suit_wing_0");
        wing.sprite->SetPosition({44 * side, 8});
        wing.sprite->SetScale(1.2f);
        wing.sprite->SetFlipX(side > 0);
        wing.burst = &Add<Particles>("effects/Hud#WingBreak");
        // The burst must stay silent when the suit is enabled; DestroyRandomSuit plays it.
        wing.burst->SetPlayOnEnable(false);
        wing.burst->SetPosition(wing.sprite->Position());
        side = -side;
    }
}

// A suit armed a second time is whole again, so its broken wings return.
void AlienSuitEffect::InitSuitEffect() {
    for (Wing& wing : m_wings) {
        wing.isAvailable = true;
        wing.sprite->SetActive(true);
        wing.sprite->Play("eft_suit_wing");
    }
}

void AlienSuitEffect::ShowSuitEffect() {
    for (const Wing& wing : m_wings) {
        // Alpha is zeroed first so that the fade starts from invisible even if the wing was
        // showing. A broken wing stays inactive, as this does not reactivate it.
        wing.sprite->SetAlpha(0);
        Tweens::Fade(*wing.sprite, 1, WING_FADE_DURATION);
    }
}

void AlienSuitEffect::HideSuitEffect() {
    for (const Wing& wing : m_wings) Tweens::Fade(*wing.sprite, 0, WING_FADE_DURATION);
}

void AlienSuitEffect::DestroyRandomSuit() {
    Wing& wing = m_wings.at(GetRandomWingIndex());
    wing.sprite->SetActive(false);
    wing.burst->Play();
    wing.isAvailable = false;
}

// Chance decides while both wings are whole; after that the remaining one is returned. Index 1 is
// also the answer when neither is left, so callers must break a wing only while one is available.
int AlienSuitEffect::GetRandomWingIndex() const {
    if (m_wings[0].isAvailable && m_wings[1].isAvailable) return Random::Cosmetic().Range(0, 2);
    return m_wings[0].isAvailable ? 0 : 1;
}

void AlienSuitEffect::SetSuitSortingOrder(int value) {
    for (const Wing& wing : m_wings) wing.sprite->SetOrder(value);
}

AlienTrailEffect::AlienTrailEffect() {
    SetSprite("eft_trail");
    SetWidths(44, 10);
    SetLifetime(0.3f);
    ResetTrail();
}

void AlienTrailEffect::SetTrail(ALIEN_POWER_TYPE type) { SetColor(TrailColor(type).WithAlpha(0.85f)); }

// The resting trail is fainter than an armed one, at alpha 0.6 against 0.85.
void AlienTrailEffect::ResetTrail() { SetColor(DEFAULT_TRAIL.WithAlpha(0.6f)); }

}  // namespace mv
