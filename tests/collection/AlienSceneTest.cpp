/*
 * Drives the alien lab through taps on a test device, then checks both what the screen shows and
 * what the player's record holds. Tests based on the online fixture arrange levels, gold, spirit
 * and DNA on the record and enter the lab from the main menu; the last test signs up a guest of
 * its own. Where a change must survive, the test relaunches the game and reads the record again,
 * so amounts to compare against are taken before the first tap.
 */
#include "account/session/UserPlayer.h"
#include "collection/aliens/AlienSlot.h"
#include "data/units/AlienCollectionData.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "support/OnlineTest.h"

namespace mv {
namespace {

const AlienCollectionData& Aliens() { return *Global::AlienCollectionData; }

class AlienSceneTest : public OnlineTest {
protected:
    void EnterLab() {
        device.Tap("AlienButton");
        device.Tap("EvolveButton");
        WaitForScene(device, SCENE_TYPE::EVOLVE_MENU_SCENE);
    }
    // Taps are ignored while something slides.
    void TapAndSettle(std::string_view name) {
        device.Tap(name);
        device.Wait(0.3f);
    }
    void OpenUpgradeView(std::string_view slot) {
        TapAndSettle(slot);
        device.Tap("Plate/Upgrade");
    }
    // The fixed wait lets the upgrade finish, because the callers look at the view straight
    // afterwards with lookups that do not wait.
    void Upgrade() {
        device.Tap("UpgradeView/Upgrade");
        device.Wait(3);
    }
    // Waits for the hatchling to appear before waiting for it to go; the second wait alone could
    // pass before the hatching had begun.
    void Hatch() {
        device.Tap("Hatch");
        device.WaitFor("Hatchling");
        device.WaitForGone("Hatchling");
    }
    // Closes the message box and waits until it is gone, so that the next tap reaches the scene
    // beneath.
    void ExpectRefusal(std::string_view button, std::string_view messageKey) {
        device.Tap(button);
        device.ExpectText("MESSAGE_BOX", Language::Get(messageKey, "Message"));
        device.Back();
        device.WaitForGone("MESSAGE_BOX");
    }
    // The slot must be on screen, since the found object is dereferenced at once, and the cast
    // throws if it is not an AlienSlot.
    static const AlienSlot& Slot(int index) {
        return dynamic_cast<AlienSlot&>(*Hands::Find(fmt::format("Slot{}", index)));
    }
};

TEST_F(AlienSceneTest, AnEquippedAndUpgradedAlienIsThereAfterARestart) {
    // One level below the cap for one star: the upgrade goes from 19 to 20, after which NextValue
    // disappears and another upgrade is refused.
    Player().SetAlienLevelInfo("alien_8", 19, 1);
    const int gold = Player().GetGold();
    const int spirit = Player().GetSpirit();
    Player().AddIAPPurchaseCount("power_suit");
    EnterLab();
    OpenUpgradeView("#FirstAlienSlot");
    device.Swipe({1, 0}, {-100, 150});
    device.Wait(0.3f);
    device.ExpectText("UpgradeView", Aliens().FindAlienData("alien_8")->GetAlienName());
    TapAndSettle("UpgradeView/Equip");
    device.ExpectText("UpgradeView/Equip", Language::Get("ui_in_use"));
    // Proves that NextValue can be found under this name, so that its absence after the upgrade
    // means something.
    ASSERT_NE(Hands::Find("NextValue"), nullptr);

    Upgrade();
    EXPECT_EQ(UserPlayer::Instance().BaseUnitStat(), Aliens().CreateAlien("alien_8", 20, 1)->m_baseStat);
    EXPECT_EQ(Hands::Find("NextValue"), nullptr) << "the cap is reached";
    const auto wings = Hands::Find("UpgradeView/Suit")->FindAll<Sprite>();
    ASSERT_EQ(wings.size(), 2U);
    for (const Sprite* wing : wings) EXPECT_EQ(wing->Alpha(), 1) << "the suit's wings return after the evolving";
    ExpectRefusal("UpgradeView/Upgrade", "msg_max_alien_upgrade");

    device.Back();
    device.WaitFor("Incubator");
    device.Back();
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);

    Relaunch();
    EXPECT_EQ(Player().GetEquippedAlienName(), "alien_8");
    EXPECT_EQ(Player().GetAlienLevelInfo("alien_8"), (AlienLevelInfo{20, 1}));
    // The price is that of the level being left, 19, not of the level reached.
    EXPECT_EQ(Player().GetGold(), gold - Aliens().GetUpgradeGoldCost(19));
    EXPECT_EQ(Player().GetSpirit(), spirit - Aliens().GetUpgradeSparkCost(19));
}

TEST_F(AlienSceneTest, WhatCannotBePaidOrIsAwayChangesNothing) {
    Player().SetAlienLevelInfo("alien_2", 15, 1);
    // An alien on an expedition cannot be equipped, so the tap on Equip below must leave alien_1
    // in use.
    Player().SetExpeditionAliens("neo", {{"alien_2", 15}});
    Player().SetGold(0, /*relative=*/false);
    Player().SetSpirit(0, /*relative=*/false);
    EnterLab();
    device.Tap("Hatch");
    device.Tap("GOLD_SHOP/Close");
    Player().SetDNA({99, 99, 4}, /*relative=*/false);
    // Gold is still 0, yet the refusal names DNA: missing DNA is reported before missing gold.
    ExpectRefusal("Hatch", "msg_no_dna");

    OpenUpgradeView("Slot1");
    device.Tap("UpgradeView/Equip");
    ExpectRefusal("UpgradeView/Upgrade", "msg_no_spirits");
    // With spirit supplied and gold still at 0, the same button now leads to the gold shop.
    Player().SetSpirit(100, /*relative=*/false);
    device.Tap("UpgradeView/Upgrade");
    device.WaitFor("GOLD_SHOP");

    EXPECT_EQ(Player().GetEquippedAlienName(), "alien_1");
    EXPECT_EQ(Player().GetAlienLevelInfo("alien_2").level, 15);
    EXPECT_EQ(Player().GetSpirit(), 100);
    EXPECT_THAT(Player().GetDNA(), testing::ElementsAre(99, 99, 4));
}

TEST_F(AlienSceneTest, HatchingBringsAnAlienThenStarsUntilAllAreCapped) {
    const int topStar = Aliens().GetMaxAlienStars();
    for (const AlienData& alien : Aliens().m_alienList) Player().SetAlienLevelInfo(alien.m_alienId, 1, topStar);
    // The one alien left to gain, so the outcome of a hatch is certain: first alien_5 itself, then
    // its missing star.
    Player().SetAlienLevelInfo("alien_5", 0, 0);
    const int gold = Player().GetGold();
    const int dna = Player().GetDNA(ALIEN_DNA::DNA_Y);
    EnterLab();

    Hatch();
    EXPECT_EQ(Slot(15).AlienId(), "alien_5");
    EXPECT_EQ(Slot(15).AlienStar(), 1);
    Player().SetAlienLevelInfo("alien_5", 1, topStar - 1);
    Hatch();
    EXPECT_EQ(Slot(15).AlienStar(), topStar);
    EXPECT_FALSE(Slot(16).HasAlien());
    ExpectRefusal("Hatch", "msg_full_alien_hatch");

    Relaunch();
    EXPECT_EQ(Player().GetAlienLevelInfo("alien_5"), (AlienLevelInfo{1, topStar}));
    // Two hatches are paid for; the third, refused one costs nothing.
    EXPECT_EQ(Player().GetGold(), gold - 2 * Aliens().GetHatchGoldCost());
    EXPECT_EQ(Player().GetDNA(ALIEN_DNA::DNA_Y), dna - 2 * Aliens().GetHatchDNACost(ALIEN_DNA::DNA_Y));
}

TEST_F(AlienSceneTest, OnlyALongPressOpensTheAlienInfo) {
    EnterLab();
    device.Hold("Slot2", 0.8f);
    // Gives a late popup time to show before the count is taken.
    device.Wait(1);
    EXPECT_EQ(Popups().PopupCount(), 0);
    device.Hold("Slot3", 1.1f);
    device.ExpectText("ALIEN_INFO", Aliens().FindAlienData("alien_4")->GetAlienName());
}

using FirstHatchTest = GameTest;

TEST_F(FirstHatchTest, ItGivesTheThirdAlienForDNAAlone) {
    device.Launch();
    SignUpAsGuest(device);
    auto& player = ParseManager::Instance();
    player.SetGold(0, /*relative=*/false);
    // Exactly the price in DNA and no gold, so the zeros checked below show that the full DNA
    // price was taken and gold was not needed.
    player.SetDNA(Aliens().GetHatchDNACosts(), /*relative=*/false);
    for (const char* key : {Global::KEY_AFTER_ALIEN_UPGRADE, Global::KEY_UNLOCK_HATCH})
        player.AddCompletedTutorial(key);
    GoToScene(device, SCENE_TYPE::EVOLVE_MENU_SCENE);
    EXPECT_EQ(Hands::Find("HatchCost"), nullptr);

    device.Tap("#HatchButton");
    device.WaitFor("Hatchling");
    EXPECT_EQ(player.GetAlienLevelInfo("alien_3"), (AlienLevelInfo{1, 1}));
    EXPECT_THAT(player.GetDNA(), testing::Each(0));
    EXPECT_EQ(player.GetGold(), 0);
    EXPECT_TRUE(player.IsTutorialCompleted(Global::KEY_AFTER_HATCH));
    EXPECT_NE(Hands::Find("HatchCost"), nullptr);
}

}  // namespace
}  // namespace mv
