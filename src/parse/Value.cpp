/*
 * Reads loosely typed JSON values as numbers, flags, texts, lists and dates, and writes dates,
 * JSON and random identifiers. The conversions to numbers and flags share NumberOf, which decides
 * what counts as a number, and give the caller's fallback where it finds none. Dates are read by a
 * small reader that notes a fault and carries on, so ParseIsoDate asks about validity once, at the
 * end.
 */
#include "parse/Value.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

namespace parse {

namespace {

namespace chrono = std::chrono;

// A text must be a number from end to end: "12" and "1e3" convert, while "12abc", " 12" and "+5"
// do not.
std::optional<double> NumberOf(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops quietly at the first character that does not fit, hence the check of the
    // end. It also accepts "inf" and "nan", which isfinite turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

// Takes the pieces of a date off the front of a text.
class DateReader {
public:
    explicit DateReader(std::string_view text) : m_rest(text) {}

    bool IsWellFormed() const { return m_valid && m_rest.empty(); }

    bool Take(char sign) {
        if (!m_rest.starts_with(sign)) return false;
        m_rest.remove_prefix(1);
        return true;
    }

    // Reads exactly `digits` digits. A missing separator or digit marks the reader invalid and
    // counts as zero, so the result means something only once IsWellFormed has agreed.
    int Number(int digits, char separatorBefore = '\0') {
        if (separatorBefore != '\0' && !Take(separatorBefore)) m_valid = false;
        int number = 0;
        for (int i = 0; i < digits; ++i) {
            if (!AtDigit()) m_valid = false;
            number = number * 10 + TakeDigit();
        }
        return number;
    }

    chrono::milliseconds Fraction() {
        if (!Take('.')) return {};
        int milliseconds = 0;
        // The weights run 100, 10, 1 and then 0, so ".5" is 500 ms and ".123456" is 123 ms. Digits
        // past the third must still be consumed, since leftover text makes the date malformed.
        for (int weight = 100; AtDigit(); weight /= 10) milliseconds += weight * TakeDigit();
        return chrono::milliseconds(milliseconds);
    }

    // How far the local time is ahead of UTC: "+02:00" gives 120 minutes, "-05:30" gives -330.
    // Without a Z or a minus, Number demands the plus.
    chrono::minutes ZoneOffset() {
        if (Take('Z') || m_rest.empty()) return {};
        const bool behind = Take('-');
        const int hours = Number(2, behind ? '\0' : '+');
        const chrono::minutes offset(hours * 60 + Number(2, ':'));
        return behind ? -offset : offset;
    }

private:
    bool AtDigit() const { return !m_rest.empty() && m_rest.front() >= '0' && m_rest.front() <= '9'; }

    int TakeDigit() {
        if (!AtDigit()) return 0;
        const int digit = m_rest.front() - '0';
        m_rest.remove_prefix(1);
        return digit;
    }

    std::string_view m_rest;
    bool m_valid = true;
};

}  // namespace

// The result refers into `dictionary` or to one shared null, so it must not be kept longer than
// the dictionary lives.
const Json& At(const Json& dictionary, std::string_view key) {
    static const Json NOTHING;
    const auto entry = dictionary.find(key);
    return entry == dictionary.end() ? NOTHING : *entry;
}

int ToInt(const Json& value, int fallback) {
    const auto number = NumberOf(value);
    if (!number) return fallback;
    using Limits = std::numeric_limits<int>;
    // Clamping comes before the cast, which is undefined for a double outside the range of int:
    // 3e9 becomes 2147483647. In the default rounding mode halves go to the even neighbour, so 2.5
    // gives 2 and 3.5 gives 4.
    return static_cast<int>(std::clamp<double>(std::nearbyint(*number), Limits::min(), Limits::max()));
}

double ToDouble(const Json& value, double fallback) { return NumberOf(value).value_or(fallback); }

bool ToBool(const Json& value, bool fallback) {
    // The words are compared first because NumberOf finds no number in them. After that "0" is
    // false, "2" is true and "yes" gives the fallback.
    if (value == "true" || value == "True") return true;
    if (value == "false" || value == "False") return false;
    const auto number = NumberOf(value);
    return number ? *number != 0.0 : fallback;
}

std::string ToString(const Json& value, std::string_view fallback) {
    if (value.is_string()) return value.get<std::string>();
    return value.is_number() || value.is_boolean() ? value.dump() : std::string(fallback);
}

std::optional<Date> ToDate(const Json& value) {
    // A dictionary without "iso" turns into null and then into an empty text, which ParseIsoDate
    // rejects, so it needs no check of its own.
    return ParseIsoDate(ToString(value.is_object() ? At(value, "iso") : value));
}

std::vector<int> ToIntList(const Json& list) {
    std::vector<int> numbers;
    if (!list.is_array()) return numbers;
    numbers.reserve(list.size());
    // An entry that cannot be read becomes 0 instead of being left out, so positions are kept: [1,
    // "x", "3"] gives 1, 0, 3.
    for (const Json& value : list) numbers.push_back(ToInt(value));
    return numbers;
}

std::vector<std::string> ToStringList(const Json& list) {
    std::vector<std::string> texts;
    if (!list.is_array()) return texts;
    texts.reserve(list.size());
    for (const Json& value : list) texts.push_back(ToString(value));
    return texts;
}

Json EncodeDate(Date date) { return {{"__type", "Date"}, {"iso", FormatIsoDate(date)}}; }

std::string FormatIsoDate(Date date) {
    // floor rounds towards the past, so the time of day is not negative before 1970 either: -1 ms
    // is written as 1969-12-31T23:59:59.999Z.
    const auto midnight = chrono::floor<chrono::days>(date);
    const chrono::year_month_day day(midnight);
    const chrono::hh_mm_ss time(date - midnight);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(day.year()),
                       static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count(), time.subseconds().count());
}

std::optional<Date> ParseIsoDate(std::string_view text) {
    DateReader reader(text);
    // Each call moves the reader on, so the pieces are read in separate statements, in the order
    // of the text; as arguments of one call their order would be unspecified.
    const chrono::year year(reader.Number(4));
    const chrono::month month(static_cast<unsigned>(reader.Number(2, '-')));
    const chrono::day day(static_cast<unsigned>(reader.Number(2, '-')));
    chrono::milliseconds time = chrono::hours(reader.Number(2, 'T'));
    time += chrono::minutes(reader.Number(2, ':'));
    time += chrono::seconds(reader.Number(2, ':'));
    time += reader.Fraction();
    // Taking the offset away gives UTC. The time may leave the day by this, and the sum below then
    // moves the date: 01:00+02:00 is 23:00 of the day before.
    time -= reader.ZoneOffset();
    const chrono::year_month_day date(year, month, day);
    // ok() turns away days that the calendar lacks, such as 2023-02-29.
    if (!reader.IsWellFormed() || !date.ok()) return std::nullopt;
    return chrono::sys_days(date) + time;
}

Json ParseJson(std::string_view text) {
    Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    return value.is_discarded() ? Json() : value;
}

std::string WriteJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string NewGuid() {
    // A guest's identifier is a credential, so it must not come from a seeded generator.
    std::random_device source("/dev/urandom");
    const std::array<unsigned, 4> bits{source(), source(), source(), source()};
    // The fixed 4 and the top bits 10 of the fourth group mark a random (version 4) UUID. That
    // group takes the upper 14 bits of bits[2] and the fifth begins with its lower 16, so no
    // random bit is used twice.
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:04x}{:08x}", bits[0], bits[1] >> 16, bits[1] & 0xfffU,
                       0x8000U | (bits[2] >> 18), bits[2] & 0xffffU, bits[3]);
}

}  // namespace parse
