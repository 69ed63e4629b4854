/*
 * Drives the support tool and the game through one device's interface, with a veteran account as
 * the player being looked up. The first test goes back and forth between the two programs, so that
 * a ban or gift made by staff is seen from the player's side after a relaunch. The second tries
 * the same tool with an account that is not staff.
 */
#include "backend/ParseManager.h"
#include "backend/ParseUtils.h"
#include "data/items/ShopItem.h"
#include "driver/Players.h"
#include "foundation/Language.h"
#include "parse/Query.h"
#include "parse/Users.h"
#include "support-tool/SupportEditorScript.h"
#include "support/GameTest.h"
#include "support/Requests.h"

namespace mv {
namespace {

class SupportTool : public GameTest {
protected:
    SupportTool() {
        StartAsVeteran(device, "Troublemaker");
        // The id is read while the veteran is still the signed-in user, because the tests later
        // change who that is.
        playerId = ParseManager::Instance().GetUserId();
    }

    void Search(const std::string& id) {
        device.Fill("PlayerId", id);
        device.Tap("Search");
    }

    std::string playerId;
};

TEST_F(SupportTool, StaffLookUpBanUnflagAndSendAGift) {
    OpenSupportTool(device);
    Search("nobody");
    device.ExpectText("Status", "Error finding user nobody");
    Search(playerId);
    device.ExpectText("UserPanel", "Troublemaker");
    device.ExpectText("UserPanel", std::to_string(ParseManager::Instance().GetGold()));
    EXPECT_FALSE(Hands::Find("Unflag"));

    // The spoiled request makes the first ban fail while checking the player's status. The second
    // tap shows that the failure leaves the button usable.
    Spoil("GET", "BannedUser", NoConnection());
    device.Tap("Ban");
    device.ExpectText("Status", "Error searching user status");
    StopSpoiling();
    device.Tap("Ban");
    device.ExpectText("UserPanel", "BANNED");
    device.Relaunch();
    device.ExpectText("MESSAGE_BOX", Language::Get("msg_banned", "Message"));

    OpenSupportTool(device);
    Search(playerId);
    device.Tap("Unflag");
    device.ExpectText("UserPanel", "NORMAL");
    device.Tap("ShowGift");
    device.Tap("GiftType");
    device.Tap("Choice3");
    // A value that is not a number must stop the gift before it is stored, since exactly one
    // request is expected at the end.
    device.Fill("GiftValue", "five");
    device.Tap("SendGift");
    device.ExpectText("Status", "whole number");
    device.Fill("GiftValue", "5");
    device.Tap("SendGift");
    device.ExpectText("Status", "Successfully sent!");

    device.Relaunch();
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    const auto gifts = Finished(parse::Query("GMGiftRequest").WhereContains("ReceiverId", playerId).Find());
    ASSERT_EQ(gifts.Result().size(), 1U);
    const ShopItemPtr item = ParseUtils::GetGiftItem(*gifts.Result()[0]);
    EXPECT_EQ(std::tuple(item->ItemType, item->Value, item->Tag), std::tuple(SHOP_ITEM_TYPE::SMALL_SPARK, 5, -1));
}

TEST_F(SupportTool, AnOrdinaryAccountGetsNowhere) {
    const std::string name = UniqueEmail();
    SupportEditorScript::Open(device.GetBackend().SettingsFile());
    // Signing up leaves this ordinary account as the current user, so the search below runs under
    // its session.
    ASSERT_EQ(CodeOf(parse::Users::SignUp(ParseUtils::CreateNewParseUser(name, "password"))), 0);
    Search(playerId);
    device.ExpectText("Status", "Error searching user status");
    EXPECT_FALSE(Hands::Find("Ban"));

    device.Tap("LogOut");
    device.Fill("StaffName", name);
    device.Tap("LogIn");
    // The password is still empty here, so the login itself fails. With the password filled in it
    // succeeds, and the staff check is what turns the account away.
    device.ExpectText("LoginStatus", "Failed to logged in!");
    device.Fill("StaffPassword", "password");
    device.Tap("LogIn");
    device.ExpectText("LoginStatus", "This account is not staff.");
    // The refused account must also be signed out again, not merely kept from the main screen.
    EXPECT_FALSE(parse::Users::Current());
    EXPECT_FALSE(Hands::Find("MainScreen"));
}

}  // namespace
}  // namespace mv
