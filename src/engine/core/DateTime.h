// Instants and spans of time, to the millisecond.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mv {

class TimeSpan {
public:
    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromMilliseconds(std::int64_t ms) { return TimeSpan(ms); }
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60); }
    static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600); }
    static TimeSpan FromDays(double days) { return FromSeconds(days * 86400); }

    std::int64_t TotalMilliseconds() const { return m_ms; }
    double TotalSeconds() const { return static_cast<double>(m_ms) / 1000; }
    double TotalMinutes() const { return TotalSeconds() / 60; }
    double TotalHours() const { return TotalSeconds() / 3600; }
    double TotalDays() const { return TotalSeconds() / 86400; }
    // The whole parts, as in "2 days, 5 hours, 3 minutes and 10 seconds".
    int Days() const { return static_cast<int>(m_ms / 86'400'000); }
    int Hours() const { return static_cast<int>(m_ms / 3'600'000 % 24); }
    int Minutes() const { return static_cast<int>(m_ms / 60'000 % 60); }
    int Seconds() const { return static_cast<int>(m_ms / 1000 % 60); }

    TimeSpan operator+(TimeSpan o) const { return TimeSpan(m_ms + o.m_ms); }
    TimeSpan operator-(TimeSpan o) const { return TimeSpan(m_ms - o.m_ms); }
    auto operator<=>(const TimeSpan&) const = default;

private:
    constexpr explicit TimeSpan(std::int64_t ms) : m_ms(ms) {}
    std::int64_t m_ms = 0;
};

// An instant as a calendar shows it. Months and days count from 1; Sunday is weekday 0.
struct Calendar {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int weekday = 0, dayOfYear = 1;
};

// An instant, the same in every time zone. The default is the smallest: the start of year 1.
class DateTime {
public:
    constexpr DateTime() = default;
    static constexpr DateTime FromUnixMilliseconds(std::int64_t ms) { return DateTime(ms); }
    static constexpr DateTime Min() { return {}; }
    static constexpr DateTime Max() { return DateTime(253'402'300'799'999); }
    // The device's clock. Without a window it advances with the frames.
    static DateTime Now();
    static DateTime FromUtc(const Calendar& calendar);
    static DateTime FromLocal(const Calendar& calendar);
    // ISO 8601: a date, with or without a time and a zone (none means UTC).
    static std::optional<DateTime> ParseIso(std::string_view text);

    std::int64_t UnixMilliseconds() const { return m_ms; }
    // Units of 100 ns since the start of year 1, UTC.
    std::int64_t Ticks() const { return (m_ms - YEAR_ONE) * 10'000; }
    Calendar Utc() const;
    Calendar Local() const;
    // The local midnight that began this instant's day, or that of a later day.
    DateTime LocalMidnight(int daysLater = 0) const;
    // Like "2026-01-31T08:05:00.000Z".
    std::string ToIso() const;
    // With a strftime pattern such as "%H:%M".
    std::string FormatLocal(const char* pattern) const;

    DateTime operator+(TimeSpan span) const { return DateTime(m_ms + span.TotalMilliseconds()); }
    DateTime operator-(TimeSpan span) const { return DateTime(m_ms - span.TotalMilliseconds()); }
    TimeSpan operator-(DateTime o) const { return TimeSpan::FromMilliseconds(m_ms - o.m_ms); }
    auto operator<=>(const DateTime&) const = default;

private:
    static constexpr std::int64_t YEAR_ONE = -62'135'596'800'000;
    constexpr explicit DateTime(std::int64_t ms) : m_ms(ms) {}
    std::int64_t m_ms = YEAR_ONE;
};

}  // namespace mv
