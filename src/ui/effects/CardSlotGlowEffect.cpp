/*
 * Plays a single glow on the sprites below this node: each is put out by Reset, then fades in and
 * out again.
 */
#include "ui/effects/CardSlotGlowEffect.h"

#include "data/cards/PowerCardFactory.h"
#include "engine/render/Sprite.h"
#include "foundation/TweenUtils.h"

namespace mv {
namespace {
constexpr float LIGHT_FADE_DURATION = 0.32f;
}

MV_NODE_TYPE(CardSlotGlowEffect);

void CardSlotGlowEffect::SetFrontLightColor(POWER_CARD_COLOR color) {
    Child<Sprite>("Front").SetSprite("ui_spark_" + PowerCardFactory::GetColorName(color) + "_glow");
}

void CardSlotGlowEffect::PlayEffect() {
    // Ends the fades of an earlier play, which would otherwise pull at the same alpha.
    Reset();
    for (Sprite* light : FindAll<Sprite>()) {
        TweenUtils::FadeIn(*light, LIGHT_FADE_DURATION).SetEase(Ease::Linear);
        TweenUtils::FadeOut(*light, 2 * LIGHT_FADE_DURATION, false, 2 * LIGHT_FADE_DURATION, Ease::Linear);
    }
}

void CardSlotGlowEffect::Reset() {
    // Takes in the inactive sprites too, so that a light switched off in mid-fade does not come
    // back half lit.
    for (Sprite* light : FindAll<Sprite>(/*includeInactive=*/true)) {
        Tweens::Kill(*light);
        light->SetAlpha(0);
    }
}

}  // namespace mv
