/*
 * Brings the game into a known state by two means: touches on the device for consent, login and
 * naming, and direct changes to the ParseManager's record for progress and possessions. The direct
 * changes stay in memory until SaveRecord, so a veteran is signed up first, then granted
 * everything, saved once and sent to the map again. Saves, token requests and scene changes run as
 * the game's own routines while the device is kept going until they end. Each of these calls
 * WriteWatch::End before it starts.
 */
#include "driver/Players.h"

#include "account/session/GameSession.h"
#include "backend/ParseManager.h"
#include "backend/ParseResult.h"
#include "data/cards/PowerCardFactory.h"
#include "data/levels/ZoneLevels.h"
#include "data/units/AlienData.h"
#include "driver/WriteWatch.h"
#include "foundation/Enum.h"
#include "foundation/LoadingManager.h"
#include "services/crosspromo/CrossPromoAgent.h"
#include "support-tool/SupportEditorScript.h"
#include "ui/popup/PopupManager.h"
#include "world/level/PopupLevelUI.h"

namespace mv {
namespace {

// SkipTutorials marks just these keys, so a tutorial that is not listed here still comes up for a
// veteran.
constexpr std::array TUTORIAL_KEYS{"tut_go_lvl_1",
                                   "tut_lvl_1",
                                   "tut_go_lvl_2",
                                   "tut_lvl_2",
                                   "tut_go_lvl_3",
                                   "tut_lvl_3",
                                   "tut_lvl_4",
                                   "tut_go_lvl_5",
                                   "tut_lvl_5",
                                   "tut_gain_card",
                                   "tut_after_equip_card",
                                   "tut_go_lvl_n1",
                                   "tut_lvl_n1",
                                   "tut_lvl_n2",
                                   "tut_lvl_n5",
                                   "tut_gain_spark",
                                   "tut_upgrade_alien",
                                   "tut_unlock_shop",
                                   "tut_buy_card",
                                   "tut_free_card",
                                   "tut_go_achievement",
                                   "tut_go_hatch_alien",
                                   "tut_hatch_alien",
                                   "tut_after_hatch",
                                   "tut_go_expedition",
                                   "tut_unlock_social",
                                   "tut_go_social",
                                   "tut_social_add_npc",
                                   "tut_unlock_guild",
                                   "tut_daily_planet",
                                   "tut_color_planet",
                                   "tut_event_level"};

// The amounts are absolute, not added to what a new guest already has, so the balances come out
// the same however often this runs. The level is set before the maximum stamina is asked for, so
// that the maximum is the one for the new level.
void GrantCurrencies(ParseManager& player) {
    player.SetPlayerLevel(30);
    player.SetStamina(player.GetMaxStamina(), /*relative=*/false);
    player.SetGold(184'500, /*relative=*/false);
    player.SetGem(2'400, /*relative=*/false);
    player.SetSpirit(350, /*relative=*/false);
    player.SetGuildCoin(900, /*relative=*/false);
    player.SetBoltSpark(400, /*relative=*/false);
    player.SetDNA({60, 48, 54}, /*relative=*/false);
    player.SetSmallColorSparks({420, 380, 510, 460, 395}, /*relative=*/false);
    player.SetBigColorSparks({120, 96, 140, 88, 105}, /*relative=*/false);
    player.SetSupremeSparks({12, 9, 14, 8, 11, 7, 10}, /*relative=*/false);
}

void GrantCards(ParseManager& player) {
    PowerCardList cards;
    for (int i = 0; i < 18; ++i) {
        // Rarity repeats after 4 cards and colour after 5, so a pair would come again only after
        // 20, and these 18 all differ. Card 7, for example, gets rarity 3, colour 2 and 14 as its
        // last argument.
        cards.push_back(PowerCardFactory::CreateNewPowerCardData(static_cast<POWER_CARD_RARITY>(i % 4),
                                                                 static_cast<POWER_CARD_COLOR>(i % 5), i * 2));
    }
    player.AddCardsToInventory(cards);
    player.SetEquippedIndex(1);
    player.SetEquippedPowers({cards[1], cards[2], cards[3]});
}

void GrantAliens(ParseManager& player) {
    // Levels fall from 8 for alien_1 to 1 for alien_8, and the first three get 2 as their last
    // value, the others 1, so the collection shows a spread.
    for (int i = 0; i < 8; ++i) player.SetAlienLevelInfo(fmt::format("alien_{}", i + 1), 8 - i, i < 3 ? 2 : 1);
    player.SetEquippedAlien(player.GetAlienData(), /*update=*/true);
}

void ClearFirstWorld(ParseManager& player) {
    for (const ZONE_TYPE zone : {ZONE_TYPE::ZONE_0, ZONE_TYPE::ZONE_1, ZONE_TYPE::ZONE_2, ZONE_TYPE::ZONE_3}) {
        const int levels = ZoneLevels::Count(zone, ZONE_DIFFICULTY_TYPE::NORMAL);
        player.SetLevelProgress(zone, ZONE_DIFFICULTY_TYPE::NORMAL, std::vector(levels, LEVEL_STATUS::COMPLETED));
        // On the hard difficulty just the first level opens, and ZONE_0 is left out of it.
        if (zone != ZONE_TYPE::ZONE_0)
            player.SetLevelProgress(zone, ZONE_DIFFICULTY_TYPE::HARD, 0, LEVEL_STATUS::UNLOCKED);
    }
    player.UpdateTotalSpeedRewardsCount();
}

}  // namespace

void CompleteCampaignUpTo(ParseManager& player, ZONE_TYPE lastZone, int lastLevel) {
    for (int zone = 0; zone <= ToInt(lastZone); ++zone) {
        const auto z = static_cast<ZONE_TYPE>(zone);
        const int levels = ZoneLevels::Count(z, ZONE_DIFFICULTY_TYPE::NORMAL);
        // Planets before the last one are won whole, the last only up to and including lastLevel:
        // with ZONE_2 and 3, all of ZONE_0 and ZONE_1 and levels 0 to 3 of ZONE_2.
        for (int level = 0; level < levels && (z != lastZone || level <= lastLevel); ++level) {
            if (!player.IsLevelCompleted(z, ZONE_DIFFICULTY_TYPE::NORMAL, level)) {
                player.SetLevelProgress(z, ZONE_DIFFICULTY_TYPE::NORMAL, level, LEVEL_STATUS::COMPLETED);
            }
        }
    }
    // As a win does, the level after the last one won opens, on the next planet when that was its planet's last.
    ZONE_TYPE zone = lastZone;
    int next = lastLevel + 1;
    // On a planet of 10 levels, lastLevel 9 gives 10, which is past the end, so level 0 of the
    // next planet opens. After the last planet nothing is left to open.
    if (next >= ZoneLevels::Count(zone, ZONE_DIFFICULTY_TYPE::NORMAL)) {
        if (ToInt(zone) + 1 >= ToInt(ZONE_TYPE::TOTAL)) return;
        zone = static_cast<ZONE_TYPE>(ToInt(zone) + 1);
        next = 0;
    }
    // Only a locked level is changed; one that is already open or won would otherwise fall back to
    // merely unlocked.
    if (player.GetLevelProgresses(zone, ZONE_DIFFICULTY_TYPE::NORMAL).at(next) == LEVEL_STATUS::LOCKED) {
        player.SetLevelProgress(zone, ZONE_DIFFICULTY_TYPE::NORMAL, next, LEVEL_STATUS::UNLOCKED);
    }
}

void OpenLoginOptions(Device& device) {
    // The dialog is expected only while consent is missing, so the tap depends on it.
    if (!CrossPromoAgent::Instance().isConsentGiven()) device.Tap("SystemDialog/Confirm");
    device.Tap("TouchToStart");
}

void ChooseName(Device& device, std::string_view name) {
    device.Fill("NameInput", name);
    device.Tap("ConfirmName");
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
}

void SignUpAsGuest(Device& device, std::string_view name) {
    OpenLoginOptions(device);
    device.Tap("GuestLogin");
    device.Tap("MESSAGE_BOX/Confirm");
    ChooseName(device, name);
}

void SkipTutorials(std::string_view except) {
    for (const char* key : TUTORIAL_KEYS) {
        if (key != except) ParseManager::Instance().AddCompletedTutorial(key);
    }
}

void StartAsVeteran(Device& device, std::string_view name, const Backend& backend) {
    device.Launch(backend);
    SignUpAsVeteran(device, name);
}

// The signup has to come first, since the grants go to the record of the player who is logged in.
void SignUpAsVeteran(Device& device, std::string_view name) {
    SignUpAsGuest(device, name);
    ParseManager& player = ParseManager::Instance();
    SkipTutorials();
    GrantCurrencies(player);
    GrantCards(player);
    GrantAliens(player);
    ClearFirstWorld(player);
    // Or the first visit to the map would open these two.
    player.SetIsVIPRewarded(true);
    player.SetRateUsStatus(RATE_US_STATUS::RATED);
    SaveRecord(device);
    // The map was already loaded at the end of the signup, before the grants; loading it again
    // lets it start from the new record.
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
}

void OpenSupportTool(Device& device) {
    // Fresh guids give each call its own account, so that several calls on one backend do not
    // collide. The account must exist before the login form is filled in.
    const std::string name = "staff-" + parse::NewGuid();
    const std::string password = parse::NewGuid();
    device.GetBackend().Operate({"staff", "--user", name}, password + "\n");
    SupportEditorScript::Open(device.GetBackend().SettingsFile());
    device.Fill("StaffName", name);
    device.Fill("StaffPassword", password);
    device.Tap("LogIn");
    device.WaitFor("MainScreen");
}

void SaveRecord(Device& device) {
    WriteWatch::End();
    ParseManager& player = ParseManager::Instance();
    const RoutineHandle saving = player.Start(player.SaveUser());
    // Waits for the routine to end, which says nothing about how the save went.
    device.WaitUntil([&] { return !saving.IsRunning(); }, "the record to be saved");
}

void FetchLevelToken(Device& device, LEVEL_TYPE type) {
    WriteWatch::End();
    const RoutineHandle fetching = ParseManager::Instance().Start(PopupLevelUI::FetchLevelToken(type));
    device.WaitUntil([&] { return !fetching.IsRunning(); }, "the level's token");
}

void SaveWin(Device& device, parse::Json report) {
    // A report that brings its own token keeps it, and no new one is fetched. Otherwise the token
    // is taken from the GameSession after the fetch; if there is none, the report goes on without
    // it.
    if (!report.contains("GameToken")) {
        FetchLevelToken(device, LEVEL_TYPE::EVENT);
        const auto& token = GameSession::Instance().GameTokenDict();
        if (token) report["GameToken"] = parse::At(*token, "GameToken");
    }
    // The report must be added before the save that is to carry it.
    ParseManager::Instance().AddWinReport(std::move(report));
    SaveRecord(device);
}

void GoToScene(Device& device, SCENE_TYPE scene) {
    WriteWatch::End();
    // A scene change still under way is let finish first, so that two loads do not overlap.
    device.WaitUntil([] { return !LoadingManager::Instance().IsLoading(); }, "the last scene change");
    LoadingManager::Instance().LoadScene(scene);
    WaitForScene(device, scene);
}

void WaitForScene(Device& device, SCENE_TYPE scene) {
    const auto hasArrived = [scene] {
        // The name alone is not enough: when a scene is loaded again, as SignUpAsVeteran does with
        // the map, the active scene has the right name from the start, and only the loading state
        // tells the two apart.
        return !LoadingManager::Instance().IsLoading() && Scenes::Active().Name() == LoadingManager::SceneName(scene);
    };
    device.WaitUntil(hasArrived, LoadingManager::SceneName(scene));
    // The overlay is still fading.
    device.Wait(0.6f);
}

void CloseEveryPopup(Device& device, float pause) {
    // The count is read anew after each pause, so a popup that opens because another closed is
    // closed as well.
    while (PopupManager::Current().PopupCount() > 0) {
        device.Back();
        device.Wait(pause);
    }
}

}  // namespace mv
