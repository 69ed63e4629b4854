/*
 * Plays a timed reveal of one card: it pops up, drifts, then swells and fades while the overlay
 * behind it dims and clears. InitPowerCardResources stores one sprite name for each slot, and
 * ShowEffect looks its slot up there, so the resources must come first. All the tweens start
 * together and are staggered by delays; the end of the longest one hides the nodes again.
 */
#include "game/effects/PowerCardEffect.h"

#include <spdlog/spdlog.h>

#include "engine/particles/Particles.h"
#include "engine/render/Atlas.h"
#include "engine/render/Pictures.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "foundation/AudioManager.h"
#include "foundation/FileUtils.h"

namespace mv {

MV_NODE_TYPE(PowerCardEffect);

namespace {

constexpr float SCALE_UP = 1.7f;
constexpr float SCALE_UP_DURATION = 0.3f;
constexpr float MOVE_DURATION = 1.3f;
// 1.3 - 0.3 / 2 = 1.15 s, so that the card's fade of 0.15 s ends together with its move.
constexpr float FADE_OUT_START = MOVE_DURATION - SCALE_UP_DURATION / 2;

}  // namespace

void PowerCardEffect::OnCreate() {
    m_card = &Child<Sprite>("Card");
    m_overlay = &Child<Sprite>("Overlay");
    m_particle = &Child<Particles>("Burst");
    // Read before a reveal sets the alpha to 0, as this is the value that the overlay fades back
    // to.
    m_overlayOpacity = m_overlay->Alpha();
    HideEffect();
}

void PowerCardEffect::InitPowerCardResources(const std::vector<int>& powerIndexes,
                                             const std::vector<POWER_CARD_RARITY>& rarities) {
    // Slots without a card keep an empty name, which ShowEffect refuses. Slot numbers therefore
    // stay equal to the indexes of both lists.
    m_sprites.assign(powerIndexes.size(), {});
    for (std::size_t slot = 0; slot < powerIndexes.size(); ++slot) {
        if (powerIndexes[slot] >= 0)
            m_sprites[slot] = FileUtils::LoadCardPreviewSprite(powerIndexes[slot], rarities.at(slot));
    }
    Pictures::PrepareBelow(*this);
}

void PowerCardEffect::ListPages(std::vector<const Texture*>& pages) const {
    for (const std::string& name : m_sprites) {
        // Names without a frame in the atlas are skipped.
        if (const SpriteFrame* frame = Atlas::Find(name)) pages.push_back(frame->texture.get());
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
    Tweens::Fade(*m_overlay, 0, 0.1f).SetDelay(FADE_OUT_START);

    m_card->SetActive(true);
    m_card->SetSprite(m_sprites[index]);
    m_card->SetAlpha(0);
    m_card->SetScale(0);
    m_card->SetPosition({0, -25});
    Tweens::Fade(*m_card, 1, SCALE_UP_DURATION / 2);
    Tweens::Scale(*m_card, SCALE_UP, SCALE_UP_DURATION);
    // Starts at 1.0 s, long after the first scaling has ended at 0.3 s, so the two do not compete
    // for the scale.
    Tweens::Scale(*m_card, 5.f, SCALE_UP_DURATION).SetEase(Ease::InQuad).SetDelay(MOVE_DURATION - SCALE_UP_DURATION);
    Tweens::Fade(*m_card, 0, SCALE_UP_DURATION / 2).SetEase(Ease::InQuad).SetDelay(FADE_OUT_START);
    Tweens::MoveY(*m_card, 25, MOVE_DURATION).SetEase(Ease::Linear).OnComplete([this] { HideEffect(); });

    m_particle->Play();
    PlaySound(Audio::HUD_POWER_CARD_APPEAR);
    return MOVE_DURATION;
}

void PowerCardEffect::HideEffect() {
    m_card->SetActive(false);
    m_overlay->SetActive(false);
    m_particle->Stop();
}

}  // namespace mv
