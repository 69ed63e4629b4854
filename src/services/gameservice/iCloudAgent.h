// The key-value store in the player's Apple cloud account. Without its plugin, nothing is stored and reads give their
// defaults.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mv {

enum class iCloudChangeReason {
    iCloudServerChange,
    iCloudInitialSyncChange,
    iCloudQuotaViolationChange,
    iCloudAccountChange
};
enum class iCloudValueType { iCloudDataNull, iCloudDataInt, iCloudDataFloat, iCloudDataString };

struct iCloudKeyValueChange {
    // The alternatives stand in the order of iCloudValueType.
    using Value = std::variant<std::monostate, int, float, std::string>;

    iCloudValueType NewValueType() const { return static_cast<iCloudValueType>(NewValue.index()); }

    std::string Key;
    Value NewValue;
};

struct iCloudExternalChange {
    iCloudChangeReason Reason = iCloudChangeReason::iCloudServerChange;
    std::vector<iCloudKeyValueChange> ChangedKeyValues;
};

struct iCloudString {
    std::string ToString() const;

    std::string key;
    std::string newValue;
};

// What GameAgent tells its subscribers.
struct iCloudDataChanged {
    std::string ToString() const;

    iCloudChangeReason Reason = iCloudChangeReason::iCloudServerChange;
    std::vector<iCloudString> ChangedValues;
};

class iCloudAgent {
public:
    static constexpr const char* ICLOUD_PLUGIN = "iCloudAgent";

    static iCloudAgent& Instance();
    iCloudAgent(const iCloudAgent&) = delete;
    iCloudAgent& operator=(const iCloudAgent&) = delete;

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = {});
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();

    // Hears what other devices have changed. A malformed notification is dropped with a warning.
    std::function<void(const iCloudExternalChange&)> ExternalChanges;

private:
    iCloudAgent();
    void KeyValueStoreDidChangeExternally(std::string_view text) const;
};

}  // namespace mv
