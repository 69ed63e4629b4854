// The main menu's buttons, and what it does when the popups that they open come and go.
#include "backend/ParseManager.h"
#include "collection/expeditions/PopupExpeditionUI.h"
#include "engine/widgets/ScrollArea.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/LoadingManager.h"
#include "foundation/UIUtils.h"
#include "services/crosspromo/CrossPromoAgent.h"
#include "services/gameservice/GameAgent.h"
#include "social/friends/PopupFriendUI.h"
#include "ui/popup/PopupManager.h"
#include "world/event/EventMapUI.h"
#include "world/map/ColorMapUI.h"
#include "world/menu/MainButtonBar.h"
#include "world/menu/MainMenuController.h"
#include "world/missions/PopupAchievementUI.h"
#include "world/story/StoryController.h"
#include "world/tutorial/TutorialMenuManager.h"

namespace mv {
namespace {

constexpr std::pair<const char*, SCENE_TYPE> SCENE_BUTTONS[] = {
    {"HiveButton", SCENE_TYPE::HIVE_MENU_SCENE},
    {"CardButton", SCENE_TYPE::CARD_MENU_SCENE},
    {"EvolveButton", SCENE_TYPE::EVOLVE_MENU_SCENE},
    {"GalleryButton", SCENE_TYPE::GALLERY_MENU_SCENE},
};

// Only popups that can be shown without preparation belong here; those that need a view, timers or
// an unlock check first have handlers of their own.
constexpr std::pair<const char*, POPUP_TYPE> POPUP_BUTTONS[] = {
    {"SparkButton", POPUP_TYPE::SPARK_MENU},   {"MailButton", POPUP_TYPE::MAILBOX},
    {"SettingButton", POPUP_TYPE::SETTINGS},   {"HelpButton", POPUP_TYPE::HELP},
    {"FollowUsButton", POPUP_TYPE::FOLLOW_US},
};

// The far planets are switched off while one of these popups is up.
bool CoversScreen(POPUP_TYPE type) { return type == POPUP_TYPE::GUILD || type == POPUP_TYPE::FRIEND; }

}  // namespace

// The button bar and the popup manager must be set before this runs, as their events are
// subscribed to here. The tutorial manager is used only once a callback fires.
void MainMenuController::BindMainButtons() {
    using enum MAIN_MENU_SUB_TYPE;
    BindButton("AlienButton", [this] { m_mainButtons->ShowSubButtons(ALIEN_BTN); });
    BindButton("ExtraButton", [this] { m_mainButtons->ShowSubButtons(EXTRA_BTN); });
    BindButton("ShopsButton", [this] {
        // A locked menu does not open; the tap shows a message instead. The lock is read at each
        // tap, so the button works as soon as the tutorial step is completed.
        if (IsUnlockedOrExplain(Global::KEY_UNLOCK_SHOP, "msg_shop_locked")) m_mainButtons->ShowSubButtons(SHOP_BTN);
    });
    BindButton("SocialButton", [this] {
        if (IsUnlockedOrExplain(Global::KEY_UNLOCK_SOCIAL, "msg_social_locked"))
            m_mainButtons->ShowSubButtons(FRIEND_BTN);
    });
    m_mainButtons->SubMenuOpened.Subscribe(
        this, [this] { m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::MAIN_SUB_MENU); });
    // Going straight from one sub-menu to another passes through this state briefly, since the bar
    // raises its close event before the next open event.
    m_mainButtons->SubMenuClosed.Subscribe(
        this, [this] { m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::MAIN_MENU); });

    for (const auto& entry : SCENE_BUTTONS) {
        // The scene is copied into the callback, which runs long after the loop has ended.
        BindButton(entry.first, [scene = entry.second] { LoadingManager::Instance().LoadScene(scene); });
    }
    for (const auto& entry : POPUP_BUTTONS) {
        BindButton(entry.first, [this, type = entry.second] { m_popupManager->ShowPopup(type); });
    }
    BindButton("FriendButton", &MainMenuController::FriendButtonClicked);
    BindButton("AchievementButton", &MainMenuController::AchievementButtonClicked);
    BindButton("ExpeditionButton", &MainMenuController::ExpeditionButtonClicked);
    BindButton("ShopButton", [this] { m_popupManager->ShowMainShop(SHOP_ITEM_TYPE::GEM); });
    BindButton("GuildButton", [this] {
        if (IsUnlockedOrExplain(Global::KEY_UNLOCK_GUILD, "msg_guild_locked"))
            m_popupManager->ShowPopup(POPUP_TYPE::GUILD);
    });
    // The guild step is looked up at the tap and not when binding, so the story shown keeps up
    // with the player's progress.
    BindButton("StoryButton",
               [this] { ShowMainStory(ParseManager::Instance().IsTutorialCompleted(Global::KEY_UNLOCK_GUILD)); });
    BindButton("MoreGamesButton", [] { CrossPromoAgent::Instance().showMoreGame(); });
    Button& gameService = BindButton("GameServiceButton", [] { GameAgent::Instance().showAchievementUI(); });
    gameService.Child<Sprite>("Icon").SetSprite(UIUtils::GetBigGameServiceIconName());
    gameService.Child<Label>("Label").SetText(UIUtils::GetGameServiceLabel());

    // These events come for every popup of the manager, so each handler first checks which popup
    // it was given.
    m_popupManager->PopupUIUpdateCallback.Subscribe(this, &MainMenuController::PopupUIUpdateCallback);
    m_popupManager->PopupUIDidEnterCallback.Subscribe(this, &MainMenuController::PopupUIDidEnterCallback);
    m_popupManager->PopupUIAboutToExitCallback.Subscribe(this, &MainMenuController::PopupUIAboutToExitCallback);
}

// The colour and event maps need the foot of the screen for themselves.
void MainMenuController::UpdateMainButtons() {
    // Reads all three conditions afresh, so it has to be called again whenever the tutorial step
    // or the visibility of either map changes.
    m_mainButtons->SetActive(ParseManager::Instance().IsTutorialCompleted(Global::KEY_UNLOCK_MAIN_BUTTONS) &&
                             !m_colorMapUI->IsActive() && !m_eventMapUI->IsActive());
}

// Both asks and answers: a locked feature has already shown its message by the time this returns
// false, so callers need do nothing more.
bool MainMenuController::IsUnlockedOrExplain(std::string_view tutorialKey, std::string_view messageKey) {
    const bool isUnlocked = ParseManager::Instance().IsTutorialCompleted(tutorialKey);
    if (!isUnlocked) m_popupManager->ShowMessage(messageKey);
    return isUnlocked;
}

void MainMenuController::ShowMainStory(bool showAllStory) {
    LoadingManager::Instance().InitStoryController().SetStoryType(STORY_TYPE::MAIN, showAllStory);
}

void MainMenuController::FriendButtonClicked() {
    m_tutorialMenuManager->HideMenuTutorial();
    auto& popup = m_popupManager->GetPopup<PopupFriendUI>(POPUP_TYPE::FRIEND);
    popup.SetTutorialMenuManagerReference(m_tutorialMenuManager);
    // The popup is told to start on the received view only while the tutorial is sending the
    // player here and the step of adding the NPC is still to be done. Otherwise its default view
    // is not touched.
    if (m_tutorialMenuManager->GetCurrentTutorialScriptKey() == Global::KEY_GO_SOCIAL &&
        !ParseManager::Instance().IsTutorialCompleted(Global::KEY_SOCIAL_ADD_NPC)) {
        popup.SetDefaultViewType(ToInt(FRIEND_MENU_VIEW_TYPE::RECEIVED));
    }
    m_popupManager->ShowPopup(popup);
}

void MainMenuController::AchievementButtonClicked() {
    // Comes before the script key is read below, so the choice of view takes in any change that
    // the activation makes to it.
    m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::MAIN_ACHIEVEMENT_MENU);
    auto& popup = m_popupManager->GetPopup<PopupAchievementUI>(POPUP_TYPE::ACHIEVEMENT);
    if (m_tutorialMenuManager->GetCurrentTutorialScriptKey() == Global::KEY_GO_ACHIEVEMENT) {
        popup.SetDefaultViewType(ACHIEVEMENT_MENU_VIEW_TYPE::QUEST);
    }
    // The popup is shown last, once its starting view has been chosen.
    m_popupManager->ShowPopup(popup);
}

void MainMenuController::ExpeditionButtonClicked() {
    auto& popup = m_popupManager->GetPopup<PopupExpeditionUI>(POPUP_TYPE::EXPEDITION);
    // Handed over on every tap before the popup is shown, so it works with the timers that the
    // menu holds at that moment.
    popup.SetTimerReferences(m_expeditionTimers);
    m_popupManager->ShowPopup(popup);
}

void MainMenuController::PopupUIUpdateCallback(PopupUIBase& popup) {
    // The update event of the speed reward popup is the menu's cue to open the planet gate;
    // updates of other popups are ignored.
    if (popup.PopupUIType() == POPUP_TYPE::SPEED_REWARD) OpenPlanetGate();
}

void MainMenuController::PopupUIDidEnterCallback(PopupUIBase& popup) {
    // Waits until the popup has fully entered, so the planets do not vanish while it is still on
    // its way in. The exit handler brings them back before it starts to leave.
    if (CoversScreen(popup.PopupUIType())) Child("FarPlanets").SetActive(false);
}

void MainMenuController::PopupUIAboutToExitCallback(PopupUIBase& popup) {
    if (CoversScreen(popup.PopupUIType())) Child("FarPlanets").SetActive(true);
    if (const auto* missions = dynamic_cast<PopupAchievementUI*>(&popup)) {
        // The script is updated before the main menu state is activated, so that the activation
        // works with the step that the player has reached by now.
        m_tutorialMenuManager->UpdateMenuTutorialScript();
        m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::MAIN_MENU);
        // An ad follows only a visit in which something was claimed; opening and closing the popup
        // without a claim shows none.
        if (missions->RewardClaimedCount() > 0) Global::ShowAchievementInterstitialAd();
    }
    if (const auto* expeditions = dynamic_cast<PopupExpeditionUI*>(&popup)) {
        // Runs after every visit, with or without a claim, while the ad below depends on the
        // number of claims.
        UpdateExpeditions();
        if (expeditions->RewardClaimCount() > 0) Global::ShowExpeditionInterstitialAd();
    }
}

}  // namespace mv
