#include "backend/ParseManager.h"
#include "desktop/StandInIdentity.h"
#include "driver/HostileTexts.h"
#include "driver/OtherPlayer.h"
#include "driver/screens/Screen.h"
#include "services/facebook/FBManager.h"
#include "social/service/FriendManager.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {

std::string MyId() { return ParseManager::Instance().GetUserId(); }

// Aliens 3, 6, 9 and so on of the roster.
std::string AlienOfSender(int count) { return OtherPlayer::RosterAlien(3 * count - 1); }

// Each sends a friend request and, having accepted one of ours, spirit.
std::vector<OtherPlayer> BeInvitedBy(const std::vector<std::string>& names) {
    std::vector<OtherPlayer> others;
    for (int count = 1; const std::string& name : names) {
        const OtherPlayer& other = others.emplace_back(name, 7 * count, AlienOfSender(count));
        other.Invite(MyId());
        other.AcceptRequestOf(OtherPlayer::Me());
        other.SendSpirit(MyId());
        ++count;
    }
    return others;
}

// Writes columns of a player's record past the server's checks, as a record saved before its bounds may hold them.
void StoreAsOfOld(const Device& device, const OtherPlayer& player, const nlohmann::json& columns) {
    const parse::HttpResponse answer =
        device.GetBackend().RequestAsMaster("PUT", "users/" + player.Id(), columns.dump());
    if (answer.status != 200) throw std::runtime_error("The record cannot be stored: " + answer.body);
}

void OpenFriends(Device& device, int tab) {
    PopupManager::Current().ShowPopup(POPUP_TYPE::FRIEND);
    device.Tap(fmt::format("FRIEND/Tab{}", tab));
}

const std::vector<std::string> ENGINE_CHECK{
    "--title",   "Engine check",
    "--short",   "The shipyard rests on Sunday night.",
    "--message", "The shipyard closes for an hour on Sunday night while the engines are checked."};
const std::vector<std::string> WELCOME{"--title",   "Welcome aboard!",
                                       "--short",   "A present for every pilot.",
                                       "--message", "Thank you for flying with us. Here is something for the journey.",
                                       "--reward",  "gem:50"};

void OpenNotices(Device& device, std::vector<std::string> notice) {
    notice.insert(notice.begin(), "notice");
    device.GetBackend().Operate(notice);
    PopupManager::Current().ShowPopup(POPUP_TYPE::MAILBOX);
    device.Tap("MAILBOX/Tab1");
}

}  // namespace

DRIVER_SCREEN(social_friends) {
    BeInvitedBy({"Comet", "Stardust", "ほしぞら"});
    OpenFriends(device, 2);
    for (int i = 0; i < 3; ++i) device.Tap("Entry0/Accept");
    device.Tap("FRIEND/Tab0");
    device.Tap("Entry1/Spirit");
}

DRIVER_SCREEN(social_facebook) { OpenFriends(device, 1); }

// The stand-in serves no pictures, so the row keeps its placeholder.
DRIVER_SCREEN(social_facebook_friends) {
    FBManager& facebook = FBManager::Instance();
    facebook.Start(facebook.LoginFB(std::make_shared<FBRequestResult>(), /*fetchProfilePic=*/false));
    device.Tap("SystemDialog/Confirm");
    OpenFriends(device, 0);
    const FBFriend other = FriendManager::Instance().FBList().at(0);
    const OtherPlayer friendOnFacebook("Lumen", 18, "alien_4");
    friendOnFacebook.Request(
        "PUT", "users/" + friendOnFacebook.Id(),
        {{"authData",
          {{"facebook", {{"id", other.UserId}, {"access_token", StandInIdentity::Credential(other.UserId)}}}}}});
    device.Tap("FRIEND/Tab1");
}

DRIVER_SCREEN(social_invite) {
    const OtherPlayer stranger("Quasar");
    const OtherPlayer another("Pulsar", 21, "alien_5");
    OpenFriends(device, 3);
    device.Tap("Entry0/Invite");
}

DRIVER_SCREEN(social_requests) {
    BeInvitedBy({"Nebula", "Orbit"});
    OpenFriends(device, 2);
}

DRIVER_SCREEN(social_gifts) {
    BeInvitedBy({"Meteor"});
    PopupManager::Current().ShowPopup(POPUP_TYPE::MAILBOX);
}

// The rewards of a claimed gift over the emptied mailbox, whose line lies where the rewards end.
DRIVER_SCREEN(social_gift_claimed) {
    BeInvitedBy({"Meteor"});
    PopupManager::Current().ShowPopup(POPUP_TYPE::MAILBOX);
    device.Tap("MAILBOX/ClaimAll");
}

DRIVER_SCREEN(social_notices) {
    OpenNotices(device, {"--title", "Gold rush", "--short", "Coins for the weekend.", "--message",
                         "Every pilot gets a pouch of coins for the weekend.", "--reward", "gold:1000"});
}

DRIVER_SCREEN(social_notice_box) {
    OpenNotices(device, WELCOME);
    device.Tap("Entry0/Open");
}

// A notice without a reward is only read.
DRIVER_SCREEN(social_notice_letter) {
    OpenNotices(device, ENGINE_CHECK);
    device.Tap("Entry0/Open");
}

// Friends of the widest names, and their gifts, from one whose alien has more stars than the game makes.
DRIVER_SCREEN(hostile_friends) {
    BeInvitedBy(HostileTexts::PlayerNames());
    OpenFriends(device, 2);
    for (std::size_t i = 0; i < HostileTexts::WIDE_LETTERS.size(); ++i) device.Tap("Entry0/Accept");
    device.Tap("FRIEND/Tab0");
}

DRIVER_SCREEN(hostile_friend_requests) {
    BeInvitedBy(HostileTexts::PlayerNames());
    OpenFriends(device, 2);
}

// Players whom the game suggests as friends, who have not asked.
DRIVER_SCREEN(hostile_friend_suggestions) {
    for (const std::string& name : HostileTexts::PlayerNames()) OtherPlayer(name, 30, "alien_2");
    OpenFriends(device, 3);
}

// The newest gift, whose row the mailbox shows at the top, comes from one whose alien has more stars than the game
// makes.
DRIVER_SCREEN(hostile_gifts) {
    const std::vector<OtherPlayer> senders = BeInvitedBy(HostileTexts::PlayerNames());
    const std::string alien = AlienOfSender(static_cast<int>(senders.size()));
    StoreAsOfOld(device, senders.back(), {{"AliensStar", {{alien, HostileTexts::LARGEST_NUMBER}}}});
    PopupManager::Current().ShowPopup(POPUP_TYPE::MAILBOX);
}

}  // namespace mv
