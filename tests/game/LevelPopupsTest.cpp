// The score screen and the offer to revive.
#include "account/session/ZoneManager.h"
#include "data/GameData.h"
#include "data/levels/LevelData.h"
#include "data/units/PlayerExperienceData.h"
#include "driver/Players.h"
#include "foundation/Global.h"
#include "game/popups/PopupEndGameUI.h"
#include "game/popups/PopupReviveUI.h"
#include "support/GameTest.h"
#include "support/LocalPlayer.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/ProgressBar.h"

namespace mv {
namespace {

// Shows the two popups without playing a level: the helpers put into the session what a finished
// or lost level would leave there. Tests that check payments start with an account on the backend
// and read it again after a relaunch.
class LevelPopupsTest : public GameTest {
protected:
    // The session is filled before UpdateEndGameUI, which gets no amounts as arguments. The bar
    // starts at level index 0 with no experience, whatever the player's record says. The gold goes
    // into the session only, so the record does not change by showing the popup.
    static PopupEndGameUI& ShowScore(int gold, int exp) {
        ZoneManager::Instance().SetZone(ZONE_TYPE::ZONE_0, ZONE_DIFFICULTY_TYPE::NORMAL);
        GameSession& session = GameSession::Instance();
        session.SetLevelData(std::make_shared<LevelData>());
        session.CollectGold(gold);
        session.SetExpReward(exp);
        auto& popup = PopupManager::Current().GetPopup<PopupEndGameUI>(POPUP_TYPE::END_GAME);
        popup.SetPlayerLevel(0, 0);
        popup.SetBonusReward(BONUS_REWARD_STATUS::NONE, nullptr);
        popup.UpdateEndGameUI(true);
        PopupManager::Current().ShowPopup(popup);
        popup.ShowAdsButton();
        return popup;
    }

    static PopupReviveUI& OfferRevive() {
        GameSession::Instance().SetLevelData(std::make_shared<LevelData>());
        auto& popup = PopupManager::Current().GetPopup<PopupReviveUI>(POPUP_TYPE::REVIVE_PLAYER);
        popup.UpdateReviveUI(true);
        PopupManager::Current().ShowPopup(popup);
        return popup;
    }

    void ReadRecordFromServer() {
        device.Relaunch();
        WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    }
};

TEST_F(LevelPopupsTest, TheBarStepsThroughEachLevelWithThatLevelsRequirementAndGold) {
    const LocalPlayer player;
    const PlayerExperienceData& table = *Global::PlayerExpData;
    player->SetPlayerLevel(3);
    // Enough for two levels with 5 left over. The bar goes from index 0 to index 2, shown as "Lv.
    // 3", and ends at 5 out of the third level's requirement.
    PopupEndGameUI& popup = ShowScore(0, table.GetRequiredExp(0) + table.GetRequiredExp(1) + 5);
    int levelUps = 0;
    int answers = 0;
    popup.OnLevelUpAnimationEnded.Subscribe(&popup, [&] { ++levelUps; });
    popup.PopupUIButtonCallback.Subscribe(&popup, [&] { ++answers; });

    popup.StartExpBarAnimation();
    // The back key is pressed while the bar is still moving. It must not count as an answer: the
    // single answer expected below is the tap on Confirm.
    popup.HandleAndroidBackButton();
    for (const int levelIndex : {1, 2}) {
        device.ExpectText("Content/GoldRow", "+" + std::to_string(table.GetLevelUpGold(levelIndex)));
    }
    device.Tap("Confirm");
    device.Step();
    EXPECT_EQ(levelUps, 2);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(popup.Child<Label>("Level").Text(), "Lv. 3");
    EXPECT_FLOAT_EQ(popup.Child<ProgressBar>("ExpBar").Progress(), 5.f / static_cast<float>(table.GetRequiredExp(2)));
}

TEST_F(LevelPopupsTest, OnlyAColourLevelFramesItsScoreInItsColour) {
    const LocalPlayer player;
    ZoneManager::Instance().SetSelectedColorWorld(POWER_CARD_COLOR::YELLOW);
    PopupEndGameUI& popup = ShowScore(0, 0);
    const Sprite& frame = popup.Child<Sprite>("ColorFrame0");
    // A colour world is selected, but the level is not of the COLOR type, so the frame gets no
    // sprite.
    EXPECT_EQ(frame.SpriteName(), "");

    popup.Close();
    device.Wait(1);
    auto level = std::make_shared<LevelData>();
    level->m_levelType = LEVEL_TYPE::COLOR;
    GameSession::Instance().SetLevelData(level);
    ZoneManager::Instance().SetSelectedColorWorld(POWER_CARD_COLOR::YELLOW);
    // The same popup is shown again, now for a COLOR level. The selected world is YELLOW both
    // times, so it is the level's type that brings the frame, whose sprite for YELLOW is the
    // orange one.
    PopupManager::Current().ShowPopup(popup);
    EXPECT_EQ(frame.SpriteName(), "ui_plate_frm_01_orange");
}

TEST_F(LevelPopupsTest, ASkippedVideoPaysNothingAndAWatchedOnePaysHalfTheGoldOnce) {
    StartAsVeteran(device);
    const int gold = ParseManager::Instance().GetGold();
    PopupEndGameUI& popup = ShowScore(101, 0);
    int answers = 0;
    popup.PopupUIButtonCallback.Subscribe(&popup, [&] { ++answers; });

    device.Tap("WatchVideo");
    // Back leaves the video early. Neither the popup's answer nor any gold may come of it, and the
    // button must stay usable for the second try.
    device.Back();
    device.Wait(1);
    EXPECT_EQ(answers, 0) << "the back key belongs to the video";
    EXPECT_EQ(ParseManager::Instance().GetGold(), gold);

    device.Tap("WatchVideo");
    // Half of 101 is 50.5, paid as 51, so the row shows 101 + 51 = 152. The record gains only the
    // 51, since the 101 never left the session.
    device.ExpectText("GoldRow", "152");
    EXPECT_EQ(Hands::FindTouchable("WatchVideo"), nullptr);
    ReadRecordFromServer();
    EXPECT_EQ(ParseManager::Instance().GetGold(), gold + 51);
}

TEST_F(LevelPopupsTest, RevivingChargesOnceAndGivingUpAsksFirst) {
    StartAsVeteran(device);
    const int price = Global::GameData->REVIVE_PRICE;
    ParseManager::Instance().SetGem(2 * price, /*relative=*/false);

    const PopupReviveUI& popup = OfferRevive();
    const Vec2 confirm = device.Reach("Confirm").WorldPosition();
    // Taps the remembered place instead of asking for the button again, so the later taps land
    // even while the popup is closing. With gems for two revivals, a second charge would go
    // through and show up in the final sum.
    for (int tap = 0; tap < 3; ++tap) device.TapAt(confirm);
    device.WaitUntil([&] { return !popup.IsActive(); }, "the offer to close");
    EXPECT_TRUE(popup.IsRevived());
    EXPECT_EQ(GameSession::Instance().GetReviveCount(), 1);

    OfferRevive();
    device.Back();
    device.Tap("YesNo/Cancel");
    device.Wait(0.5f);
    EXPECT_TRUE(popup.IsOpen());
    device.Back();
    device.Tap("YesNo/Confirm");
    device.Wait(0.5f);
    // The first offer left IsRevived true. A new offer has to clear it, or giving up would still
    // read as a revival. Both offers use the same popup object, which is why the first reference
    // still serves here.
    EXPECT_FALSE(popup.IsOpen() || popup.IsRevived());
    EXPECT_EQ(PopupManager::Current().BlockerCount(), 0);

    ReadRecordFromServer();
    EXPECT_EQ(ParseManager::Instance().GetGem(), price);
}

}  // namespace
}  // namespace mv
