#include "backend/ParseManager.h"
#include "driver/OtherPlayer.h"
#include "driver/screens/Screen.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {

std::string MyId() { return ParseManager::Instance().GetUserId(); }

void BeInvitedBy(std::initializer_list<const char*> names) {
    int count = 0;
    for (const char* name : names) {
        ++count;
        const OtherPlayer other(name, 7 * count, fmt::format("alien_{}", 3 * count));
        other.Invite(MyId());
        other.SendSpirit(MyId());
    }
}

void OpenFriends(Device& device, int tab) {
    PopupManager::Current().ShowPopup(POPUP_TYPE::FRIEND);
    device.Tap(fmt::format("FRIEND/Tab{}", tab));
}

void OpenNotices(Device& device) {
    device.GetBackend().Operate({"notice", "--title", "Welcome aboard!", "--short", "A present for every pilot.",
                                 "--message", "Thank you for flying with us. Here is something for the journey.",
                                 "--reward", "gem:50"});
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

DRIVER_SCREEN(social_notices) { OpenNotices(device); }

DRIVER_SCREEN(social_notice_box) {
    OpenNotices(device);
    device.Tap("Entry0/Open");
}

}  // namespace mv
