// The world map: the game's home screen, from which every level and every other menu is reached.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/enums/WorldEnums.h"
#include "ui/UIBaseController.h"

namespace mv {

class ColorMapUI;
class CountdownTimer;
class EventMapUI;
class Label;
class LevelMapUI;
class MainButtonBar;
class PlanetUICore;
class PlayerToolbar;
class PopupLevelUI;
class PopupUIBase;
class ScrollArea;
class TutorialMenuManager;

class MainMenuController : public UIBaseController {
public:
    // Closes whichever map is open and returns to the planets.
    void TutorialForceBackButtonCallback();
    bool AndroidBackButtonClicked() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void LateUpdate() override;

private:
    // Opening the scene (MainMenuController.cpp)
    void UpdatePlanets();
    void ReturnFromLevel(ZONE_TYPE playedZone);
    bool OfferRateUs();
    void GiveVipReward();
    Routine GiveVipRewardAfterSteps();
    Routine ShowAnnouncement();
    Routine FollowDeepLink();
    void InitExpeditionTimers();
    void UpdateExpeditions();

    // The planets and their maps (MainMenuMap.cpp)
    void BindPlanets();
    void ScrollToZone(WORLD_TYPE world, ZONE_TYPE zone);
    void OnPlanetScroll();
    void KeepNamesBelowTheBar();
    void PlanetButtonClicked(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty, bool fadeIn);
    void ColorPlanetButtonClicked();
    void EventPlanetButtonClicked();
    void DailyPlanetButtonClicked();
    void StartButtonClicked(int levelIndex);
    void LevelBackButtonClicked();
    void ShowMapHeader(float plateDuration);
    // If not, the popup that says so opens.
    bool HasInventoryRoom();
    PopupLevelUI& LevelPopup();
    void ShowLevelPopup(int levelIndex, WORLD_TYPE world);
    void InitPlanetGate();
    void PlanetGateButtonClicked();
    void OpenPlanetGate();

    // The main buttons and their popups (MainMenuButtons.cpp)
    void BindMainButtons();
    void UpdateMainButtons();
    // If not, the message shows.
    bool IsUnlockedOrExplain(std::string_view tutorialKey, std::string_view messageKey);
    void ShowMainStory(bool showAllStory);
    void FriendButtonClicked();
    void AchievementButtonClicked();
    void ExpeditionButtonClicked();
    void PopupUIUpdateCallback(PopupUIBase& popup);
    void PopupUIDidEnterCallback(PopupUIBase& popup);
    void PopupUIAboutToExitCallback(PopupUIBase& popup);

    TutorialMenuManager* m_tutorialMenuManager = nullptr;
    PlayerToolbar* m_playerToolbar = nullptr;
    MainButtonBar* m_mainButtons = nullptr;
    ScrollArea* m_scrollArea = nullptr;
    Node* m_bgRoot = nullptr;
    Node* m_world = nullptr;
    // By zone.
    std::vector<PlanetUICore*> m_planets;
    // Every text on the planets' scroll.
    std::vector<Label*> m_worldNames;
    LevelMapUI* m_levelMap = nullptr;
    ColorMapUI* m_colorMapUI = nullptr;
    EventMapUI* m_eventMapUI = nullptr;
    // The title and the back button: active while one of the three maps is open.
    Node* m_mapHeader = nullptr;
    PopupLevelUI* m_levelPopup = nullptr;
    // By row of the expedition table.
    std::vector<CountdownTimer*> m_expeditionTimers;
    bool m_hasOnEnterTutorial = false;
};

}  // namespace mv
