/*
 * Gives typed access to one JSON object without copying it. The public getters go through Read,
 * which finds the value with Raw, picks a Convert by the result's type and falls back with a
 * report when the conversion throws. Nested objects and lists of objects become Props that point
 * into the same document and share its file name for reports.
 */
#include "engine/layout/Props.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/layout/Layouts.h"

namespace mv {
namespace {

using Json = nlohmann::json;

template <class T>
std::vector<T> ListOf(const Json& value) {
    // A lone value becomes a list of one, so "star" reads as ["star"].
    return value.is_array() ? value.get<std::vector<T>>() : std::vector<T>{value.get<T>()};
}

void Convert(const Json& value, bool& result) { value.get_to(result); }
void Convert(const Json& value, int& result) { value.get_to(result); }
void Convert(const Json& value, float& result) { value.get_to(result); }
void Convert(const Json& value, std::string& result) { value.get_to(result); }
void Convert(const Json& value, std::vector<float>& result) { result = ListOf<float>(value); }
void Convert(const Json& value, std::vector<std::string>& result) { result = ListOf<std::string>(value); }

void Convert(const Json& value, Vec2& result) {
    if (value.is_number()) {
        result = Vec2(value.get<float>());
        return;
    }
    for (int i = 0; i < 2; ++i) {
        // A null part keeps what the result held, which is the caller's fallback; LayoutBuilder's
        // Stretch builds on this. A list with one element throws at the second.
        if (!value.at(i).is_null()) result[i] = value.at(i).get<float>();
    }
}

void Convert(const Json& value, std::vector<Vec2>& result) {
    // Each element is a point of its own and starts at zero: [3, 4] gives (3, 3) and (4, 4), while
    // [[3, 4]] gives the one point (3, 4).
    for (const Json& each : value) Convert(each, result.emplace_back(0));
}

}  // namespace

const Json* Props::Raw(std::string_view key) const {
    if (!m_json) return nullptr;
    const auto found = m_json->find(key);
    // Null counts as absent, so an entry can cancel an inherited key by setting it to null.
    return found == m_json->end() || found->is_null() ? nullptr : &*found;
}

void Props::Report(std::string_view problem) const {
    const Json* name = Raw("name");
    spdlog::error("{}: {}{}", File(), name ? name->dump() + ": " : "", problem);
}

template <class T>
T Props::Read(std::string_view key, T fallback) const {
    const Json* value = Raw(key);
    if (!value) return fallback;
    try {
        // Starts from the fallback for the sake of null parts. If a conversion fails halfway, the
        // untouched fallback is returned, not this partly filled value.
        T result = fallback;
        Convert(*value, result);
        return result;
    } catch (const Json::exception&) {
        Report(fmt::format("\"{}\" cannot be {}", key, value->dump()));
        return fallback;
    }
}

bool Props::Bool(std::string_view key, bool fallback) const { return Read(key, fallback); }
int Props::Int(std::string_view key, int fallback) const { return Read(key, fallback); }
float Props::Float(std::string_view key, float fallback) const { return Read(key, fallback); }
Vec2 Props::Vector(std::string_view key, Vec2 fallback) const { return Read(key, fallback); }
std::vector<float> Props::Floats(std::string_view key) const { return Read<std::vector<float>>(key, {}); }
std::vector<std::string> Props::Texts(std::string_view key) const { return Read<std::vector<std::string>>(key, {}); }
std::vector<Vec2> Props::Vectors(std::string_view key) const { return Read<std::vector<Vec2>>(key, {}); }

std::string Props::Text(std::string_view key, std::string_view fallback) const {
    return Read(key, std::string(fallback));
}

Color Props::Tint(std::string_view key, Color fallback) const {
    if (!Has(key)) return fallback;
    const std::optional<Color> color = Layouts::FindColor(Text(key));
    if (!color) Report(fmt::format("unknown colour \"{}\"", Text(key)));
    return color.value_or(fallback);
}

std::vector<Props> Props::Objects(std::string_view key) const {
    std::vector<Props> objects;
    if (const Json* list = Raw(key)) {
        // A value from Raw means that m_json is set, and the constructor sets m_file along with
        // it.
        for (const Json& each : *list) objects.emplace_back(each, *m_file);
    }
    return objects;
}

Props Props::Object(std::string_view key) const {
    const Json* value = Raw(key);
    return value ? Props(*value, *m_file) : Props();
}

}  // namespace mv
