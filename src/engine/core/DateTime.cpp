/*
 * Converts between milliseconds since 1970, calendar fields and text. The C library does the
 * calendar arithmetic in whole seconds, so milliseconds are split off before and added back after.
 * `ParseIso` runs small readers over one `string_view`; each takes its part off the front, so
 * their order is the order of the format.
 */
#include "engine/core/DateTime.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <ctime>

#include "engine/core/Time.h"

namespace mv {
namespace {

// Rounds down, also before 1970, where plain division would round towards zero: -1500 ms gives -2
// s, which leaves a remainder of +500 ms.
std::time_t WholeSeconds(std::int64_t ms) { return ms / 1000 - (ms % 1000 < 0 ? 1 : 0); }

// The C fields count months from 0 and years from 1900. A `tm_isdst` of -1 lets `mktime` find out
// whether summer time applies.
std::tm ToFields(const Calendar& calendar) {
    return {.tm_sec = calendar.second,
            .tm_min = calendar.minute,
            .tm_hour = calendar.hour,
            .tm_mday = calendar.day,
            .tm_mon = calendar.month - 1,
            .tm_year = calendar.year - 1900,
            .tm_isdst = -1};
}

Calendar ToCalendar(const std::tm& t) {
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday, t.tm_yday + 1};
}

std::tm LocalFields(std::int64_t ms) {
    const std::time_t seconds = WholeSeconds(ms);
    std::tm fields{};
    localtime_r(&seconds, &fields);
    return fields;
}

// Each of these consumes what it reads from the front of `text`.
bool Skip(std::string_view& text, char wanted) {
    if (!text.starts_with(wanted)) return false;
    text.remove_prefix(1);
    return true;
}

bool ReadNumber(std::string_view& text, std::size_t digits, int min, int max, int& value) {
    if (text.size() < digits) return false;
    const char* last = text.data() + digits;
    // `from_chars` stops at the first character that is no digit, so "7:" fails where two digits
    // are wanted.
    if (std::from_chars(text.data(), last, value).ptr != last) return false;
    text.remove_prefix(digits);
    return value >= min && value <= max;
}

bool ReadDate(std::string_view& text, Calendar& calendar) {
    return ReadNumber(text, 4, 1, 9999, calendar.year) && Skip(text, '-') &&
           ReadNumber(text, 2, 1, 12, calendar.month) && Skip(text, '-') && ReadNumber(text, 2, 1, 31, calendar.day);
}

bool ReadTimeOfDay(std::string_view& text, Calendar& calendar) {
    // The seconds may be left out. A leap second, 60, is accepted and `timegm` carries it into the
    // next minute.
    return ReadNumber(text, 2, 0, 23, calendar.hour) && Skip(text, ':') &&
           ReadNumber(text, 2, 0, 59, calendar.minute) &&
           (!Skip(text, ':') || ReadNumber(text, 2, 0, 60, calendar.second));
}

int ReadMilliseconds(std::string_view& text) {
    if (!Skip(text, '.')) return 0;
    int ms = 0;
    // The weights run 100, 10, 1 and then 0, so ".5" gives 500 and ".1234567" gives 123. The
    // surplus digits must still be consumed, because the zone follows them.
    for (int weight = 100, digit = 0; ReadNumber(text, 1, 0, 9, digit); weight /= 10) ms += digit * weight;
    return ms;
}

// Gives the minutes east of UTC: "+05:30" and "+0530" are 330, "-08" is -480. Anything left over
// after the zone makes the whole text invalid.
std::optional<int> ReadZoneMinutes(std::string_view text) {
    if (text.empty() || text == "Z") return 0;
    const bool isWest = Skip(text, '-');
    int hours = 0;
    int minutes = 0;
    if (!(isWest || Skip(text, '+')) || !ReadNumber(text, 2, 0, 23, hours)) return std::nullopt;
    Skip(text, ':');
    if (!text.empty() && !(ReadNumber(text, 2, 0, 59, minutes) && text.empty())) return std::nullopt;
    return (hours * 60 + minutes) * (isWest ? -1 : 1);
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) { return TimeSpan(std::llround(seconds * 1000)); }

DateTime DateTime::Now() { return DateTime(Time::DeviceClockMilliseconds()); }

DateTime DateTime::FromUtc(const Calendar& calendar) {
    std::tm fields = ToFields(calendar);
    return DateTime(timegm(&fields) * 1000);
}

DateTime DateTime::FromLocal(const Calendar& calendar) {
    std::tm fields = ToFields(calendar);
    return DateTime(std::mktime(&fields) * 1000);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    Calendar calendar;
    if (!ReadDate(text, calendar)) return std::nullopt;
    if ((Skip(text, 'T') || Skip(text, ' ')) && !ReadTimeOfDay(text, calendar)) return std::nullopt;
    const int ms = ReadMilliseconds(text);
    const std::optional<int> zone = ReadZoneMinutes(text);
    if (!zone) return std::nullopt;
    // Clocks to the east run ahead, so the zone is subtracted: 08:05 at +01:30 is 06:35 UTC.
    return FromUtc(calendar) + TimeSpan::FromMilliseconds(ms) - TimeSpan::FromMinutes(*zone);
}

Calendar DateTime::Utc() const {
    const std::time_t seconds = WholeSeconds(m_ms);
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    return ToCalendar(fields);
}

Calendar DateTime::Local() const { return ToCalendar(LocalFields(m_ms)); }

DateTime DateTime::LocalMidnight(int daysLater) const {
    const Calendar today = Local();
    // `mktime` carries a day past the month's end, so 31 January plus 1 becomes 1 February. Adding
    // 24 hours instead would miss midnight when the clocks change.
    return FromLocal({today.year, today.month, today.day + daysLater});
}

std::string DateTime::ToIso() const {
    const Calendar c = Utc();
    // The remainder is 0 to 999 even before 1970: -1 ms is written as 1969-12-31T23:59:59.999Z.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", c.year, c.month, c.day, c.hour, c.minute, c.second,
                       m_ms - WholeSeconds(m_ms) * 1000);
}

std::string DateTime::FormatLocal(const char* pattern) const {
    const std::tm fields = LocalFields(m_ms);
    std::array<char, 128> text{};
    // `strftime` returns 0 if the text does not fit into the buffer, and the result is then empty.
    return {text.data(), std::strftime(text.data(), text.size(), pattern, &fields)};
}

}  // namespace mv
