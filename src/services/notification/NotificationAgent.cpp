/*
 * Sends notification calls to a native plugin by method name and hears its answers through
 * listeners registered in the constructor. The local key-value store keeps the fire time of each
 * scheduled notification, so that a later question about delivery is answered without asking the
 * plugin. Push messages arrive as JSON text and go on to subscribers as a map of strings.
 */
#include "services/notification/NotificationAgent.h"

#include <spdlog/spdlog.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "foundation/native/NativeBridge.h"
#include "services/Callbacks.h"
#include "services/ServiceSettings.h"

namespace mv {
namespace {

// Asked again at each call, while the constructor registers its listeners once under the name it
// gets then. The push setting must therefore be settled before the agent is first used.
const char* PluginName() {
    return NotificationSettings::Get().isPushEnabled ? NotificationAgent::PUSH_PLUGIN : NotificationAgent::LOCAL_PLUGIN;
}

NativeValue CallPlugin(const char* method, const NativeArgs& args = {}) {
    return NativeBridge::Instance().Call(PluginName(), method, args);
}

std::string FireTimeKey(int id) { return NotificationAgent::NOTIFICATION_PREFIX + std::to_string(id); }

}  // namespace

NotificationAgent& NotificationAgent::Instance() {
    static NotificationAgent agent;
    return agent;
}

NotificationAgent::NotificationAgent() {
    Application::PauseChanged().Subscribe(this, [](bool paused) { CallPlugin("setApplicationPause", {paused}); });
    auto& bridge = NativeBridge::Instance();
    bridge.Listen(PluginName(), "onTokenReturn",
                  [this](const NativeArgs& args) { CallOnce(m_tokenReturnCallback, NativeArg<std::string>(args, 0)); });
    bridge.Listen(PluginName(), "onMessageReceived",
                  [this](const NativeArgs& args) { onMessageReceived(NativeArg<std::string>(args, 0)); });
}

void NotificationAgent::initialize() {
    CallPlugin("setLogEnabled", {NotificationSettings::Get().isLoggingEnabled});
    CallPlugin("initialize");
}

bool NotificationAgent::isNotificationSupported() { return NativeAs<bool>(CallPlugin("checkIsSupported")); }

// Holds one callback at a time: a second request before the first is answered replaces it.
void NotificationAgent::getDeviceToken(std::function<void(const std::string&)> callback) {
    m_tokenReturnCallback = std::move(callback);
    CallPlugin("getToken");
}

void NotificationAgent::scheduleLocalNotification(const std::string& title, const std::string& message,
                                                  DateTime fireTime, const std::optional<NotificationData>& data,
                                                  int id, const std::string& androidIconName,
                                                  const std::string& androidLargeIconName) {
    // Stored as absolute ticks, while the plugin gets a delay in whole seconds. For id 7 the key
    // is "NOT_7"; a delay of 90.7 seconds is sent as 90.
    KeyValueStore::SetString(FireTimeKey(id), std::to_string(fireTime.Ticks()));
    const auto seconds = static_cast<std::int64_t>((fireTime - DateTime::Now()).TotalSeconds());
    const std::string dataText = data ? nlohmann::json(*data).dump() : "null";
    CallPlugin("scheduleLocalNotification",
               {title, message, seconds, dataText, id, androidIconName, androidLargeIconName});
}

void NotificationAgent::cancelScheduledLocalNotification(int id) { CallPlugin("cancelScheduledNotification", {id}); }

void NotificationAgent::cancelAllScheduledLocalNotifications() { CallPlugin("cancelAllScheduleNotifications"); }

void NotificationAgent::removeAllDeliveredNotifications() { CallPlugin("removeAllDeliveredNotifications"); }

bool NotificationAgent::isNotificationSupposedDelivered(int id) {
    const std::string stored = KeyValueStore::GetString(FireTimeKey(id), "");
    std::int64_t fireTicks = 0;
    const auto [end, failure] = std::from_chars(stored.data(), stored.data() + stored.size(), fireTicks);
    // The whole text must be a number. An id with no stored time gives an empty text, which fails
    // here and answers false.
    if (failure != std::errc{} || end != stored.data() + stored.size()) return false;
    // Removed before the comparison, so asking too early also uses up the time: that call gives
    // false, and so does a later one unless the id is scheduled again.
    KeyValueStore::Remove(FireTimeKey(id));
    return DateTime::Now().Ticks() >= fireTicks;
}

void NotificationAgent::onMessageReceived(const std::string& text) {
    NotificationData message;
    try {
        // Throws for broken JSON and also for values that are not strings, so {"a": 1} is dropped
        // as malformed. An empty object parses, but is not raised below.
        nlohmann::json::parse(text).get_to(message);
    } catch (const nlohmann::json::exception& failure) {
        spdlog::warn("Ignored a malformed push message: {}", failure.what());
        return;
    }
    if (NotificationSettings::Get().isLoggingEnabled) spdlog::info("result: {}", nlohmann::json(message).dump());
    if (!message.empty()) OnMessageReturn.Raise(message);
}

}  // namespace mv
