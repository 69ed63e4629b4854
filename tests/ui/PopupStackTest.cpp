/*
 * Exercises one scene's popup stack: showing, hiding, auto popups, message boxes, the back key and
 * the blockers behind them. The tests drive the popups of a controller added to the active scene
 * by calls, taps and back keys, and step the device so that slides and timers run. The number of
 * popups and the number of blockers have to agree, as a blocker left behind would go on swallowing
 * touches. Many tests therefore end by checking that nothing of the stack remains.
 */
#include <gmock/gmock.h>

#include "account/session/GameSession.h"
#include "data/levels/LevelData.h"
#include "engine/platform/Application.h"
#include "foundation/GameUtils.h"
#include "foundation/Global.h"
#include "foundation/LoadingManager.h"
#include "support/GameTest.h"
#include "support/LocalPlayer.h"
#include "ui/Busy.h"
#include "ui/UIBaseController.h"
#include "ui/popup/PopupManager.h"
#include "ui/popup/PopupMessageBox.h"
#include "ui/screens/PopupRewardUI.h"

namespace mv {
namespace {

using enum POPUP_TYPE;

// Offers the back key to the popups first and counts the keys they leave to the scene, so a count
// of 0 shows that no key got through.
struct Controller : UIBaseController {
    bool AndroidBackButtonClicked() override {
        if (!BackKeyGoesToPopups()) ++ownBackActions;
        return true;
    }
    int ownBackActions = 0;
};

class PopupStackTest : public GameTest {
protected:
    void Settle() { device.Wait(0.5f); }
    // Looks for the nodes as well as the count, because a blocker or touch catcher left in the
    // tree could still take touches with no popup listed.
    void ExpectNothingLeft() {
        Settle();
        EXPECT_EQ(popups.PopupCount(), 0);
        EXPECT_EQ(Hands::Find("Popups/Blocker"), nullptr);
        EXPECT_EQ(Hands::Find("TouchCatcher"), nullptr);
    }

    // Members are built in this order, so the player's data is in place before the controller is
    // added and its popups are taken from it.
    LocalPlayer player;
    Controller& controller = Scenes::Active().Add<Controller>();
    PopupManager& popups = controller.Popups();
};

// Each callback adds a word, so one string checks order and number together: a callback that came
// twice or out of turn would change it. The close button reports `false`, hence "no", and does so
// before the hiding begins.
TEST_F(PopupStackTest, EventsComeInOrderAroundAShowAndAHide) {
    std::string events;
    auto& help = popups.GetPopup(HELP);
    help.PopupUIAboutToShowCallback.Subscribe(&help, [&] { events += "show "; });
    popups.PopupUIAboutToEnterCallback.Subscribe(&help, [&] { events += "enter "; });
    popups.PopupUIDidEnterCallback.Subscribe(&help, [&] { events += "entered "; });
    help.PopupUIButtonCallback.Subscribe(&help, [&](PopupUIBase&, bool yes) { events += yes ? "yes " : "no "; });
    help.PopupUIAboutToHideCallback.Subscribe(&help, [&] { events += "hide "; });
    popups.PopupUIAboutToExitCallback.Subscribe(&help, [&] { events += "exit "; });
    popups.PopupUIDidExitCallback.Subscribe(&help, [&] { events += "exited"; });

    popups.ShowPopup(help);
    device.Tap("HELP/Close");
    ExpectNothingLeft();
    EXPECT_EQ(events, "show enter entered no hide exit exited");
    EXPECT_FALSE(help.IsActive());
}

// The credits take the first key and the settings the second; the third finds no popup and reaches
// the controller.
TEST_F(PopupStackTest, TheBackKeyClosesOnePopupAtATimeAndThenReachesTheScene) {
    popups.ShowPopup(SETTINGS);
    device.Tap("SETTINGS/Credits");
    Settle();
    // The popup beneath is still on the stack but out of reach of touches.
    EXPECT_EQ(Hands::FindTouchable("SETTINGS/Music"), nullptr);
    device.Back();
    EXPECT_EQ(popups.GetTopPopup()->PopupUIType(), SETTINGS);
    device.Back();
    EXPECT_EQ(controller.ownBackActions, 0);
    device.Back();
    EXPECT_EQ(controller.ownBackActions, 1);
    ExpectNothingLeft();
}

TEST_F(PopupStackTest, TheBackKeyIsSwallowedWhileBusyLockedOrUnderASystemDialog) {
    {
        // The inner scope ends while the outer one lives, so the key stays blocked only if busy
        // scopes are counted rather than switched on and off.
        const BusyScope outer;
        { const BusyScope inner; }
        device.Back();
        EXPECT_EQ(Hands::Find("Toast"), nullptr);
    }
    Global::IsBackButtonDisabled = true;
    device.Back();
    device.ExpectText("Toast", "Back button is temporary disabled");
    // The flag is global, so it is put back before the steps and tests that follow.
    Global::IsBackButtonDisabled = false;

    // The back key dismisses this dialog and must not quit; the next one is confirmed and must.
    LoadingManager::QuitGame();
    device.Back();
    Settle();
    EXPECT_EQ(Hands::Find("SystemDialog"), nullptr);
    EXPECT_EQ(controller.ownBackActions, 0);
    EXPECT_FALSE(Application::IsQuitting());

    LoadingManager::QuitGame();
    device.Tap("SystemDialog/Confirm");
    Settle();
    EXPECT_TRUE(Application::IsQuitting());
}

TEST_F(PopupStackTest, TheBusyIndicatorBlocksTouchesFromItsFirstFrame) {
    popups.ShowPopup(HELP);
    // The place is looked up before the game is busy, and the tap then comes with no frame stepped
    // here in between.
    const Vec2 close = device.Reach("HELP/Close").WorldPosition();
    const BusyScope busy;
    device.TapAt(close);
    EXPECT_EQ(popups.PopupCount(), 1);
}

// The second show comes at 2 s and asks for 3 s anew. At 4 s the popup still stands, though its
// first time would have run out at 3 s, and it closes at 5 s.
TEST_F(PopupStackTest, ShowingAnAutoPopupAgainRestartsItsTimeAndAddsNoBlocker) {
    popups.ShowAutoPopup(popups.GetPopup(HELP), 3);
    device.Wait(2);
    popups.ShowAutoPopup(popups.GetPopup(HELP), 3);
    device.Wait(2);
    EXPECT_EQ(popups.PopupCount(), 1);
    EXPECT_EQ(popups.BlockerCount(), 1);
    device.Wait(1);
    ExpectNothingLeft();
}

// The popup's 1 s is over while the box still covers it, so both stand at 2 s. Confirming the box
// calls the retry and lets the overdue popup go too.
TEST_F(PopupStackTest, AnAutoPopupWaitsForTheBoxAboveIt) {
    popups.ShowAutoPopup(popups.GetPopup(HELP), 1);
    bool retried = false;
    popups.ShowRetryMessagePopup([&] { retried = true; });
    device.Wait(2);
    EXPECT_EQ(popups.PopupCount(), 2);
    device.Tap("MESSAGE_BOX/Confirm");
    ExpectNothingLeft();
    EXPECT_TRUE(retried);
}

TEST_F(PopupStackTest, OnlyTheTouchPopupClosesOnATouch) {
    int closings = 0;
    PopupRewardUI::Present(popups, {.m_gold = 5}, &controller, [&] { ++closings; });
    popups.ShowErrorMessagePopup("Trouble");
    Settle();
    // With the error box on top this touch closes neither popup. The same touch after Ok closes
    // the reward, whose callback runs once.
    device.TapAt({0, 450});
    EXPECT_EQ(popups.PopupCount(), 2);
    device.Tap("MESSAGE_BOX/Ok");
    Settle();
    device.TapAt({0, 450});
    ExpectNothingLeft();
    EXPECT_EQ(closings, 1);
}

// Rewards stand over whatever was on screen, and their plate and their "tap to continue" cut through its texts: what
// lies beneath is dimmed until those texts are not read, over the scene alone and over another popup. A list's white
// title kept at a sixth of its light still reads plainly on its dark row, the more so under the rays' glow, and at a
// thirtieth it still reads on a screen in a dark room: less than one grey level of white may come through.
TEST_F(PopupStackTest, RewardsDimWhatLiesBeneathUntilItsTextsAreNotRead) {
    for (const bool overPopup : {false, true}) {
        if (overPopup) popups.ShowPopup(SETTINGS);
        PopupRewardUI::Present(popups, {.m_gold = 5});
        Settle();
        // The share of light that passes all the blockers together, each letting 1 - alpha
        // through. Two at 0.9 would leave 0.1 * 0.1 = 0.01, still above the limit of about 0.0039.
        float light = 1;
        for (const Button* blocker : popups.FindAll<Button>()) {
            if (blocker->Name() == "Blocker") light *= 1 - blocker->Alpha();
        }
        EXPECT_LE(light, 1 / 255.0f) << (overPopup ? "over a popup" : "over the scene");
        device.TapAt({0, 450});
        if (overPopup) device.Tap("SETTINGS/Close");
        ExpectNothingLeft();
    }
}

// Of framed popups one over another, only the top one shows its title plate, title and close: those of the one below
// stood beside them as if they were its own, and on the tallest screen one close lay on the other.
TEST_F(PopupStackTest, AFramedPopupUnderAnotherShowsNoTitleNorCloseUntilItIsOnTopAgain) {
    Screen::SetHeight(Screen::MAX_HEIGHT);
    // The pause names the level.
    GameSession::Instance().SetLevelData(std::make_shared<LevelData>());
    // A part may be missing from a frame, inactive or merely transparent; all three count as not
    // shown.
    const auto shownHead = [](const PopupUIBase& popup) {
        std::vector<std::string> shown;
        for (const char* part : PopupUIBase::FRAME_HEAD) {
            const Node* head = popup.FindChild(part);
            if (head != nullptr && head->IsActiveInHierarchy() && head->Opacity() > 0) shown.emplace_back(part);
        }
        return shown;
    };
    struct Stack {
        POPUP_TYPE lower;
        const char* opener;
        const char* upper;
    };
    for (const auto& [lower, opener, upper] :
         {Stack{PAUSE_GAME, "PAUSE_GAME/Confirm", "MESSAGE_BOX"}, Stack{SETTINGS, "SETTINGS/Language", "LANGUAGE"}}) {
        SCOPED_TRACE(opener);
        const PopupUIBase& below = popups.GetPopup(lower);
        popups.ShowPopup(lower);
        Settle();
        // Frames may differ in the parts they have, so each popup is later compared with its own
        // list rather than a fixed one.
        const std::vector<std::string> ownHead = shownHead(below);
        EXPECT_THAT(ownHead, testing::Contains("Title"));
        device.Tap(opener);
        const auto& above = dynamic_cast<const PopupUIBase&>(device.WaitFor(upper));
        device.WaitUntil([&] { return above.IsAppeared(); }, "the popup above");
        EXPECT_THAT(shownHead(below), testing::IsEmpty());
        EXPECT_THAT(shownHead(above), testing::Contains("Title"));

        device.Back();
        Settle();
        EXPECT_EQ(shownHead(below), ownHead) << "on top again";
        device.Back();
        ExpectNothingLeft();
    }
}

// Closing the lowest of six popups must take exactly one blocker with it and leave the five boxes
// above in working order.
TEST_F(PopupStackTest, APopupCanLeaveFromUnderAnother) {
    popups.ShowPopup(HELP);
    for (int i = 0; i < 5; ++i) popups.ShowBasicMessagePopup("Hello");
    popups.GetPopup(HELP).Close();
    EXPECT_EQ(popups.BlockerCount(), 5);
    for (int i = 0; i < 5; ++i) device.Tap("MESSAGE_BOX/Ok");
    ExpectNothingLeft();
}

// Three frames into the slide out the popup is shown again, which must cancel the hiding. Going
// back from the first page wraps to the last, 6/6, so the popup takes touches and stands at its
// start.
TEST_F(PopupStackTest, ShowingAPopupThatSlidesOutKeepsIt) {
    popups.ShowPopup(HELP);
    Settle();
    popups.HidePopup();
    device.Step(3);
    popups.ShowPopup(HELP);
    Settle();
    device.Tap("HELP/Previous");
    device.ExpectText("HELP/Counter", "6/6");
}

// The target height counts only for an animated show: 333 without the slide leaves the popup at
// its own height, while 50 above that height with the slide is where it comes to rest.
TEST_F(PopupStackTest, APopupShownWithoutItsSlideRestsAtItsOwnHeight) {
    auto& help = popups.GetPopup(HELP);
    popups.ShowPopup(help, /*showBlocker=*/true, /*animated=*/false);
    const float ownHeight = help.Position().y;
    popups.HidePopup(/*hideBlocker=*/true, /*animated=*/false);
    Settle();

    popups.ShowPopup(help, /*showBlocker=*/true, /*animated=*/false, /*targetPosY=*/333);
    EXPECT_EQ(help.Position().y, ownHeight);
    popups.HidePopup(/*hideBlocker=*/true, /*animated=*/false);
    Settle();
    popups.ShowPopup(help, /*showBlocker=*/true, /*animated=*/true, /*targetPosY=*/ownHeight + 50);
    Settle();
    EXPECT_EQ(help.Position().y, ownHeight + 50);
}

TEST_F(PopupStackTest, AQuestionIsAnsweredOnceAndItsBoxForgetsIt) {
    std::string answers;
    const auto ask = [&] {
        popups.AskYesNo(
            controller, "", "Sure?", [&] { answers += 'y'; }, [&] { answers += 'n'; });
    };
    ask();
    // Raising the click directly, twice with no frame between, bypasses touch handling that could
    // stop a second tap, so the box itself must take just one answer.
    auto& confirm = dynamic_cast<Button&>(device.Reach("MESSAGE_BOX/Confirm"));
    confirm.Clicked.Raise();
    confirm.Clicked.Raise();
    Settle();
    ask();
    // The back key counts as a no.
    device.Back();
    Settle();
    // A plain message follows the questions; its Ok must not call their answers again.
    popups.ShowBasicMessagePopup("Hello");
    device.Tap("MESSAGE_BOX/Ok");
    ExpectNothingLeft();
    EXPECT_EQ(answers, "yn");
}

// Runs 40 rounds of 12 random actions and compares the counts after each action, so they must
// agree even in the middle of a slide. The back key is in the list twice and so is drawn more
// often.
TEST_F(PopupStackTest, NoOrderOfPopupsBoxesAndBackKeysLeavesABlocker) {
    const std::vector<std::function<void()>> actions{
        [&] { popups.ShowPopup(CREDITS); },
        [&] { popups.ShowAutoPopup(popups.GetPopup(HELP), 0.3f); },
        [&] { PopupRewardUI::Present(popups, {.m_gold = 5}); },
        [&] { popups.ShowBasicMessagePopup("Note"); },
        [&] { popups.ShowErrorMessagePopup("Trouble"); },
        [&] { device.Back(); },
        [&] { device.Back(); },
        [&] {
            device.TapAt({0, 450});
        },
        [&] { device.Step(7); },
    };
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 12; ++i) {
            GameUtils::PickRandom(actions)();
            ASSERT_EQ(popups.BlockerCount(), popups.PopupCount());
        }
        // The count is taken once. If an auto popup leaves by itself meanwhile, the spare back
        // keys go to the controller, which merely counts them.
        for (int open = popups.PopupCount(); open > 0; --open) device.Back();
        ExpectNothingLeft();
    }
}

TEST_F(PopupStackTest, ABoxRestartsTheGameOnlyByTheRightButton) {
    int restarts = 0;
    // The hook refers to a local, so it must be replaced before the test returns.
    Global::Hooks.resetManagers = [&] { ++restarts; };
    popups.ShowErrorMessagePopup("Trouble", "", MESSAGE_BOX_ACTION::QUIT_GAME);
    device.Back();
    ExpectNothingLeft();
    EXPECT_EQ(restarts, 0);

    // Even while the game is busy the box's Cancel must take the tap, and it restarts the game,
    // whereas leaving the first box by the back key did not.
    const BusyScope busy;
    popups.ShowRetryMessagePopup([] { ADD_FAILURE() << "retried"; });
    device.Tap("MESSAGE_BOX/Cancel");
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(LoadingManager::Instance().CurrentScene(), SCENE_TYPE::LOGIN_MENU_SCENE);
    Global::Hooks.resetManagers = [] {};
}

}  // namespace
}  // namespace mv
