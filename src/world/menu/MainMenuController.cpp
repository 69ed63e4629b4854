/*
 * Brings the world map scene into play and restores what the player had left. OnCreate collects
 * the child nodes and binds the buttons, then OnStart runs a fixed sequence in which later steps
 * rely on earlier ones: timers, planets, tutorials, the return from a level, and last the offers
 * and the ad. The selection held by ZoneManager decides whether a map reopens, and the level data
 * in GameSession decides whether a rating is asked for. Rewards and announcements that must wait
 * run as routines beside that sequence, and the expedition timers keep a badge up to date
 * afterwards.
 */
#include "world/menu/MainMenuController.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "account/FeatureHooks.h"
#include "account/TimeManager.h"
#include "account/session/GameSession.h"
#include "account/session/SessionManager.h"
#include "account/session/ZoneManager.h"
#include "backend/ParseManager.h"
#include "collection/shop/IAPManager.h"
#include "data/items/ShopCollectionData.h"
#include "data/items/ShopNoticeData.h"
#include "data/levels/LevelData.h"
#include "data/missions/ExpeditionCollectionData.h"
#include "data/units/AlienCollectionData.h"
#include "engine/core/Random.h"
#include "engine/widgets/ScrollArea.h"
#include "foundation/CountdownTimer.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/LoadingManager.h"
#include "services/crosspromo/CrossPromoAgent.h"
#include "ui/popup/PopupManager.h"
#include "ui/screens/PopupShopNoticeUI.h"
#include "ui/toolbars/PlayerToolbar.h"
#include "ui/widgets/NotificatorUI.h"
#include "world/event/EventLevelManager.h"
#include "world/event/EventMapUI.h"
#include "world/map/ColorMapUI.h"
#include "world/map/LevelMapUI.h"
#include "world/menu/MainButtonBar.h"
#include "world/missions/AchievementManager.h"
#include "world/planets/PlanetUI.h"
#include "world/planets/SpecialPlanets.h"
#include "world/story/StoryController.h"
#include "world/supply/SupplyShips.h"
#include "world/tutorial/TutorialMenuManager.h"

namespace mv {
namespace {

constexpr std::size_t MAX_JUMPING_ALIENS = 5;
// OfferRateUs takes the one-based level number modulo this, so levels 5, 10, 15 and so on of a
// zone can bring the question.
constexpr int RATE_US_LEVEL_INTERVAL = 5;
constexpr int HATCHES_OF_A_BEGINNER = 2;
constexpr float ANNOUNCEMENT_DELAY = 0.5f;

bool IsDone(std::string_view tutorialKey) { return ParseManager::Instance().IsTutorialCompleted(tutorialKey); }

// Leaves no zone and no world selected. With WORLD_TYPE::NONE stored, ReturnFromLevel takes
// neither of the branches that reopen a map.
void ClearSelection() {
    ZoneManager::Instance().SetZone(ZONE_TYPE::TOTAL, ZONE_DIFFICULTY_TYPE::TOTAL);
    ZoneManager::Instance().SetWorldType(WORLD_TYPE::NONE);
}

// An alien counts as owned from level 1 up. A player who owns none gets an empty list.
std::vector<std::string> PickOwnedAlienSprites() {
    std::vector<std::string> names;
    for (const AlienData& alien : Global::AlienCollectionData->m_alienList) {
        if (ParseManager::Instance().GetAlienLevelInfo(alien.m_alienId).level > 0) names.push_back(alien.m_spriteName);
    }
    // The shuffle has to come before the cut, or the first aliens of the collection would be
    // picked each time. With 12 owned, 5 random ones remain; with 3 owned, the list keeps its 3.
    Random::Shuffle(names, Random::Cosmetic());
    names.resize(std::min(names.size(), MAX_JUMPING_ALIENS));
    return names;
}

// Marks the hatching and expedition tutorials as completed for a player with more than two
// hatches: 2 hatches change nothing, 3 do. KEY_GO_EXPEDITION is one of the keys added here, so it
// also tells a later call that there is nothing left to do.
void SkipHatchTutorialsOfExperts() {
    if (SessionManager::Instance().GetAlienHatch(false) <= HATCHES_OF_A_BEGINNER || IsDone(Global::KEY_GO_EXPEDITION)) {
        return;
    }
    for (const char* key :
         {Global::KEY_GO_EXPEDITION, Global::KEY_GO_HATCH, Global::KEY_AFTER_HATCH, Global::KEY_UNLOCK_HATCH}) {
        ParseManager::Instance().AddCompletedTutorial(key);
    }
}

bool IsShopLink(const std::string& text) {
    // With exceptions off, text that cannot be parsed gives a discarded value, which is not an
    // object and so ends as false. The checks below must keep their order: operator[] on a const
    // json needs the key to exist, so contains comes first. {"host":"shop"} gives true, while [1]
    // logs the warning and gives false.
    const auto link = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!link.is_object()) spdlog::warn("Ignoring a malformed deep link");
    return link.is_object() && link.contains("host") && link["host"] == "shop";
}

}  // namespace

MV_NODE_TYPE(MainMenuController);

void MainMenuController::OnCreate() {
    UIBaseController::OnCreate();
    m_tutorialMenuManager = &Child<TutorialMenuManager>("Tutorials");
    m_playerToolbar = &Child<PlayerToolbar>("Toolbar");
    m_mainButtons = &Child<MainButtonBar>("MainButtons");
    m_scrollArea = &Child<ScrollArea>("PlanetScroll");
    m_bgRoot = &Child("FarSpace");
    m_world = &Child("World");
    m_planets = m_scrollArea->NumberedChildren<PlanetUICore>("Planet");
    m_levelMap = &Child<LevelMapUI>("LevelMap");
    m_colorMapUI = &Child<ColorMapUI>("ColorMap");
    m_eventMapUI = &Child<EventMapUI>("EventMap");
    m_mapHeader = &Child("MapHeader");
    // Binding comes last because BindPlanets subscribes to the scroll area and the three maps
    // through the pointers set above.
    BindPlanets();
    BindMainButtons();
}

void MainMenuController::OnStart() {
    auto& player = ParseManager::Instance();
    auto& clock = TimeManager::Instance();
    const auto& zones = ZoneManager::Instance();
    player.UpdateTotalSpeedRewardsCount();
    m_popupManager->InitPopupManager(SCENE_TYPE::MAIN_MENU_SCENE);
    clock.InitColorMapTimer();
    clock.InitGuildDeckTimer();
    // Reads the timer that InitColorMapTimer has just set up, so it cannot move above that call.
    // The planet is open once the timer has ended.
    Child<ColorPlanet>("ColorPlanet").SetIsColorPlanetUnlocked(clock.GetColorMapTimer().IsTimerEnded());
    // Before a level map reopens, which shows its ship by this.
    if (IsDone(Global::KEY_AFTER_ALIEN_UPGRADE)) SupplyShips::Instance().Refresh();
    Child("PlanetShip").SetActive(SupplyShips::Instance().IsPlanetShipDue());

    // The colour planet's tutorial plays among the planets, so no map may reopen before it.
    const ZONE_TYPE playedZone = zones.GetZone();
    // This clears the zone in ZoneManager, which is why playedZone was copied first:
    // ReturnFromLevel still needs it to find the planet the player came from.
    if (player.IsColorPlanetUnlocked() && !IsDone(Global::KEY_SHOW_COLOR_PLANET)) ClearSelection();
    // zones refers to the same ZoneManager that ClearSelection changes, so after a clear this
    // scrolls to the default position and not to the played zone.
    ScrollToZone(zones.GetWorldType(), zones.GetZone());
    UpdatePlanets();
    // Must stay ahead of ReturnFromLevel, which may reopen a map and show the plate again; hiding
    // it later would undo that.
    m_playerToolbar->HideBgPlate(0);
    m_tutorialMenuManager->InitTutorialMenuManager();
    ReturnFromLevel(playedZone);

    const bool showsEvent = EventLevelManager::Instance().GetIsEventRunning() && IsDone(Global::KEY_SHOW_EVENT_LEVEL);
    Child("EventShip").SetActive(showsEvent);
    if (!showsEvent) spdlog::info("No event running");

    // Needs m_hasOnEnterTutorial from ReturnFromLevel, and the level data that the next line
    // drops.
    const bool showsRateUs = OfferRateUs();
    GameSession::Instance().SetLevelData(nullptr);
    if (IsDone(Global::KEY_UNLOCK_SHOP)) Start(GiveVipRewardAfterSteps());
    AchievementManager::Instance().CheckAllAchievements();
    FeatureHooks::Instance().RefreshFriendNotifications();
    UpdateMainButtons();
    SkipHatchTutorialsOfExperts();

    // A player who has not done the first level gets the story in place of an ad. For the others,
    // the ad gives way when the rating popup has just opened.
    if (!IsDone(Global::KEY_LEVEL_1)) {
        ShowMainStory(false);
    } else if (!showsRateUs) {
        Global::ShowMainMenuInterstitialAd();
    }
    // std::exchange hands back the old flag and sets it in the same step, so later openings of the
    // scene skip the announcement for as long as the flag stays set.
    if (!std::exchange(Global::IsPromoShown, true) && IsDone(Global::KEY_UNLOCK_SHOP)) Start(ShowAnnouncement());
    InitExpeditionTimers();
    InitPlanetGate();
}

// Undoes one layer per press, from the top down: story, popups, sub-menu, open map, and at the
// bare planets the game quits. It returns true on each path, so the key counts as handled.
bool MainMenuController::AndroidBackButtonClicked() {
    // Whatever the key did would happen out of sight, behind the story.
    if (Scenes::Find<StoryController>() || BackKeyGoesToPopups()) return true;
    if (m_mainButtons->IsSubMenuOpen()) {
        m_mainButtons->CloseSubMenu();
    } else if (m_mapHeader->IsActive()) {
        LevelBackButtonClicked();
    } else {
        LoadingManager::QuitGame();
    }
    return true;
}

void MainMenuController::UpdatePlanets() {
    // Picked once and handed to each planet, so they all draw from the same handful of aliens.
    const std::vector<std::string> aliens = PickOwnedAlienSprites();
    for (PlanetUICore* planet : m_planets) planet->UpdatePlanetUICore(aliens);
}

// Chooses between showing a new unlock, reopening the map the level was started from, and staying
// at the planets. The two early returns skip the main menu tutorial, because a map lies over the
// planets then; PlanetButtonClicked starts the map's own tutorial and records it in
// m_hasOnEnterTutorial.
void MainMenuController::ReturnFromLevel(ZONE_TYPE playedZone) {
    auto& zones = ZoneManager::Instance();
    const ZONE_DIFFICULTY_TYPE newDifficulty = zones.GetNewUnlockedDifficulty();
    if (IsRealValue(newDifficulty) || IsRealValue(zones.GetNewUnlockedZone())) {
        // Without a real played zone there is no planet to index, so the change goes unshown. The
        // selection and the unlock are still cleared below, which keeps the next opening from
        // treating the same unlock as new.
        if (IsRealValue(playedZone)) m_planets.at(ToIndex(playedZone))->ShowOtherPlanet(newDifficulty);
        ClearSelection();
        zones.ResetNewUnlock();
    } else if (zones.GetWorldType() == WORLD_TYPE::MAIN_WORLD) {
        // Goes through the same checks as a touch on the planet, but without the fade, so the map
        // is there as the scene appears.
        PlanetButtonClicked(zones.GetZone(), zones.GetZoneDifficulty(), /*fadeIn=*/false);
        return;
    } else if (zones.GetWorldType() == WORLD_TYPE::COLOR_WORLD && !ParseManager::Instance().IsColorPlanetCompleted()) {
        ColorPlanetButtonClicked();
        return;
    }
    m_hasOnEnterTutorial = m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::MAIN_MENU);
}

// Returns whether the popup was opened, so that OnStart can hold back the ad.
bool MainMenuController::OfferRateUs() {
    auto& player = ParseManager::Instance();
    const auto& session = GameSession::Instance();
    const RATE_US_STATUS status = player.GetRateUsStatus();
    const bool isUnanswered = status == RATE_US_STATUS::NONE || status == RATE_US_STATUS::LATER;
    // m_levelIndex counts from zero: index 4 is level 5, and (4 + 1) % 5 is 0, while index 5
    // leaves 1. The level data is tested first because it is null when no level has been played
    // since OnStart last cleared it.
    const bool hasBeatenBoss = session.GetLevelData() && session.GetIsWin() &&
                               (session.GetLevelData()->m_levelIndex + 1) % RATE_US_LEVEL_INTERVAL == 0;
    const bool isDue = ParseManager::IsRateUsEnabled() && !m_hasOnEnterTutorial && isUnanswered && hasBeatenBoss &&
                       player.IsZoneCompleted(ZONE_TYPE::ZONE_1, ZONE_DIFFICULTY_TYPE::NORMAL);
    if (isDue) m_popupManager->ShowPopup(POPUP_TYPE::RATE_US);
    return isDue;
}

// Its box would come over a step, left undimmed over it, or between two steps of one set, as the sub-menu that the
// first opened flies in or the popup that it opened shows: it waits for the map at rest, with none of them on it.
Routine MainMenuController::GiveVipRewardAfterSteps() {
    co_await WaitUntil([this] {
        return !m_tutorialMenuManager->HasTutorial() && !m_mainButtons->IsSubMenuOpen() &&
               m_popupManager->PopupCount() == 0;
    });
    GiveVipReward();
}

void MainMenuController::GiveVipReward() {
    auto& player = ParseManager::Instance();
    if (player.GetIsVIPRewarded()) {
        spdlog::info("IS VIP but reward has been given!");
        return;
    }
    const auto& bundles = Global::ShopCollectionData->m_bundleList;
    // The VIP bundle is recognised by its subscription days, not by an id. The first match in the
    // table wins, so a second bundle with days above zero would be ignored here.
    const auto vip = std::ranges::find_if(bundles, [](const auto& bundle) { return bundle.m_subscriptionDays > 0; });
    if (vip == bundles.end()) {
        spdlog::error("VIP Bundle Data not found!");
        return;
    }
    const std::string claimId = player.DailyClaimId("vip");
    const ShopNoticeData notice = player.CreditOnceToday(claimId, [&] { return IAPManager::ReceiveBundle(*vip); });
    // Set ahead of SaveThen, so that the flag is already in place when the save starts.
    player.SetIsVIPRewarded(true);
    // The popup waits for the save. The notice and the claim id are captured by copy, since the
    // locals may be gone when this runs.
    SaveThen([this, notice, claimId] {
        // Another copy of the game that gave it first showed it.
        if (ParseManager::Instance().IsCreditedElsewhere(claimId)) return;
        auto& popup = m_popupManager->GetPopup<PopupShopNoticeUI>(POPUP_TYPE::SHOP_NOTICE);
        popup.SetShopNoticeUI(notice);
        m_popupManager->ShowPopup(popup);
    });
}

Routine MainMenuController::ShowAnnouncement() {
    co_await WaitSeconds(ANNOUNCEMENT_DELAY);
    // The callback may come after the player has left the scene. The handle is tested before use,
    // where a plain this could point to a destroyed controller.
    CrossPromoAgent::Instance().showInterstitial("Announcement", [self = Handle(*this)] {
        if (self) self->Start(self->FollowDeepLink());
    });
}

Routine MainMenuController::FollowDeepLink() {
    co_await EndOfFrame();
    auto& promotions = CrossPromoAgent::Instance();
    const std::string link = promotions.getDeepLinkData();
    if (link.empty()) co_return;
    // A running tutorial keeps the shop closed. The link is removed below in either case, so it is
    // neither followed twice nor kept for later.
    if (IsShopLink(link) && !m_tutorialMenuManager->HasTutorial()) m_popupManager->ShowMainShop(SHOP_ITEM_TYPE::GEM);
    promotions.removeDeepLinkData();
}

void MainMenuController::InitExpeditionTimers() {
    auto& player = ParseManager::Instance();
    const DateTime now = TimeManager::Instance().GetCurrentDate();
    for (const ExpeditionData& expedition : Global::ExpeditionCollectionData->m_dataList) {
        auto& timer = Add<CountdownTimer>();
        // Each row of the expedition table gets a timer, even one that is not running.
        // UpdateExpeditions uses one index for both lists, so skipping a row would shift the rest.
        m_expeditionTimers.push_back(&timer);
        timer.CountdownTimerCallback.Subscribe(this, [this](CountdownTimer& ticked) {
            if (ticked.IsTimerEnded()) UpdateExpeditions();
        });
        const std::string& id = expedition.m_expeditionId;
        // An expedition whose end date has already passed needs no countdown; UpdateExpeditions
        // counts it by its date.
        if (player.GetExpeditionState(id) == EXPEDITION_STATE::PROGRESSING && player.GetExpeditionEndDate(id) > now) {
            timer.InitTimer(now, player.GetExpeditionEndDate(id));
            spdlog::info("Setting Expedition Timer: {}", id);
        }
    }
    UpdateExpeditions();
}

void MainMenuController::UpdateExpeditions() {
    auto& player = ParseManager::Instance();
    const DateTime now = TimeManager::Instance().GetCurrentDate();
    int finished = 0;
    for (int i = 0; i < std::ssize(m_expeditionTimers); ++i) {
        const std::string& id = Global::ExpeditionCollectionData->m_dataList.at(i).m_expeditionId;
        if (player.GetExpeditionState(id) != EXPEDITION_STATE::PROGRESSING) continue;
        // Either sign is enough. A timer that reports its end is counted even if the clock read
        // above is still just short of the end date.
        if (player.GetExpeditionEndDate(id) <= now || m_expeditionTimers[i]->IsTimerEnded()) ++finished;
    }
    Child<NotificatorUI>("ExpeditionBadge").UpdateCountLabel(finished);
}

}  // namespace mv
