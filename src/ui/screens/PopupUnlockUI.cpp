/*
 * Announces an unlock, with a shield that breaks first when it is a planet. The caller picks the
 * view, and for a planet the zone, before showing the popup. PopupAboutToShow then puts the
 * animated parts back to their starting state, and PopupDidShown starts the animation. Both views
 * end in OnShieldDestroyed, which a planet reaches only after BreakShield.
 */
#include "ui/screens/PopupUnlockUI.h"

#include "account/session/ZoneManager.h"
#include "engine/particles/Particles.h"
#include "foundation/AudioManager.h"
#include "foundation/Language.h"
#include "foundation/TweenUtils.h"

namespace mv {
namespace {
constexpr float REVEAL_FADE = 0.3f;
}

MV_NODE_TYPE(PopupUnlockUI);

void PopupUnlockUI::OnCreate() {
    PopupUIBase::OnCreate();
    m_label = &Child<Label>("Headline");
    m_planetLabel = &Child<Label>("PlanetName");
    m_planet = &Child<Sprite>("Planet");
    m_glowSprite = &Child<Sprite>("Glow");
    m_shieldLightSprite = &Child<Sprite>("ShieldLight");
    m_shieldSprite = &Child<Sprite>("Shield");
    m_powerSlotSprite = &Child<Sprite>("Feature");
}

// Anything that is neither a planet nor a guild is shown as a power slot. The feature picture and
// the planet with its name exclude each other.
void PopupUnlockUI::SetUnlockViewType(POPUP_UNLOCK_VIEW_TYPE type) {
    m_view = type;
    const bool isPlanet = type == POPUP_UNLOCK_VIEW_TYPE::PLANET_VIEW;
    const bool isGuild = type == POPUP_UNLOCK_VIEW_TYPE::GUILD_UNLOCK;
    m_planet->SetActive(isPlanet);
    m_planetLabel->SetActive(isPlanet);
    m_powerSlotSprite->SetActive(!isPlanet);
    m_powerSlotSprite->SetSprite(isGuild ? "ui_unlock_guild" : "ui_unlock_cardslot");
    const char* featureKey = isGuild ? "ui_unlock_guild" : "ui_unlock_power_slot";
    m_label->SetText(Language::Get(isPlanet ? "ui_unlock_planet" : featureKey));
}

// Needed only for the planet view, since the other views hide both parts.
void PopupUnlockUI::SetUnlockedPlanet(ZONE_TYPE zone) {
    m_planet->SetSprite(ZoneManager::GetPlanetSpriteName(zone));
    m_planetLabel->SetText(ZoneManager::GetZoneTitle(WORLD_TYPE::MAIN_WORLD, zone, ZONE_DIFFICULTY_TYPE::NORMAL));
}

void PopupUnlockUI::PopupAboutToShow() {
    PopupUIBase::PopupAboutToShow();
    // One win can unlock two things, so the reveal must be able to start over.
    for (Visual* part :
         std::initializer_list<Visual*>{m_label, m_planetLabel, m_glowSprite, m_shieldLightSprite, m_shieldSprite}) {
        // A tween still running from the last reveal would write over the values set here.
        Tweens::Kill(*part);
        // The shield and its light start visible, while the texts and the glow wait for the
        // reveal.
        part->SetAlpha(part == m_shieldLightSprite || part == m_shieldSprite ? 1 : 0);
    }
    m_glowSprite->SetScale(0);
    m_shieldLightSprite->SetScale(1);
}

void PopupUnlockUI::PopupDidShown() {
    m_view == POPUP_UNLOCK_VIEW_TYPE::PLANET_VIEW ? BreakShield() : OnShieldDestroyed();
}

void PopupUnlockUI::BreakShield() {
    Tweens::Scale(*m_shieldLightSprite, 7, 0.4f).SetDelay(0.2f).OnStart([] { PlaySound(Audio::PLANET_SHIELD); });
    // The reveal hangs on the end of this fade, not on the growth above, which runs from 0.2 to
    // 0.6 seconds.
    TweenUtils::FadeOut(*m_shieldLightSprite, 0.4f, /*includeChildren=*/true, 0.15f, Ease::Linear).OnComplete([this] {
        OnShieldDestroyed();
    });
}

void PopupUnlockUI::OnShieldDestroyed() {
    // The planet name is faded in for every view, but stays unseen where SetUnlockViewType has
    // switched it off.
    for (Visual* part : std::initializer_list<Visual*>{m_label, m_planetLabel, m_glowSprite}) {
        TweenUtils::FadeIn(*part, REVEAL_FADE).SetEase(Ease::Linear);
    }
    // The glow grows from the 0 set in PopupAboutToShow, and OutBack carries it past full size
    // before it settles at 1.
    Tweens::Scale(*m_glowSprite, 1, 0.5f).SetEase(Ease::OutBack, 5);
    Child<Particles>("Confetti").Play();
    PlaySound(Audio::PLANET_REVEAL);
}

}  // namespace mv
