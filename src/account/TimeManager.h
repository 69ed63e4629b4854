// The game clock: the server's date, advanced by real frame time, so that the device's clock decides nothing. It also
// regenerates stamina, runs three countdowns, and does the bookkeeping when the game is paused and resumed.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "foundation/Singleton.h"

namespace mv {

class CountdownTimer;
struct ParseResult;

class TimeManager : public PersistentManager<TimeManager> {
public:
    static constexpr const char* NOTIF_ICON = "notif_icon";
    static constexpr double DEFAULT_AUTO_RESTART_MINUTES = 5;

    // The seconds left until the next stamina point; -1 while stamina is full.
    Event<float> TimeUpdatedCallback;
    Event<DateTime> ServerDateUpdatedCallback;
    // Each second of the three countdowns.
    Event<CountdownTimer&> NextDayCountdownTimerCallback;
    Event<CountdownTimer&> ColorMapCountdownTimerCallback;
    Event<CountdownTimer&> GuildDeckCountdownTimerCallback;

    Routine InitTimeManager(std::shared_ptr<ParseResult> result);
    Routine UpdateServerDate();
    // Sets the clock as a successful synchronisation does.
    void SetServerDate(DateTime date);
    // For a restart of the game: the clock stands still until `InitTimeManager`.
    void Reset();
    bool GetIsFetchingDate() const { return m_gettingServerDate; }

    // The device's date until the first synchronisation.
    DateTime GetCurrentDate() const;
    // The same instant: a DateTime has no zone.
    DateTime GetCurrentUTC() const { return GetCurrentDate(); }
    static DateTime GetLocalDate() { return DateTime::Now(); }
    // What the game times by the device's clock counts from a moment that clock showed earlier. One that lies after now
    // was taken before the clock was set back: the count starts again now, so a corrected clock waits at most once.
    static DateTime CountFromOnDeviceClock(DateTime earlier) { return std::min(earlier, GetLocalDate()); }
    // Sunday is 0.
    int GetDayOfWeek() const { return GetCurrentDate().Local().weekday; }
    DateTime GetTodayUTC() const;
    DateTime GetNextDayUTC() const { return GetTodayUTC() + TimeSpan::FromDays(1); }
    // Local midnight, that many days after or before today's; never the other way.
    DateTime CreateNextDate(int days) const;
    DateTime GetDateDifference(int days) const;
    int CalculateDaysPassed(DateTime date) const { return (GetCurrentDate() - date).Days(); }
    int CalculateDaysToTargetDate(DateTime target) const { return (target - GetCurrentDate()).Days() + 1; }
    // Play time has been counted up to this moment.
    DateTime GetLastActiveDate() const { return m_lastActiveDate.value_or(GetCurrentDate()); }
    void UpdateLastActiveDate() { m_lastActiveDate = GetCurrentDate(); }

    static std::string ConvertToFullDateTimeString(DateTime date, bool showUTC);
    std::string GetTimePassedText(DateTime date) const;
    std::string GetDaysPassedText(DateTime date) const;

    // Stamina
    float GetStaminaTimer() const { return m_staminaTimer; }
    // When stamina would be full; nothing when it is.
    std::optional<DateTime> CalculateMaxStaminaRecoveryTime() const;
    // Leaves a running countdown alone.
    void StartStaminaTimer();
    void StopStaminaTimer() { m_staminaTimer = STOPPED; }
    void AddStamina(int value, bool resetTimer);
    // Grants what has regenerated since the record's stamp, and sets the countdown to the rest.
    void UpdateStaminaTimer();
    void NotifyStaminaTimerUpdated() { TimeUpdatedCallback.Raise(m_staminaTimer); }

    CountdownTimer& GetNextDayTimer() const { return *m_nextDayTimer; }
    CountdownTimer& GetColorMapTimer() const { return *m_colorMapTimer; }
    CountdownTimer& GetGuildDeckTimer() const { return *m_guildDeckTimer; }
    void InitColorMapTimer();
    void InitGuildDeckTimer();

    // An absence of this many minutes restarts the game; it holds for the next resume only.
    void SetCustomAutoRestartDuration(double minutes) { m_customAutoRestartDuration = minutes; }
    void SetColorMapFinishCooldownNotification();

protected:
    void OnCreate() override;
    void Update() override;

private:
    static constexpr float STOPPED = -1;

    Routine FetchServerDate(std::shared_ptr<ParseResult> result);
    void TickStamina();
    void OnApplicationPause(bool paused);
    void Pause();
    void Resume();

    CountdownTimer* m_nextDayTimer = nullptr;
    CountdownTimer* m_colorMapTimer = nullptr;
    CountdownTimer* m_guildDeckTimer = nullptr;
    double m_customAutoRestartDuration = DEFAULT_AUTO_RESTART_MINUTES;
    std::optional<DateTime> m_synchronisedDate;
    double m_secondsSinceSynchronised = 0;
    bool m_gettingServerDate = false;
    float m_time = 0;  // the part of a second not yet ticked
    float m_staminaTimer = STOPPED;
    std::optional<DateTime> m_lastActiveDate;
};

}  // namespace mv
