// Stored values are JSON in the protocol's own encoding. These functions read them leniently and encode dates.
#pragma once

#include <chrono>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace parse {

using Json = nlohmann::json;
using Date = std::chrono::sys_time<std::chrono::milliseconds>;

// The entry of a dictionary; null when it is missing or `dictionary` is something else.
const Json& At(const Json& dictionary, std::string_view key);

// Any number, flag or numeric text converts; everything else gives the fallback. Whole numbers saturate.
int ToInt(const Json& value, int fallback = 0);
double ToDouble(const Json& value, double fallback = 0.0);
bool ToBool(const Json& value, bool fallback = false);
// Texts as they are, numbers and flags written out.
std::string ToString(const Json& value, std::string_view fallback = {});
// An encoded date, or its ISO 8601 text.
std::optional<Date> ToDate(const Json& value);
// Element by element; empty for anything but a list.
std::vector<int> ToIntList(const Json& list);
std::vector<std::string> ToStringList(const Json& list);

Json EncodeDate(Date date);
// "2024-03-05T10:20:30.000Z"
std::string FormatIsoDate(Date date);
// Takes any fraction and offset; a text without a zone counts as UTC.
std::optional<Date> ParseIsoDate(std::string_view text);

// A null value when the text is not JSON.
Json ParseJson(std::string_view text);
// Never fails: bytes that are not UTF-8 are replaced.
std::string WriteJson(const Json& value);

// A random identifier in the form 8-4-4-4-12.
std::string NewGuid();

}  // namespace parse
