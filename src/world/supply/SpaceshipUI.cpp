/*
 * Runs a supply ship's visit, from landing or hovering through the offer to its flight away. A
 * click draws a reward and opens the ads popup, whose answer comes back to OnAdAnswered. That
 * starts the ship's cool-down, saves the reward if the video was watched, and sends the ship off.
 * OnEnable undoes what the exit left behind, so the same node can come again.
 */
#include "world/supply/SpaceshipUI.h"

#include <spdlog/spdlog.h>

#include "backend/ParseManager.h"
#include "data/GameData.h"
#include "data/GameTables.h"
#include "data/items/ShopNoticeData.h"
#include "engine/particles/Particles.h"
#include "foundation/TweenUtils.h"
#include "services/ads/AdSupplyManager.h"
#include "ui/popup/PopupManager.h"
#include "ui/screens/PopupRewardUI.h"
#include "world/supply/PopupAdsUI.h"
#include "world/supply/SupplyShips.h"

namespace mv {
namespace {
constexpr Vec2 HOVER_OFFSET{0, 20};
constexpr float HOVER_DURATION = 5;
constexpr float LANDING_HEIGHT = 800;
constexpr float LANDING_DURATION = 0.8f;
// At 0.45 of 0.8 seconds the OutQuart ease has covered about 96% of the way, so the smoke rises as
// the ship seems to touch down.
constexpr float SMOKE_DELAY = 0.45f;
constexpr float EXIT_DISTANCE = 1000;
constexpr float EXIT_DURATION = 0.5f;
}  // namespace

MV_NODE_TYPE(SpaceshipUI);

void SpaceshipUI::OnCreate() {
    m_defaultPos = Position();
    m_hull = &BindButton("Hull", &SpaceshipUI::SpaceshipButtonClicked);
    m_trailParticle = &Child("Trail");
    if (auto* light = FindChild<Sprite>("Light")) TweenUtils::FlashColorLoop(*light, 1, 0.5f, 0.5f, 0.4f).SetAmbient();
}

void SpaceshipUI::OnEnable() {
    Tweens::Kill(*this);
    SetPosition(m_defaultPos);
    m_hull->SetTouchable(true);
    m_trailParticle->SetActive(false);
    if (Layout().Bool("m_showHoverEffect")) TweenUtils::MoveBackForth(*this, HOVER_OFFSET, HOVER_DURATION).SetAmbient();
}

void SpaceshipUI::Land() {
    // Comes first, because OnEnable puts the ship at its resting place and would undo the starting
    // height.
    SetActive(true);
    SetY(LANDING_HEIGHT);
    Tweens::Move(*this, m_defaultPos, LANDING_DURATION).SetEase(Ease::OutQuart);
    After(SMOKE_DELAY, [this] { Child<Particles>("Smoke").Play(); });
}

void SpaceshipUI::SpaceshipButtonClicked() {
    m_adRewardItem = GameTables::GameData->GetRandomAdReward();
    if (!m_adRewardItem) {
        spdlog::warn("Ads Reward Item is NULL!");
        return;
    }
    PopupManager& popups = PopupManager::Of(*this);
    auto& popup = popups.GetPopup<PopupAdsUI>(POPUP_TYPE::ADS);
    // Drops handlers left from an earlier offer, so that the answer reaches just the ship that
    // asks now.
    popup.PopupAdsUICallback.Clear();
    popup.PopupAdsUICallback.Subscribe(this, &SpaceshipUI::OnAdAnswered);
    popup.SetAdReward(*m_adRewardItem, Type() == SPACESHIP_TYPE::MAP ? AdSupplyManager::MAP_PLACEMENT
                                                                     : AdSupplyManager::PLANET_PLACEMENT);
    popups.ShowPopup(popup);
}

void SpaceshipUI::OnAdAnswered(bool watched) {
    // Taking the offer makes sure that it pays once, however often the answer comes.
    const ShopItemPtr reward = std::exchange(m_adRewardItem, nullptr);
    if (!reward) return;
    auto& ships = SupplyShips::Instance();
    // Declining starts the cool-down too. It is set before the save below, which then carries the
    // new time together with the reward.
    Type() == SPACESHIP_TYPE::MAP ? ships.SendMapShipAway() : ships.SendPlanetShipAway();
    if (!watched) {
        HideSpaceship();
        return;
    }
    // The capture is evaluated before SaveThen is called, so the item is received first and the
    // notice kept for the popup.
    SaveThen([this, notice = ParseManager::Instance().ReceiveItem(reward)] {
        HideSpaceship();
        PopupRewardUI::Present(PopupManager::Of(*this), notice);
    });
}

void SpaceshipUI::HideSpaceship() {
    m_hull->SetTouchable(false);
    m_trailParticle->SetActive(true);
    // Ends the hover, which would otherwise keep moving the ship against its exit.
    Tweens::Kill(*this);
    Tweens::Move(*this, Layout().Vector("m_exitDirection") * EXIT_DISTANCE, EXIT_DURATION)
        .SetRelative()
        .SetEase(Ease::InQuart)
        .OnComplete([this] { SetActive(false); });
}

}  // namespace mv
