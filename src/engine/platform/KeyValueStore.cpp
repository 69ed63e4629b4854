/*
 * Keeps one JSON object in memory, read from the file at the first use, and answers every getter
 * from it. Setters change only that object and mark it as changed; Flush writes it out whole and
 * drops the mark once that succeeds. Load also decides whether the file may be written over at
 * all.
 */
#include "engine/platform/KeyValueStore.h"

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"

namespace mv::KeyValueStore {
namespace {

using Json = nlohmann::json;

std::optional<Json> g_values;
bool g_hasChanges = false;
// A file that is there but cannot be read may still hold what matters; it is not written over.
bool g_isFileUnreadable = false;

Json Load() {
    const std::optional<std::string> text = Files::Read(FilePath());
    std::error_code error;
    g_isFileUnreadable = !text && std::filesystem::exists(FilePath(), error);
    if (g_isFileUnreadable) spdlog::warn("{} cannot be read, and is left as it is", FilePath().string());
    if (!text) return Json::object();
    // Without exceptions, a failed parse gives a discarded value, which is no object. Text that
    // parses to something else, such as a list, is set aside the same way.
    Json values = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (values.is_object()) return values;
    const std::string aside = FilePath().string() + ".corrupt";
    spdlog::error("{} is corrupt; it is kept as {}", FilePath().string(), aside);
    std::error_code ignored;
    std::filesystem::rename(FilePath(), aside, ignored);
    return Json::object();
}

Json& Values() {
    if (!g_values) g_values = Load();
    return *g_values;
}

// A missing key yields a shared null, so callers test only the kind of value. The reference points
// into the store: use it before the next change.
const Json& Get(std::string_view key) {
    static const Json absent;
    const auto found = Values().find(key);
    return found == Values().end() ? absent : *found;
}

void Set(std::string_view key, Json value) {
    Values()[std::string(key)] = std::move(value);
    g_hasChanges = true;
}

}  // namespace

std::filesystem::path FilePath() { return Files::Home() / "preferences.json"; }

bool Has(std::string_view key) { return !Get(key).is_null(); }
int GetInt(std::string_view key, int fallback) { return Get(key).is_number_integer() ? Get(key).get<int>() : fallback; }

float GetFloat(std::string_view key, float fallback) {
    // Whole numbers do not count: after SetInt with 2 this gives the fallback, while SetFloat with
    // 2 is written as 2.0 and reads back as a float.
    return Get(key).is_number_float() ? Get(key).get<float>() : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
    return Get(key).is_string() ? Get(key).get<std::string>() : std::string(fallback);
}

void SetInt(std::string_view key, int value) { Set(key, value); }
void SetFloat(std::string_view key, float value) { Set(key, value); }
void SetString(std::string_view key, std::string_view value) { Set(key, value); }
// Removing an absent key marks nothing, and |= keeps a mark that earlier changes left.
void Remove(std::string_view key) { g_hasChanges |= Values().erase(std::string(key)) > 0; }

void Clear() {
    g_values = Json::object();
    g_hasChanges = true;
}

void Flush() {
    if (!g_hasChanges || g_isFileUnreadable) return;
    // Text that is not valid UTF-8 gets replacement characters, where dump would otherwise throw.
    // A failed write leaves the mark set, so the next Flush tries again.
    g_hasChanges = !Files::WriteAtomically(FilePath(), Values().dump(2, ' ', false, Json::error_handler_t::replace));
    if (g_hasChanges) spdlog::warn("{} cannot be written; its changes are kept until it can be", FilePath().string());
}

bool IsWritten() { return !g_hasChanges || g_isFileUnreadable; }

void Reload() {
    g_values = Load();
    g_hasChanges = false;
}

}  // namespace mv::KeyValueStore
