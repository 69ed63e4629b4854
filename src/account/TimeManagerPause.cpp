// What the clock does when the game goes to the background and comes back.
#include <spdlog/spdlog.h>

#include "account/TimeManager.h"
#include "backend/ParseManager.h"
#include "data/missions/ExpeditionCollectionData.h"
#include "engine/platform/KeyValueStore.h"
#include "foundation/CountdownTimer.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/LoadingManager.h"
#include "services/analytics/AnalyticManager.h"
#include "services/notification/NotificationAgent.h"

namespace mv {

namespace {

constexpr const char* LAST_ACTIVE_KEY = "last_device_active_date";
constexpr int COLOR_MAP_NOTIFICATION_ID = 0;
// The expedition at position i of the list gets 100 + i, which keeps clear of the colour map's id.
constexpr int FIRST_EXPEDITION_NOTIFICATION_ID = 100;

void Notify(int id, const std::string& message, DateTime fireTime) {
    NotificationAgent::Instance().scheduleLocalNotification("Mirthvane", message, fireTime, std::nullopt, id,
                                                            TimeManager::NOTIF_ICON, "");
}

void NotifyOfExpeditions(DateTime now) {
    ParseManager& player = ParseManager::Instance();
    int id = FIRST_EXPEDITION_NOTIFICATION_ID;
    for (const ExpeditionData& expedition : Global::ExpeditionCollectionData->m_dataList) {
        const std::string& name = expedition.m_expeditionId;
        // The message comes one minute after the expedition's end.
        const DateTime fire = player.GetExpeditionEndDate(name) + TimeSpan::FromMinutes(1);
        if (player.GetExpeditionState(name) == EXPEDITION_STATE::PROGRESSING && now < fire) {
            const std::string message = fmt::format(fmt::runtime(Language::Get("msg_expedition_ended", "Message")),
                                                    Language::Get("ui_expedition_" + name));
            // The device's clock, which fires it, may be set wrong.
            Notify(id, message, DateTime::Now() + (fire - now));
        }
        // Counted for skipped expeditions too, so an id depends on the position in the list and
        // not on which expeditions are running.
        ++id;
    }
}

// The counts are reset once sent, so the next pause does not report the same games again. With
// nothing played, nothing is sent.
void ReportGamesPlayed() {
    if (Global::m_winGameCountPerSession <= 0 && Global::m_loseGameCountPerSession <= 0) return;
    AnalyticManager::Instance().SendSessionGameCount(Global::m_winGameCountPerSession,
                                                     Global::m_loseGameCountPerSession);
    Global::ResetSessionGameCount();
}

}  // namespace

// Both directions are ignored until the clock has been synchronised and a user is logged in.
void TimeManager::OnApplicationPause(bool paused) {
    if (!m_synchronisedDate || !ParseManager::Instance().HasUser()) return;
    paused ? Pause() : Resume();
}

void TimeManager::Pause() {
    // Written and flushed before anything can return early, so `Resume` can measure the absence of
    // a player without a name too, even if the system has ended the game meanwhile.
    KeyValueStore::SetString(LAST_ACTIVE_KEY, DateTime::Now().ToIso());
    KeyValueStore::Flush();
    ParseManager& player = ParseManager::Instance();
    if (!player.IsPlayerNameCreated()) return;

    // A new stamp hides the time since the old one, so that time is granted first. The login scene cannot do so yet.
    if (LoadingManager::LoadedScene() != SCENE_TYPE::LOGIN_MENU_SCENE) {
        UpdateStaminaTimer();
        // The date and the seconds left belong together: `UpdateStaminaTimer` needs both to work
        // out the part of a period already run.
        player.SetLastSavedStamina(GetCurrentDate(), m_staminaTimer);
    }
    SetColorMapFinishCooldownNotification();
    NotifyOfExpeditions(GetCurrentDate());
    ReportGamesPlayed();
    spdlog::info("Saving last open date: {}", GetCurrentDate().ToIso());
}

void TimeManager::SetColorMapFinishCooldownNotification() {
    if (!ParseManager::Instance().IsColorPlanetCompleted() || m_colorMapTimer->IsTimerEnded()) return;
    // The time left is added to the device's clock: with 30 minutes remaining and a device showing
    // 15:00, it fires at 15:30, whatever the server's date is.
    const DateTime fire = DateTime::Now() + m_colorMapTimer->Remaining();
    Notify(COLOR_MAP_NOTIFICATION_ID, Language::Get("msg_color_world_activated", "Message"), fire);
    spdlog::info("Ancestral Planet notification will be fired at: {}", fire.ToIso());
}

void TimeManager::Resume() {
    // What was scheduled is meant for an absence; the next pause schedules anew from the state at
    // that time.
    NotificationAgent::Instance().cancelAllScheduledLocalNotifications();
    const auto pausedAt = DateTime::ParseIso(KeyValueStore::GetString(LAST_ACTIVE_KEY));
    const double limit = std::exchange(m_customAutoRestartDuration, DEFAULT_AUTO_RESTART_MINUTES);
    // With the default limit of 5, an absence of 6 minutes restarts the game and one of 3 only
    // fetches the date again. A missing or unreadable moment of pause also leads to the fetch.
    if (pausedAt && (DateTime::Now() - CountFromOnDeviceClock(*pausedAt)).TotalMinutes() >= limit) {
        spdlog::info("Away too long! Auto Restarting!");
        Global::RestartGame();
    } else {
        Start(UpdateServerDate());
    }
}

}  // namespace mv
