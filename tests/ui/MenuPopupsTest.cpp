/*
 * Drives the menu's popups by taps on a device that talks to the real backend, then checks the
 * record in memory, the stored row or what the screen shows. Rewards are tested against being paid
 * twice, by one copy of the game or by two. Several tests restart the game and wait for the login
 * scene before the main menu: the menu is also the scene they left, so waiting for it alone could
 * end too early.
 */
#include <fstream>
#include "account/login/LoginKeys.h"
#include "data/GameData.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "services/facebook/FBManager.h"

#include "app/Game.h"
#include "backend/ParseUtils.h"
#include "data/units/AlienCollectionData.h"
#include "driver/Backend.h"
#include "driver/Cards.h"
#include "driver/Hands.h"
#include "driver/OtherPlayer.h"
#include "driver/WriteWatch.h"
#include "foundation/LoadingManager.h"
#include "parse/Object.h"
#include "support/OnlineTest.h"
#include "support/Requests.h"
#include "ui/screens/PopupRewardUI.h"
#include "ui/screens/PopupUserFoundUI.h"

namespace mv {
namespace {

using MenuPopupsTest = OnlineTest;

// The payment hangs on two steps in order: the Confirm tap, then the game regaining focus. Focus
// alone pays nothing, the first return after the tap pays, and a second return adds nothing, so
// the gems end exactly one reward up.
TEST_F(MenuPopupsTest, RatingPaysOnceWhenThePlayerComesBack) {
    const int gems = Player().GetGem();
    Popups().ShowPopup(POPUP_TYPE::RATE_US);
    Application::FocusChanged().Raise(true);
    EXPECT_EQ(Player().GetGem(), gems);

    device.Tap("RATE_US/Confirm");
    Application::FocusChanged().Raise(true);
    Application::FocusChanged().Raise(true);
    device.ExpectText("REWARD", fmt::format("x{}", Global::GameData->RATE_US_REWARD));
    ReadBackRecord();
    EXPECT_EQ(Player().GetGem(), gems + Global::GameData->RATE_US_REWARD);
    EXPECT_EQ(Player().GetRateUsStatus(), RATE_US_STATUS::RATED);
}

// The player rated the game from another copy, which was paid: this copy's rating pays nothing and shows no reward.
TEST_F(MenuPopupsTest, RatingOnTwoCopiesPaysOnce) {
    const int reward = Global::GameData->RATE_US_REWARD;
    // Saved first, so that the gems read from the row are a base that both copies share.
    SaveRecord(device);
    const int gems = StoredUser()->GetInt("Gem");
    const OtherPlayer copy = OtherPlayer::Me();
    // The other copy stores a total, not an increase, together with the "rating" notice in one
    // request. With 50 gems and a reward of 20 the row holds 70, and the checks below would see 90
    // if this copy paid too.
    copy.Request("PUT", "users/" + copy.Id(),
                 {{"Gem", gems + reward}, {"Notices", {{"__op", "Add"}, {"objects", {"rating"}}}}});

    Popups().ShowPopup(POPUP_TYPE::RATE_US);
    device.Tap("RATE_US/Confirm");
    Application::FocusChanged().Raise(true);
    device.WaitUntil([&] { return !Player().User().IsBusy() && !Hands::Find("RATE_US"); }, "the save");
    // A reward popup that came late would be missed without this extra second.
    device.Wait(1);
    EXPECT_FALSE(Hands::Find("REWARD"));
    EXPECT_EQ(StoredUser()->GetInt("Gem"), gems + reward);
    EXPECT_EQ(Player().GetGem(), gems + reward);
}

TEST_F(MenuPopupsTest, FollowingOpensThePageThatTheSettingsNameOrElseTheDefault) {
    const TempFolder folder;
    // Starts from the settings in use, so that the copy differs from them in this one link.
    auto settings = nlohmann::json::parse(std::ifstream(Backend::Shared().SettingsFile()));
    settings["links"]["youtube"] = "https://videos.example/ours";
    std::ofstream(folder.Path() / "settings.json") << settings;
    Game::Launch(folder.Path() / "settings.json");
    WaitForScene(device, SCENE_TYPE::LOGIN_MENU_SCENE);
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);

    std::vector<std::string> opened;
    Application::UrlOpened().Subscribe(&Popups(), [&](const std::string& url) { opened.push_back(url); });
    Popups().ShowPopup(POPUP_TYPE::FOLLOW_US);
    device.Tap("FOLLOW_US/Youtube");
    device.Tap("FOLLOW_US/Twitter");
    EXPECT_THAT(opened, testing::ElementsAre("https://videos.example/ours", GlobalLinks().twitter));
    EXPECT_EQ(Player().GetFollowUsStatus(FOLLOW_US_TYPE::YOUTUBE), FOLLOW_US_STATUS::PROCESSING);
}

TEST_F(MenuPopupsTest, TheSettingsAndTheTitleShowTheOneVersionOfTheGame) {
    const std::string version = fmt::format("v{}", ParseUtils::CURRENT_USER_VERSION);
    Popups().ShowPopup(POPUP_TYPE::SETTINGS);
    device.ExpectText("SETTINGS/Version", version);
    device.Relaunch();
    WaitForScene(device, SCENE_TYPE::LOGIN_MENU_SCENE);
    device.ExpectText("Version", version);
}

TEST_F(MenuPopupsTest, ALanguageOfTheListRestartsTheGameInIt) {
    Popups().ShowPopup(POPUP_TYPE::SETTINGS);
    device.Tap("SETTINGS/Language");
    device.Tap("LANGUAGE/JA");
    WaitForScene(device, SCENE_TYPE::LOGIN_MENU_SCENE);
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    EXPECT_EQ(Language::CurrentLanguage(), LanguageCode::JA);
}

TEST_F(MenuPopupsTest, AFoundAccountWithoutAnAlienShowsTheFirstOne) {
    auto& popup = Popups().GetPopup<PopupUserFoundUI>(POPUP_TYPE::USER_FOUND);
    const auto user = std::make_shared<parse::Object>("_User");
    // The first user has an alien, so its picture is in place when the second, who has none, is
    // set. Without it the check could pass on a sprite that was there from the start.
    user->Set("EquippedAlien", "alien_5");
    popup.SetParseUser(user);
    popup.SetParseUser(std::make_shared<parse::Object>("_User"));
    EXPECT_EQ(popup.Child<Sprite>("Alien").SpriteName(), Global::AlienCollectionData->GetBigAlienSpriteName(0));
}

TEST_F(MenuPopupsTest, ARewardedCardIsPresentedOverTheMenuWhichThenTakesTouchesAgain) {
    const auto card = GrantCard(POWER_CARD_RARITY::RARE, POWER_CARD_COLOR::RED, /*powerIndex=*/0);
    PopupRewardUI::Present(Popups(), {.m_powerCardList = {card}});
    device.Tap("TouchCatcher");
    BreakPlate(device);
    device.Tap("NextCard");
    device.WaitUntil([] { return !LoadingManager::Instance().IsCardSceneOnTop(); }, "the card scene to go");
    // Works only if nothing of the card scene still catches touches.
    device.Tap("AchievementButton");
    device.WaitFor("ACHIEVEMENT");
}

TEST_F(MenuPopupsTest, ALinkedLoginShowsAsConnectedAndChangesThePortrait) {
    // Held by reference across both logins, so the menu scene has to stay loaded under the
    // settings popup.
    const auto& portrait = dynamic_cast<Sprite&>(device.WaitFor("Toolbar/Portrait"));
    EXPECT_EQ(portrait.SpriteName(), "ui_profile_01");
    Popups().ShowPopup(POPUP_TYPE::SETTINGS);
    for (const char* login : {"SETTINGS/GameService", "SETTINGS/Apple"}) {
        device.Tap(login);
        device.Tap("SystemDialog/Confirm");
        device.ExpectText(login, "Connected");
        EXPECT_FALSE(Device::CanTouch(device.WaitFor(login)));
    }
    EXPECT_EQ(portrait.SpriteName(), "ui_profile_02");
}

// Covers both answers to the offer. The first account links Facebook; a second guest on the same
// device then tries the same login and is offered the account that owns it. Cancel must log
// Facebook out again, and Confirm must end in the first account's user id.
TEST_F(MenuPopupsTest, LinkingALoginOfAnotherAccountOffersToSwitchToIt) {
    const auto linkFacebook = [this] {
        device.Tap("SETTINGS/Facebook");
        device.Tap("SystemDialog/Confirm");
    };
    const std::string firstAccount = Player().GetUserId();
    Popups().ShowPopup(POPUP_TYPE::SETTINGS);
    linkFacebook();
    device.ExpectText("SETTINGS/Facebook", "Log Out");

    // Somebody starts a new game on this device.
    WriteWatch::End();
    const RoutineHandle leaving = Player().Start(Player().LogoutParseUser(std::make_shared<ParseResult>(), true));
    device.WaitUntil([&] { return !leaving.IsRunning(); }, "the logout");
    // Without the stored guest token the next launch cannot resume the first guest by it, so the
    // sign-up below makes a second account.
    KeyValueStore::Remove(LoginKeys::GUEST_SESSION_TOKEN);
    device.Relaunch();
    SignUpAsGuest(device, "Second");
    SkipTutorials();
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);

    Popups().ShowPopup(POPUP_TYPE::SETTINGS);
    linkFacebook();
    device.ExpectText("USER_FOUND/PlayerName", "Nova");
    device.Tap("USER_FOUND/Cancel");
    // The next attempt has to start logged out, so it waits until Cancel has undone this one.
    device.WaitUntil([] { return !FBManager::Instance().IsLoggedIn(); }, "the login to be undone");

    linkFacebook();
    device.Tap("USER_FOUND/Confirm");
    WaitForScene(device, SCENE_TYPE::LOGIN_MENU_SCENE);
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    EXPECT_EQ(Player().GetUserId(), firstAccount);
}

}  // namespace
}  // namespace mv
