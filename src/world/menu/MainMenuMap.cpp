// The main menu's planets: what a touch on each opens, the way back, and the gate to the second world.
#include <algorithm>

#include <spdlog/spdlog.h>

#include "account/session/UserPlayer.h"
#include "account/session/ZoneManager.h"
#include "backend/ParseManager.h"
#include "data/GameData.h"
#include "engine/text/Label.h"
#include "engine/widgets/ScrollArea.h"
#include "foundation/AudioManager.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "ui/popup/PopupManager.h"
#include "ui/toolbars/PlayerToolbar.h"
#include "world/event/EventMapUI.h"
#include "world/level/PopupLevelUI.h"
#include "world/map/ColorMapUI.h"
#include "world/map/LevelMapUI.h"
#include "world/menu/MainMenuController.h"
#include "world/planets/PlanetGateUI.h"
#include "world/planets/PlanetUI.h"
#include "world/planets/PopupSpeedRewardUI.h"
#include "world/planets/SpecialPlanets.h"
#include "world/tutorial/TutorialMenuManager.h"

namespace mv {
namespace {

constexpr float PLATE_DURATION = 0.2f;
// How far the distant backdrop moves over the whole length of the scroll.
constexpr float PARALLAX_TRAVEL = 50;

// The first zones stand at the foot of the scroll.
float ScrollValueOf(WORLD_TYPE world, ZONE_TYPE zone) {
    // Indexed by ToIndex(zone): index 3 gives 0.5, the middle of the scroll, and index 5 gives
    // 0.07, near its top. at() throws for an index past the table instead of reading beyond it.
    constexpr std::array<float, ENUM_COUNT<ZONE_TYPE> + 1> BY_ZONE{1, 1, 0.8f, 0.5f, 0.29f, 0.07f, 0, 1};
    switch (world) {
        case WORLD_TYPE::MAIN_WORLD:
        case WORLD_TYPE::PARALLEL_WORLD: return BY_ZONE.at(ToIndex(zone));
        case WORLD_TYPE::DAILY_WORLD: return 0.85f;
        case WORLD_TYPE::COLOR_WORLD: return 0.5f;
        case WORLD_TYPE::EVENT_WORLD: return 0.64f;
        // WORLD_TYPE::NONE ends here, so a cleared selection shows the foot of the scroll.
        default: return 1;
    }
}

}  // namespace

void MainMenuController::BindPlanets() {
    // Inactive planets are included because they may be shown later, and this is the one place
    // that binds them. Zone and difficulty are read from the planet at the time of the touch.
    for (PlanetUI* planet : m_scrollArea->FindAll<PlanetUI>(/*includeInactive=*/true)) {
        BindButton(planet->GetButton(),
                   [this, planet] { PlanetButtonClicked(planet->Zone(), planet->Difficulty(), /*fadeIn=*/true); });
    }
    BindButton("DailyPlanet", &MainMenuController::DailyPlanetButtonClicked);
    BindButton("ColorPlanet", &MainMenuController::ColorPlanetButtonClicked);
    BindButton("EventShip", &MainMenuController::EventPlanetButtonClicked);
    BindButton("PlanetGate/Gate", &MainMenuController::PlanetGateButtonClicked);
    BindButton("MapBack", &MainMenuController::LevelBackButtonClicked);
    m_scrollArea->Scrolled.Subscribe(this, &MainMenuController::OnPlanetScroll);
    // Collected once, hidden labels included; KeepNamesBelowTheBar checks which of them are active
    // on each pass.
    m_worldNames = m_scrollArea->Content().FindAll<Label>(/*includeInactive=*/true);

    m_levelMap->LevelChosen.Subscribe(this, &MainMenuController::StartButtonClicked);
    m_colorMapUI->OnColorMapUICallback.Subscribe(this, [this](POWER_CARD_COLOR color) {
        // ShowLevelPopup takes no colour, so the choice is stored in ZoneManager before the popup
        // is filled.
        ZoneManager::Instance().SetSelectedColorWorld(color);
        ShowLevelPopup(0, WORLD_TYPE::COLOR_WORLD);
    });
    m_colorMapUI->OnColorMapUnlockedCallback.Subscribe(
        this, [this] { Child<ColorPlanet>("ColorPlanet").SetIsColorPlanetUnlocked(true); });
    m_eventMapUI->OnEventPlayButtonClicked.Subscribe(this, [this](const std::shared_ptr<LevelData>& level) {
        // An event level comes as data and not as an index, so this bypasses ShowLevelPopup. The
        // call to LevelPopup also sets m_levelPopup, which the next line dereferences.
        LevelPopup().SetEventLevelInfoUI(level);
        m_popupManager->ShowPopup(*m_levelPopup, true, true, 0);
    });
}

void MainMenuController::ScrollToZone(WORLD_TYPE world, ZONE_TYPE zone) {
    m_scrollArea->SetValue(ScrollValueOf(world, zone));
    // Places the backdrop directly, so its position does not depend on whether SetValue raises
    // Scrolled.
    OnPlanetScroll();
}

// Under a zone's map, the world map is out of sight, and what moves in it is not drawn.
void MainMenuController::LateUpdate() {
    const bool isOutOfSight = m_levelMap->HidesWhatIsBeneath();
    m_world->SetOpacity(isOutOfSight ? 0 : 1);
    if (!isOutOfSight) KeepNamesBelowTheBar();
}

// A name of the world fades out over its own height as it nears the top bar, and is gone before any of it lies under
// the bar, where the window's edge would cut it and the bar show it dimly.
void MainMenuController::KeepNamesBelowTheBar() {
    // Y grows upwards, so max.y is a name's top edge. For a name 40 high and a bar bottom at 600,
    // a top edge at 560 gives 1, at 580 gives 0.5, and at 600 or above gives 0. The lower limit of
    // 1 on the height keeps an empty label from dividing by zero.
    const float barBottom = m_playerToolbar->DrawnBounds().min.y;
    for (Label* name : m_worldNames) {
        if (!name->IsActive()) continue;
        const Rect box = name->WorldBounds();
        name->SetOpacity(std::clamp((barBottom - box.max.y) / std::max(box.Size().y, 1.f), 0.f, 1.f));
    }
}

// Value 0.5 leaves the backdrop at 0, and the ends of the scroll put it at -25 and +25, which
// together make up PARALLAX_TRAVEL.
void MainMenuController::OnPlanetScroll() { m_bgRoot->SetY((m_scrollArea->Value() - 0.5f) * PARALLAX_TRAVEL); }

// Opens a zone's map if the zone is unlocked and has its speed rewards. Both refusals return
// before SetZone, so a touch that only opens a popup leaves the selection as it was.
// ReturnFromLevel calls this too, with fadeIn false.
void MainMenuController::PlanetButtonClicked(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty, bool fadeIn) {
    auto& player = ParseManager::Instance();
    const std::string title = ZoneManager::GetZoneTitle(WORLD_TYPE::MAIN_WORLD, zone, difficulty);
    if (!player.IsZoneUnlocked(zone, difficulty)) {
        m_popupManager->ShowBasicMessagePopup(Language::Get("msg_planet_locked", "Message"), title);
        return;
    }
    // A zone can be unlocked and still fail here. The popup then sets the player's total of speed
    // rewards against the number this zone and difficulty ask for.
    if (!PlanetUI::HasSpeedRewardsFor(zone, difficulty)) {
        auto& popup = m_popupManager->GetPopup<PopupSpeedRewardUI>(POPUP_TYPE::SPEED_REWARD);
        popup.SetSpeedRewardUI(title, player.GetTotalSpeedRewardsCount(),
                               Global::GameData->GetParallelUnlockCount(zone, difficulty));
        m_popupManager->ShowPopup(popup);
        return;
    }
    // Has to precede ShowMapHeader, which takes its title from the selection in ZoneManager.
    ZoneManager::Instance().SetZone(zone, difficulty);
    m_levelMap->Show(fadeIn);
    ShowMapHeader(fadeIn ? PLATE_DURATION : 0);
    // When OnStart reopens the map, OfferRateUs reads this result and stays silent if a tutorial
    // step has started.
    m_hasOnEnterTutorial = m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::MAIN_MAP_MENU);
}

void MainMenuController::ColorPlanetButtonClicked() {
    // Checked before the selection changes, so a full inventory leaves the player at the planets
    // with nothing selected anew.
    if (!HasInventoryRoom()) return;
    ZoneManager::Instance().ChangeToColorPlanet();
    m_colorMapUI->SetActive(true);
    ShowMapHeader(PLATE_DURATION);
}

void MainMenuController::EventPlanetButtonClicked() {
    if (!HasInventoryRoom()) return;
    ZoneManager::Instance().ChangeToEventPlanet();
    m_eventMapUI->SetActive(true);
    // The map is made active first and then filled, each time it is opened.
    m_eventMapUI->InitEventMapUI(/*resetBoxColor=*/true);
    ShowMapHeader(PLATE_DURATION);
}

// The checks run from the most basic to the last: a locked planet, the day's levels used up, then
// room in the inventory. Only a touch that passes all three changes the zone.
void MainMenuController::DailyPlanetButtonClicked() {
    m_tutorialMenuManager->HideMenuTutorial();
    const std::string title =
        ZoneManager::GetZoneTitle(WORLD_TYPE::DAILY_WORLD, ZONE_TYPE::TOTAL, ZONE_DIFFICULTY_TYPE::TOTAL);
    if (!Child<DailyPlanet>("DailyPlanet").IsUnlocked()) {
        m_popupManager->ShowBasicMessagePopup(Language::Get("msg_daily_planet_locked", "Message"), title);
    } else if (ParseManager::Instance().GetDailyEventLevel() >= DailyPlanet::LEVELS_PER_DAY) {
        m_popupManager->ShowBasicMessagePopup(Language::Get("msg_daily_done", "Message"), title, /*showBlocker=*/true,
                                              /*showTimer=*/true);
    } else if (HasInventoryRoom()) {
        ZoneManager::Instance().ChangeToDailyEventZone();
        ShowLevelPopup(0, WORLD_TYPE::DAILY_WORLD);
    }
}

// Runs when a level is chosen on a zone's map. The hint is hidden first, so it is gone even if the
// inventory popup opens in place of the level.
void MainMenuController::StartButtonClicked(int levelIndex) {
    m_tutorialMenuManager->HideMenuTutorial();
    if (HasInventoryRoom()) ShowLevelPopup(levelIndex, WORLD_TYPE::MAIN_WORLD);
}

// The shared last step of opening a zone, colour or event map. The caller must have changed the
// selection in ZoneManager already, since the title is read from there.
void MainMenuController::ShowMapHeader(float plateDuration) {
    UpdateMainButtons();
    m_mapHeader->SetActive(true);
    m_mapHeader->Child<Label>("MapTitle").SetText(ZoneManager::Instance().GetZoneTitle());
    m_playerToolbar->ShowBgPlate(plateDuration);
    PlaySound(Audio::UI_PLANET_CLICK);
}

// Serves both the back button on the map and the device's back key. It adds the main menu tutorial
// to the plain closing, which TutorialForceBackButtonCallback leaves out.
void MainMenuController::LevelBackButtonClicked() {
    TutorialForceBackButtonCallback();
    m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::MAIN_MENU);
    // The step may have been the one that brings the main buttons.
    UpdateMainButtons();
}

void MainMenuController::TutorialForceBackButtonCallback() {
    // While the event map is animating, the call does nothing: the maps stay as they are and the
    // selection is kept.
    if (m_eventMapUI->IsAnimating()) return;
    if (m_levelMap->IsActive()) m_levelMap->Hide();
    // The colour and event maps are switched off without asking which one is open, as this changes
    // nothing for an inactive one.
    m_colorMapUI->SetActive(false);
    m_eventMapUI->SetActive(false);
    m_mapHeader->SetActive(false);
    UpdateMainButtons();
    m_playerToolbar->HideBgPlate(PLATE_DURATION);

    auto& zones = ZoneManager::Instance();
    // Colour, zone and world are reset together. If the world stayed set, the next opening of the
    // scene could reopen a map that the player had closed.
    zones.SetSelectedColorWorld(POWER_CARD_COLOR::TOTAL);
    zones.SetZone(ZONE_TYPE::TOTAL, ZONE_DIFFICULTY_TYPE::TOTAL);
    zones.SetWorldType(WORLD_TYPE::NONE);
}

bool MainMenuController::HasInventoryRoom() {
    const bool isFull = UserPlayer::Instance().IsInventoryExceedsLimit();
    if (isFull) m_popupManager->ShowPopup(POPUP_TYPE::INVENTORY_FULL);
    return !isFull;
}

PopupLevelUI& MainMenuController::LevelPopup() {
    auto& popup = m_popupManager->GetPopup<PopupLevelUI>(POPUP_TYPE::LEVEL_INFO);
    // m_levelPopup is null on the first call only, so the two handlers are subscribed once.
    // Without this test, each opening would add another pair, and the tutorial would be started
    // several times over.
    if (std::exchange(m_levelPopup, &popup) == nullptr) {
        popup.PopupUIButtonCallback.Subscribe(this, [this] { m_tutorialMenuManager->HideMenuTutorial(); });
        popup.PopupLevelDataFetchedCallback.Subscribe(
            this, [this] { m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::MAIN_LEVEL_MENU); });
    }
    return popup;
}

void MainMenuController::ShowLevelPopup(int levelIndex, WORLD_TYPE world) {
    // Must come before ShowPopup, because LevelPopup is what fills m_levelPopup.
    LevelPopup().SetLevelInfoUI(levelIndex, world);
    // The popup's own height leaves room for the daily rewards beneath it.
    const auto height = world == WORLD_TYPE::DAILY_WORLD ? std::nullopt : std::optional(0.f);
    m_popupManager->ShowPopup(*m_levelPopup, true, true, height);
}

// The gate stands for as long as it is not unlocked, and is ready from the exact count on: if 30
// speed rewards were needed, 30 would do and 29 would not.
void MainMenuController::InitPlanetGate() {
    const auto& player = ParseManager::Instance();
    auto& gate = Child<PlanetGateUI>("PlanetGate");
    gate.SetActive(!player.GetIsPlanetGateUnlocked());
    gate.SetIsGateReady(player.GetTotalSpeedRewardsCount() >= Global::GameData->m_secondWorldUnlockCount);
}

void MainMenuController::PlanetGateButtonClicked() {
    if (ParseManager::Instance().GetIsPlanetGateUnlocked()) {
        spdlog::warn("Planet gate has been unlocked!");
        return;
    }
    auto& popup = m_popupManager->GetPopup<PopupSpeedRewardUI>(POPUP_TYPE::SPEED_REWARD);
    // Uses the same popup as a planet short of speed rewards, but filled with the count for the
    // second world.
    popup.SetSecondWorldUI(ParseManager::Instance().GetTotalSpeedRewardsCount(),
                           Global::GameData->m_secondWorldUnlockCount);
    m_popupManager->ShowPopup(popup);
}

void MainMenuController::OpenPlanetGate() {
    // Input stays off from here until the animation's end callback turns it back on, so no touch
    // can reach the map while the gate opens.
    FindAncestor<Scene>()->SetInputEnabled(false);
    auto& gate = Child<PlanetGateUI>("PlanetGate");
    gate.OnPlanetGateUIAnimationEnded.Subscribe(this, [this](PlanetGateUI& opened) {
        m_planets.at(ToIndex(ZONE_TYPE::ZONE_4))->BreakShield();
        opened.OnPlanetGateUIAnimationEnded.Unsubscribe(this);
        opened.SetActive(false);
        FindAncestor<Scene>()->SetInputEnabled(true);
        spdlog::info("Planet Gate UI animation ended");
    });
    // Started after the subscription, so the end of the animation cannot be missed.
    gate.UnlockGate();
}

}  // namespace mv
