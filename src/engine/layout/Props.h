// One object of a layout or particle file. A value of the wrong kind is reported with its file and gives the fallback.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace mv {

class Props {
public:
    Props() = default;
    // Both must last as long as the process, as loaded layouts do.
    Props(const nlohmann::json& json, const std::string& file) : m_json(&json), m_file(&file) {}

    bool IsEmpty() const { return m_json == nullptr; }
    std::string_view File() const { return m_file ? std::string_view(*m_file) : "code"; }
    bool Has(std::string_view key) const { return Raw(key) != nullptr; }
    const nlohmann::json* Raw(std::string_view key) const;

    bool Bool(std::string_view key, bool fallback = false) const;
    int Int(std::string_view key, int fallback = 0) const;
    float Float(std::string_view key, float fallback = 0) const;
    std::string Text(std::string_view key, std::string_view fallback = {}) const;
    // [x, y], or one number for both.
    Vec2 Vector(std::string_view key, Vec2 fallback = {0, 0}) const;
    // "#RRGGBB", "#RRGGBBAA" or a colour of the theme.
    Color Tint(std::string_view key, Color fallback = {}) const;
    // Lists are empty when absent. Numbers and texts may also stand alone.
    std::vector<float> Floats(std::string_view key) const;
    std::vector<std::string> Texts(std::string_view key) const;
    std::vector<Vec2> Vectors(std::string_view key) const;
    std::vector<Props> Objects(std::string_view key) const;
    Props Object(std::string_view key) const;

    void Report(std::string_view problem) const;

private:
    template <class T>
    T Read(std::string_view key, T fallback) const;

    const nlohmann::json* m_json = nullptr;
    const std::string* m_file = nullptr;
};

}  // namespace mv
