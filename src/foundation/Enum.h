#pragma once

// Numbers, names and value lists of scoped enumerations.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace mv {

template <class E>
constexpr int ToInt(E value) {
    return static_cast<int>(value);
}

template <class E>
constexpr std::size_t ToIndex(E value) {
    return static_cast<std::size_t>(value);
}

// The number of real values of an enumeration that counts from 0 and ends in TOTAL.
template <class E>
inline constexpr std::size_t ENUM_COUNT = ToIndex(E::TOTAL);

template <class E>
constexpr bool IsRealValue(E value) {
    return ToInt(value) >= 0 && value < E::TOTAL;
}

// Every value from 0 up to, but without, TOTAL.
template <class E>
constexpr std::array<E, ENUM_COUNT<E>> EnumValues() {
    std::array<E, ENUM_COUNT<E>> values{};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<E>(i);
    return values;
}

namespace detail {

inline constexpr int LOWEST_NAMED_VALUE = -1;
inline constexpr int NAMED_VALUE_COUNT = 72;

// The compiler spells the argument as "[Value = mv::KIND::NAME]", or as a cast number when it has no name.
template <auto Value>
constexpr std::string_view SpelledName() {
    std::string_view name = __PRETTY_FUNCTION__;
    name.remove_suffix(1);
    name.remove_prefix(name.find_last_of(": )") + 1);
    return name.front() >= 'A' ? name : std::string_view{};
}

template <class E, int... Offsets>
constexpr auto SpelledNames(std::integer_sequence<int, Offsets...> /*offsets*/) {
    return std::array{SpelledName<static_cast<E>(Offsets + LOWEST_NAMED_VALUE)>()...};
}

}  // namespace detail

// The name of a value from -1 to 70 as it is written in the code; the number when it has no name.
template <class E>
std::string EnumName(E value) {
    static constexpr auto NAMES = detail::SpelledNames<E>(std::make_integer_sequence<int, detail::NAMED_VALUE_COUNT>{});
    const std::size_t offset = ToIndex(value) - static_cast<std::size_t>(detail::LOWEST_NAMED_VALUE);
    if (offset >= NAMES.size() || NAMES[offset].empty()) return std::to_string(ToInt(value));
    return std::string(NAMES[offset]);
}

// The name in lower case, as text keys and record keys spell it.
template <class E>
std::string LowerEnumName(E value) {
    std::string name = EnumName(value);
    for (char& letter : name) {
        if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    }
    return name;
}

}  // namespace mv
