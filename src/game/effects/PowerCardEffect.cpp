#include "game/effects/PowerCardEffect.h"

#include <spdlog/spdlog.h>

#include "engine/particles/Particles.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "foundation/AudioManager.h"
#include "foundation/FileUtils.h"

namespace mv {

MV_NODE_TYPE(PowerCardEffect);

namespace {

constexpr float kScaleUp = 1.7f;
constexpr float kScaleUpDuration = 0.3f;
constexpr float kMoveDuration = 1.3f;
constexpr float kFadeOutStart = kMoveDuration - kScaleUpDuration / 2;

}  // namespace

void PowerCardEffect::OnCreate() {
    m_card = &Child<Sprite>("Card");
    m_overlay = &Child<Sprite>("Overlay");
    m_particle = &Child<Particles>("Burst");
    m_overlayOpacity = m_overlay->Alpha();
    HideEffect();
}

void PowerCardEffect::InitPowerCardResources(const std::vector<int>& powerIndexes,
                                             const std::vector<POWER_CARD_RARITY>& rarities) {
    m_sprites.assign(powerIndexes.size(), {});
    for (std::size_t slot = 0; slot < powerIndexes.size(); ++slot) {
        if (powerIndexes[slot] >= 0)
            m_sprites[slot] = FileUtils::LoadCardPreviewSprite(powerIndexes[slot], rarities.at(slot));
    }
}

float PowerCardEffect::ShowEffect(int index) {
    if (index < 0 || index >= std::ssize(m_sprites) || m_sprites[index].empty()) {
        spdlog::warn("Power Card Effect is NULL");
        return 0;
    }
    m_overlay->SetActive(true);
    m_overlay->SetAlpha(0);
    Tweens::Fade(*m_overlay, m_overlayOpacity, 0.1f);
    Tweens::Fade(*m_overlay, 0, 0.1f).SetDelay(kFadeOutStart);

    m_card->SetActive(true);
    m_card->SetSprite(m_sprites[index]);
    m_card->SetAlpha(0);
    m_card->SetScale(0);
    m_card->SetPosition({0, -25});
    Tweens::Fade(*m_card, 1, kScaleUpDuration / 2);
    Tweens::Scale(*m_card, kScaleUp, kScaleUpDuration);
    Tweens::Scale(*m_card, 5.f, kScaleUpDuration).SetEase(Ease::InQuad).SetDelay(kMoveDuration - kScaleUpDuration);
    Tweens::Fade(*m_card, 0, kScaleUpDuration / 2).SetEase(Ease::InQuad).SetDelay(kFadeOutStart);
    Tweens::MoveY(*m_card, 25, kMoveDuration).SetEase(Ease::Linear).OnComplete([this] { HideEffect(); });

    m_particle->Play();
    PlaySound(Audio::HUD_POWER_CARD_APPEAR);
    return kMoveDuration;
}

void PowerCardEffect::HideEffect() {
    m_card->SetActive(false);
    m_overlay->SetActive(false);
    m_particle->Stop();
}

}  // namespace mv
