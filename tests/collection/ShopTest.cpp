/*
 * Plays purchases through the shop's own screens and compares balances, popups and notices with
 * what a sale or a refusal must leave. The tests open a screen with the fixture's helpers, set a
 * balance where the price matters, buy, and read the outcome from the player or from the widgets
 * on show. A sale raises SHOP_NOTICE and a refusal MESSAGE_BOX, which the tests dismiss before
 * they tap on. Starting balances are copied first, so that the expectations are differences.
 */
#include "collection/shop/IAPManager.h"
#include "collection/shop/ShopCurrencyContentUI.h"
#include "data/items/ShopCollectionData.h"
#include "data/items/ShopNoticeData.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyValueStore.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/LoadingManager.h"
#include "foundation/UIUtils.h"
#include "support/OnlineTest.h"
#include "ui/widgets/RewardIcon.h"

namespace mv {
namespace {

class ShopTest : public OnlineTest {
protected:
    void OpenShop() {
        device.Tap("ShopsButton");
        device.Tap("ShopButton");
    }
    // Entries are named by the offer's position in m_guildItemList, so the third offer is bought
    // at Entry2. The guild tab must already be open. An unlisted identifier gives the list's size
    // as its index, one past the last offer.
    void BuyGuildItem(std::string_view identifier) {
        const auto& offers = Global::ShopCollectionData->m_guildItemList;
        const auto offer =
            std::find_if(offers.begin(), offers.end(), [&](auto& o) { return o.m_identifier == identifier; });
        device.Reach("Offers");
        // Offers from index 4 on are dragged one way and the first four the other, since the
        // previous purchase may have left the list scrolled.
        device.DragAt({0, -200}, {0, offer - offers.begin() > 3 ? 200 : -300});
        device.Tap(fmt::format("Entry{}/Buy", offer - offers.begin()));
    }
    static std::vector<int> MiniShopAmounts() {
        std::vector<int> amounts;
        for (auto* row : Hands::Find("GOLD_SHOP")->FindAll<ShopCurrencyContentUI>())
            amounts.push_back(row->Data().m_item->Value);
        return amounts;
    }
    static std::vector<std::string> NoticeIcons() {
        std::vector<std::string> icons;
        for (auto* icon : Hands::Find("SHOP_NOTICE")->FindAll<RewardIcon>())
            icons.push_back(icon->m_icon->SpriteName());
        return icons;
    }
    bool MapOffersFreeGems() {
        GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
        return Hands::Find("Promotions/free_gems") != nullptr;
    }
};

TEST_F(ShopTest, WhatWasPaidAndGainedIsThereAfterARestart) {
    // The exact price of the pack at Entry1: it leaves 0 gems, which is why Entry0 is refused
    // next.
    Player().SetGem(20, /*relative=*/false);
    const int gold = Player().GetGold();
    const int guildCoins = Player().GetGuildCoin();
    const int dna = Player().GetDNA().front();
    const auto cards = Player().GetInventoryCardList().size();

    OpenShop();
    device.Tap("Entry1/Buy");
    device.ExpectText("SHOP_NOTICE", "4500");
    device.Tap("SHOP_NOTICE/Confirm");
    device.Tap("Entry0/Buy");
    device.ExpectText("MESSAGE_BOX", Language::Get("msg_no_gems", "Message"));
    device.Back();

    device.Tap("GuildTab");
    BuyGuildItem("guild_dna");
    device.Tap("SHOP_NOTICE/Confirm");
    EXPECT_FALSE(LoadingManager::Instance().IsCardSceneOnTop());
    BuyGuildItem("guild_epic_card");
    device.Tap("SHOP_NOTICE/Confirm");
    EXPECT_TRUE(LoadingManager::Instance().IsCardSceneOnTop());

    // Relaunching before the checks makes them read what was stored, not what the running game
    // held. The two guild purchases cost 800 coins together.
    Relaunch();
    EXPECT_EQ(Player().GetGem(), 0);
    EXPECT_EQ(Player().GetGold(), gold + 4500);
    EXPECT_EQ(Player().GetGuildCoin(), guildCoins - 800);
    EXPECT_EQ(Player().GetDNA().front(), dna + 2);
    EXPECT_EQ(Player().GetInventoryCardList().size(), cards + 1);
}

TEST_F(ShopTest, APouchGivesWhatIsDrawnFromItWhileTheCoinsLast) {
    // One coin short of two pouches at 60: the first leaves 119 - 60 = 59, and the second is
    // refused without taking anything.
    Player().SetGuildCoin(119, /*relative=*/false);
    OpenShop();
    device.Tap("GuildTab");
    BuyGuildItem("guild_pouch");
    EXPECT_NE(device.WaitFor("SHOP_NOTICE/Reward0").Child<Sprite>("Icon").SpriteName(), "ui_foil");
    device.Tap("SHOP_NOTICE/Confirm");

    BuyGuildItem("guild_pouch");
    device.ExpectText("MESSAGE_BOX", Language::Get("msg_no_guild_coin", "Message"));
    EXPECT_EQ(Player().GetGuildCoin(), 59);
}

TEST_F(ShopTest, TheMiniShopChoosesPacksForTheShortfallAndClosesAfterASale) {
    const int gold = Player().GetGold();
    // The first pack exceeds the shortfall where one can: 800 puts 1000 first, while exactly 4500
    // passes over the pack of 4500 and starts with 12000. No pack here covers 90000, and 4500
    // leads again.
    const std::map<int, std::vector<int>> offered{{800, {1000, 4500, 80000}},
                                                  {3000, {4500, 12000, 80000}},
                                                  {4500, {12000, 4500, 80000}},
                                                  {90000, {4500, 12000, 80000}}};
    for (const auto& [shortfall, amounts] : offered) {
        Popups().ShowGoldShop(gold + shortfall);
        EXPECT_EQ(MiniShopAmounts(), amounts) << shortfall;
        device.Tap("GOLD_SHOP/Close");
        // The next pass finds GOLD_SHOP by name and must not meet the one still closing.
        device.WaitForGone("GOLD_SHOP");
    }

    Popups().ShowGoldShop(gold + 800);
    device.Tap("Pack0/Buy");
    device.Tap("SHOP_NOTICE/Confirm");
    EXPECT_EQ(Popups().PopupCount(), 0);
    EXPECT_EQ(Player().GetGold(), gold + 1000);
}

TEST_F(ShopTest, ABundleNoticeShowsThePowerSuitOnlyForTheSuitsBundle) {
    const std::string gem = UIUtils::GetGiftIconName(SHOP_ITEM_TYPE::GEM);
    const std::string gold = UIUtils::GetGiftIconName(SHOP_ITEM_TYPE::GOLD);
    const auto& bundles = Global::ShopCollectionData->m_bundleList;
    for (const auto& [bundleId, icons] :
         {std::pair{"power_suit", std::vector<std::string>{gem, "ui_wing"}}, {"vip", std::vector{gold, gem}}}) {
        SCOPED_TRACE(bundleId);
        const auto bundle = std::ranges::find(bundles, bundleId, &ShopBundleData::m_bundleId);
        ASSERT_NE(bundle, bundles.end());
        IAPManager::ShowReceivedItem(IAPManager::ReceiveBundle(*bundle));
        device.ExpectText("SHOP_NOTICE", bundle->GetBundleTitle());
        EXPECT_EQ(NoticeIcons(), icons);
        device.Tap("SHOP_NOTICE/Confirm");
        device.WaitForGone("SHOP_NOTICE");
    }
}

TEST_F(ShopTest, TheFreeGemOfferExpiresOnTheDeviceClockOrOnceAllPagesAreFollowed) {
    Time::ShiftDeviceClock(71.9 * 3600);
    EXPECT_TRUE(MapOffersFreeGems());
    // The shifts add up: 71.9 + 0.1 = 72 hours, when the offer is gone.
    Time::ShiftDeviceClock(0.1 * 3600);
    EXPECT_FALSE(MapOffersFreeGems());

    // A new stored expiry brings the offer back, so that its other ending can be tested too.
    KeyValueStore::SetString("promo_expiry_free_gems", "1/2/2020 10:00");
    ASSERT_TRUE(MapOffersFreeGems());
    device.Tap("free_gems/Button");
    using enum FOLLOW_US_TYPE;
    for (const auto page : {FACEBOOK, YOUTUBE, INSTAGRAM, TWITTER})
        Player().SetFollowUsStatus(page, FOLLOW_US_STATUS::FOLLOWED);
    device.Tap("FOLLOW_US/Close");
    device.WaitForGone("free_gems");
}

}  // namespace
}  // namespace mv
