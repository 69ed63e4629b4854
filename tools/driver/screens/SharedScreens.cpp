// The popups and widgets that every scene shares.
#include "backend/ParseManager.h"
#include "data/cards/PowerCardFactory.h"
#include "desktop/SystemDialog.h"
#include "driver/screens/Screen.h"
#include "engine/platform/Files.h"
#include "foundation/Language.h"
#include "foundation/LoadingManager.h"
#include "ui/popup/PopupManager.h"
#include "ui/screens/PopupRewardUI.h"
#include "ui/screens/PopupUnlockUI.h"
#include "ui/screens/PopupUserFoundUI.h"

namespace mv {
namespace {

// Asks for the current manager at each use, so no reference is kept from one screen to the next.
PopupManager& Popups() { return PopupManager::Current(); }

// A button of the world map's "more" menu, and then perhaps one of the popup it opens.
void OpenExtra(Device& device, std::string_view button, std::string_view next = {}) {
    // The menu has to be open before its button can be tapped, and that button's popup before the
    // next one.
    device.Tap("ExtraButton");
    device.Tap(button);
    if (!next.empty()) device.Tap(next);
}

void OpenHelpAt(Device& device, int page) {
    OpenExtra(device, "HelpButton");
    // Pages count from 1, and the help is taken to open on the first: page 3 takes two taps, page
    // 1 none.
    for (int turned = 1; turned < page; ++turned) device.Tap("HELP/Next");
}

// The three unlock screens share one popup and differ in its view. View and planet are set before
// it is shown, and the planet is set even for the views of a slot or the guild.
void Announce(Device& device, POPUP_UNLOCK_VIEW_TYPE view) {
    auto& popup = Popups().GetPopup<PopupUnlockUI>(POPUP_TYPE::UNLOCK_PLANET);
    popup.SetUnlockViewType(view);
    popup.SetUnlockedPlanet(ZONE_TYPE::ZONE_3);
    Popups().ShowPopup(popup);
    // This comes on top of the second that the studio waits after each entry, so the picture is
    // taken about 1.4 seconds after the popup is shown.
    device.Wait(0.4f);
}

}  // namespace

// Shown directly through the manager, with no taps, so this doesn't depend on any button of the
// map leading here.
DRIVER_SCREEN(ui_stamina) { Popups().ShowPopup(POPUP_TYPE::STAMINA_REFILL); }
DRIVER_SCREEN(ui_settings) { OpenExtra(device, "SettingButton"); }
DRIVER_SCREEN(ui_language) { OpenExtra(device, "SettingButton", "SETTINGS/Language"); }
DRIVER_SCREEN(ui_credits) { OpenExtra(device, "SettingButton", "SETTINGS/Credits"); }
DRIVER_SCREEN(ui_follow_us) { OpenExtra(device, "FollowUsButton"); }
DRIVER_SCREEN(ui_rate_us) { Popups().ShowPopup(POPUP_TYPE::RATE_US); }
DRIVER_SCREEN(ui_help_1) { OpenHelpAt(device, 1); }
DRIVER_SCREEN(ui_help_2) { OpenHelpAt(device, 2); }
DRIVER_SCREEN(ui_help_3) { OpenHelpAt(device, 3); }
DRIVER_SCREEN(ui_help_4) { OpenHelpAt(device, 4); }
DRIVER_SCREEN(ui_help_5) { OpenHelpAt(device, 5); }
// Each help entry starts again from the map, so this one turns five pages by itself.
DRIVER_SCREEN(ui_help_6) { OpenHelpAt(device, 6); }
DRIVER_SCREEN(ui_unlock_planet) { Announce(device, POPUP_UNLOCK_VIEW_TYPE::PLANET_VIEW); }
DRIVER_SCREEN(ui_unlock_slot) { Announce(device, POPUP_UNLOCK_VIEW_TYPE::POWER_SLOT_VIEW); }
DRIVER_SCREEN(ui_unlock_guild) { Announce(device, POPUP_UNLOCK_VIEW_TYPE::GUILD_UNLOCK); }

DRIVER_SCREEN(ui_message) {
    Popups().ShowBasicMessagePopup(Language::Get("msg_ad_not_ready", "Message"), {}, true, /*showTimer=*/true);
}

DRIVER_SCREEN(ui_retry) { Popups().ShowRetryMessagePopup({}); }

// Passes the key of the text, whereas the message popups below are given text already looked up.
DRIVER_SCREEN(ui_retry_server) { Popups().ShowRetryMessagePopup({}, "msg_error_server_retry"); }

DRIVER_SCREEN(ui_error_server) {
    Popups().ShowErrorMessagePopup(Language::Get("msg_error_server", "Message"), {}, MESSAGE_BOX_ACTION::QUIT_GAME);
}

// What two copies of the game could not have together, which restarts the game.
DRIVER_SCREEN(ui_record_overspent) {
    Popups().ShowErrorMessagePopup(Language::Get("msg_record_overspent", "Message"), {}, MESSAGE_BOX_ACTION::QUIT_GAME);
}

DRIVER_SCREEN(ui_record_past_most) {
    Popups().ShowErrorMessagePopup(Language::Get("msg_record_past_most", "Message"), {}, MESSAGE_BOX_ACTION::QUIT_GAME);
}

DRIVER_SCREEN(ui_disk_full) {
    // The pattern comes from the language table at run time, so fmt can't check it while compiling
    // and needs fmt::runtime. A malformed pattern throws, which the studio logs as a failed
    // screen; one without a placeholder simply loses the path.
    Popups().ShowBasicMessagePopup(
        fmt::format(fmt::runtime(Language::Get("msg_error_disk_full", "Message")), Files::Home().string()));
}

DRIVER_SCREEN(ui_progress_file) {
    const std::string text =
        fmt::format(fmt::runtime(Language::Get("msg_error_progress_file", "Message")), Files::Home().string());
    // Unlike the full disk above, this goes up as an error with the action of quitting the game.
    Popups().ShowErrorMessagePopup(text, {}, MESSAGE_BOX_ACTION::QUIT_GAME);
}

DRIVER_SCREEN(ui_table_damaged) {
    // The table's name is only a sample to fill the placeholder; no table is read or damaged here.
    const std::string text =
        fmt::format(fmt::runtime(Language::Get("msg_error_table", "Message")), "card_pack_balance");
    Popups().ShowErrorMessagePopup(text, {}, MESSAGE_BOX_ACTION::QUIT_GAME);
}

DRIVER_SCREEN(ui_maintenance) {
    // The window runs from the present moment for two hours, for example from 14:00 to 16:00, so
    // its times differ from run to run.
    Popups().ShowMaintenanceNoticePopup(DateTime::Now(), DateTime::Now() + TimeSpan::FromHours(2), {});
}

DRIVER_SCREEN(ui_quit) {
    LoadingManager::QuitGame();
    // The toast can only appear if QuitGame returns instead of ending the process, so the order
    // matters here.
    SystemDialog::ShowToast(Language::Get("ui_share_copied"));
}

// Rewards not named here keep their defaults, which makes this the short form of the popup beside
// the full one below.
DRIVER_SCREEN(ui_reward) { PopupRewardUI::Present(Popups(), {.m_gold = 1200, .m_gem = 25, .m_spirit = 5}); }

DRIVER_SCREEN(ui_reward_everything) {
    const auto card = PowerCardFactory::CreateNewPowerCardData(POWER_CARD_RARITY::EPIC, POWER_CARD_COLOR::RED);
    // Designated initializers must follow the order in which the fields are declared, so a new
    // reward has to be slotted in at its place or this won't compile.
    PopupRewardUI::Present(Popups(), {.m_gold = 25000,
                                      .m_gem = 120,
                                      .m_dna = {1, 2, 3},
                                      .m_smallSparks = {10, 20, 30, 40, 50},
                                      .m_bigSparks = {1, 2, 3, 4, 5},
                                      .m_supremeSparks = {1, 1, 2, 1, 3, 1, 1},
                                      .m_boltSparks = 2,
                                      .m_spirit = 15,
                                      .m_guildCoin = 300,
                                      .m_powerCardList = {card}});
}

DRIVER_SCREEN(ui_user_found) {
    auto& popup = Popups().GetPopup<PopupUserFoundUI>(POPUP_TYPE::USER_FOUND);
    // The user is decoded from literal JSON, so no such player has to exist on the server. Only
    // these three fields are given; anything else the popup comes to read must be added here.
    popup.SetParseUser(parse::Object::Decode(
        parse::USER_CLASS, {{"PlayerName", "Captain Zib"}, {"PlayerLevel", 42}, {"EquippedAlien", "alien_5"}}));
    Popups().ShowPopup(popup);
}

}  // namespace mv
