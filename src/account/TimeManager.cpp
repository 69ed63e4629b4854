// The clock, its texts, and stamina regeneration.
#include "account/TimeManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "backend/ParseManager.h"
#include "data/GameData.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "foundation/CountdownTimer.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/LoadingManager.h"
#include "parse/Client.h"

namespace mv {

namespace {

// The setting is in minutes, so a value of 5 makes a period of 300 seconds.
float StaminaPeriodSeconds() { return Global::GameData->STAMINA_RECOVER_TIME * 60; }

// For a whole day or more.
std::string DaysAgoText(int days) {
    // Up to 30 days are counted out, 31 to 60 read as one month, and from 61 on the text is "> 1":
    // 45 days give "1 " and the month text.
    if (days <= 30) return fmt::format("{} {}", days, Language::Get("ui_days_ago"));
    return (days <= 60 ? "1 " : "> 1 ") + Language::Get("ui_month_ago");
}

}  // namespace

// Each countdown passes its ticks on to one of the manager's events. The callback keeps a
// reference to that event, which stays valid after `addTimer` returns because it is bound to a
// member and not to a local.
void TimeManager::OnCreate() {
    const auto addTimer = [this](Event<CountdownTimer&>& forwardTo) {
        auto& timer = Add<CountdownTimer>();
        timer.CountdownTimerCallback.Subscribe(this, [&forwardTo](CountdownTimer& ticked) { forwardTo.Raise(ticked); });
        return &timer;
    };
    m_nextDayTimer = addTimer(NextDayCountdownTimerCallback);
    m_colorMapTimer = addTimer(ColorMapCountdownTimerCallback);
    m_guildDeckTimer = addTimer(GuildDeckCountdownTimerCallback);

    // `SetServerDate` leaves stamina alone in the login scene, so what has regenerated by then is
    // granted when the main menu loads.
    LoadingManager::Instance().OnSceneLoadedCallback.Subscribe(this, [this](SCENE_TYPE scene) {
        if (scene == SCENE_TYPE::MAIN_MENU_SCENE) UpdateStaminaTimer();
    });
    Application::PauseChanged().Subscribe(this, &TimeManager::OnApplicationPause);
    spdlog::info("TimeManager initialized");
}

// Fetches without looking at `m_gettingServerDate`, which `Reset` leaves set. Play time starts to
// count only from a date that the server gave.
Routine TimeManager::InitTimeManager(std::shared_ptr<ParseResult> result) {
    co_await FetchServerDate(result);
    if (result->Success) UpdateLastActiveDate();
}

// While a fetch is under way this returns at once and does not wait for it. After `Reset` it does
// nothing until `InitTimeManager` has fetched.
Routine TimeManager::UpdateServerDate() {
    if (!m_gettingServerDate) co_await FetchServerDate(std::make_shared<ParseResult>());
}

Routine TimeManager::FetchServerDate(std::shared_ptr<ParseResult> result) {
    using DateTask = parse::TaskOf<DateTime>;
    spdlog::info("Updating server date");
    // Halts `Update`, so the date stands still during the fetch. After a failure the clock goes on
    // from where it stood.
    m_gettingServerDate = true;
    const auto fetch = parse::Client::Instance()
                           .CallFunction("serverdate", parse::Effect::Reads)
                           .Continue<DateTask>([](const parse::Json& reply, const DateTask& task) {
                               const auto date = DecodeDate(reply);
                               date ? task.Succeed(*date) : task.Fail(parse::Client::UnexpectedAnswer());
                           });
    co_await WaitFor(fetch);
    // Cleared on success and failure alike. Left set, it would keep the clock halted and turn
    // later calls of `UpdateServerDate` away.
    m_gettingServerDate = false;
    if (result->Complete(fetch)) {
        SetServerDate(fetch.Result());
    } else {
        ParseManager::Instance().HandleParseError(fetch.Failure(), Language::Get("msg_error_time", "Message"));
    }
}

void TimeManager::SetServerDate(DateTime date) {
    m_synchronisedDate = date;
    // Must be zero before `CreateNextDate` below, which reads the current date: seconds counted
    // since the previous synchronisation would be added to the new date.
    m_secondsSinceSynchronised = 0;
    m_time = 0;
    spdlog::info("Server date: {}", date.ToIso());
    m_nextDayTimer->InitTimer(date, CreateNextDate(1));
    // In the login scene the record has not been fetched yet.
    if (LoadingManager::LoadedScene() != SCENE_TYPE::LOGIN_MENU_SCENE) UpdateStaminaTimer();
    ServerDateUpdatedCallback.Raise(date);
}

void TimeManager::Reset() {
    StopRoutines();
    // `StopRoutines` may end a fetch before it clears the flag. Setting it here gives one known
    // state, which `FetchServerDate` ends.
    m_gettingServerDate = true;
    // The countdown belongs to a player who may not be the next one; the map starts it again from the record.
    StopStaminaTimer();
    TimeUpdatedCallback.Clear();
    NextDayCountdownTimerCallback.Clear();
    ColorMapCountdownTimerCallback.Clear();
    GuildDeckCountdownTimerCallback.Clear();
}

void TimeManager::Update() {
    if (!m_synchronisedDate || m_gettingServerDate) return;
    // The server's clock goes on through a long frame, as the device's does.
    m_secondsSinceSynchronised += Time::PassedDelta();
    // One frame may hold several seconds: 0.4 left over and a frame of 1.7 make 2.1, which ticks
    // twice and leaves 0.1 for the next frame.
    for (m_time += Time::RealDelta(); m_time >= 1; m_time -= 1) TickStamina();
}

DateTime TimeManager::GetCurrentDate() const {
    return m_synchronisedDate ? *m_synchronisedDate + TimeSpan::FromSeconds(m_secondsSinceSynchronised)
                              : DateTime::Now();
}

DateTime TimeManager::GetTodayUTC() const {
    const Calendar today = GetCurrentDate().Utc();
    return DateTime::FromUtc({today.year, today.month, today.day});
}

DateTime TimeManager::CreateNextDate(int days) const { return GetCurrentDate().LocalMidnight(std::max(0, days)); }

DateTime TimeManager::GetDateDifference(int days) const { return GetCurrentDate().LocalMidnight(-std::max(0, days)); }

std::string TimeManager::ConvertToFullDateTimeString(DateTime date, bool showUTC) {
    const Calendar at = showUTC ? date.Utc() : date.Local();
    return fmt::format("{:04}/{:02}/{} {:02}:{:02}:{:02}{}", at.year, at.month, at.day, at.hour, at.minute, at.second,
                       showUTC ? " UTC" : "");
}

// An age of 50 hours reads as 2 days, one of 23 hours as 23 hours, and one of 40 minutes as "< 1".
std::string TimeManager::GetTimePassedText(DateTime date) const {
    const TimeSpan age = GetCurrentDate() - date;
    if (age.Days() > 0) return DaysAgoText(age.Days());
    return (age.Hours() > 0 ? std::to_string(age.Hours()) : "< 1") + " " + Language::Get("ui_hours_ago");
}

std::string TimeManager::GetDaysPassedText(DateTime date) const {
    const int days = CalculateDaysPassed(date);
    return Language::Get("ui_last_login") + ": " + (days > 0 ? DaysAgoText(days) : Language::Get("ui_today"));
}

// Each missing point counts as a full period, whatever the countdown shows: 3 points at 300
// seconds give a moment 900 seconds ahead.
std::optional<DateTime> TimeManager::CalculateMaxStaminaRecoveryTime() const {
    const int lost = ParseManager::Instance().GetStaminaLost();
    if (lost <= 0) return std::nullopt;
    return GetCurrentDate() + TimeSpan::FromSeconds(static_cast<double>(StaminaPeriodSeconds()) * lost);
}

// Zero counts as not running, which lets `TickStamina` start the next period through `AddStamina`
// once the countdown has run out.
void TimeManager::StartStaminaTimer() {
    if (m_staminaTimer > 0) return;
    m_staminaTimer = StaminaPeriodSeconds();
    NotifyStaminaTimerUpdated();
}

void TimeManager::TickStamina() {
    if (m_staminaTimer < 0) return;
    m_staminaTimer -= 1;
    if (m_staminaTimer <= 0) {
        AddStamina(1, /*resetTimer=*/true);
    } else {
        NotifyStaminaTimerUpdated();
    }
}

// `resetTimer` is for the caller whose countdown has just run out. `UpdateStaminaTimer` passes
// false, since it has already set the countdown to the rest of a period that a full one must not
// replace.
void TimeManager::AddStamina(int value, bool resetTimer) {
    ParseManager& player = ParseManager::Instance();
    if (player.GetStaminaLost() <= 0) return;
    player.RefillStamina(value);
    if (player.GetStaminaLost() <= 0) {
        StopStaminaTimer();
    } else if (resetTimer) {
        StartStaminaTimer();
    }
}

void TimeManager::UpdateStaminaTimer() {
    const ParseManager& player = ParseManager::Instance();
    const auto stamp = player.GetLastStaminaSavedDate();
    if (!stamp) return;
    if (player.GetStaminaLost() <= 0) {
        StopStaminaTimer();
    } else {
        const double period = StaminaPeriodSeconds();
        // The part of the period that had run before the stamp counts too. With a period of 300,
        // 100 left at the stamp and 450 seconds since, `elapsed` is 200 + 450 = 650: two points
        // are gained, and 300 - 50 = 250 seconds remain. A stopped countdown adds nothing.
        const float timerAtStamp = player.GetLastStaminaTimer();
        const double elapsed =
            (timerAtStamp > 0 ? period - timerAtStamp : 0) + (GetCurrentDate() - *stamp).TotalSeconds();
        // A stamp later than the current date makes `elapsed` negative, which must not take points
        // away.
        const double gained = std::max(0.0, std::trunc(elapsed / period));
        // Set before the points are granted, because `AddStamina` stops the countdown when they
        // fill stamina up; the other order would start it again.
        m_staminaTimer = static_cast<float>(period - (elapsed - gained * period));
        spdlog::info("Current: {} | Last: {}", GetCurrentDate().ToIso(), stamp->ToIso());
        spdlog::info("Stamina Gained: {}", gained);
        // Capping at what is missing comes before the conversion, so a very long absence neither
        // overfills stamina nor overflows the int.
        if (gained > 0)
            AddStamina(static_cast<int>(std::min<double>(gained, player.GetStaminaLost())), /*resetTimer=*/false);
    }
    NotifyStaminaTimerUpdated();
}

void TimeManager::InitColorMapTimer() {
    const ParseManager& player = ParseManager::Instance();
    if (!player.IsColorPlanetCompleted()) return;
    const DateTime now = GetCurrentDate();
    // Without a date of completion the countdown runs from now to now and has no length.
    const auto completed = player.GetLastCompletedColorPlanetDate();
    m_colorMapTimer->InitTimer(
        now, completed ? *completed + TimeSpan::FromMinutes(Global::GameData->COLOR_WORLD_REFRESH_TIME) : now);
    if (completed)
        spdlog::info("Last Completed Time: {} | Refresh: {}", completed->ToIso(),
                     Global::GameData->COLOR_WORLD_REFRESH_TIME);
}

void TimeManager::InitGuildDeckTimer() {
    const DateTime now = GetCurrentDate();
    // A refresh time that is missing or already past becomes now, so the countdown never ends
    // before it begins.
    m_guildDeckTimer->InitTimer(now, std::max(now, ParseManager::Instance().GetGuildDeckRefreshTime().value_or(now)));
}

}  // namespace mv
