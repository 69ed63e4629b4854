#include "desktop/NotificationPlugin.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "desktop/SystemDialog.h"
#include "engine/platform/KeyValueStore.h"
#include "services/notification/NotificationAgent.h"

namespace mv {
namespace {

// Holds {"<id>": {"due": Unix milliseconds, "text": ...}}.
constexpr const char* PENDING_KEY = "StandInNotifications";

nlohmann::json LoadPending() {
    auto pending = nlohmann::json::parse(KeyValueStore::GetString(PENDING_KEY), nullptr, /*allow_exceptions=*/false);
    return pending.is_object() ? pending : nlohmann::json::object();
}

// Scheduling happens as the game is paused or ends, when no later flush can be counted on.
void StorePending(const nlohmann::json& pending) {
    KeyValueStore::SetString(PENDING_KEY, pending.dump());
    KeyValueStore::Flush();
}

void Schedule(const NativeArgs& args) {
    const DateTime due = DateTime::Now() + TimeSpan::FromMilliseconds(NativeArg<std::int64_t>(args, 2) * 1000);
    nlohmann::json pending = LoadPending();
    pending[std::to_string(NativeArg<int>(args, 4))] = {
        {"due", due.UnixMilliseconds()},
        {"text", fmt::format("{}: {}", NativeArg<std::string>(args, 0), NativeArg<std::string>(args, 1))}};
    StorePending(pending);
}

void Cancel(const NativeArgs& args) {
    nlohmann::json pending = LoadPending();
    pending.erase(std::to_string(NativeArg<int>(args, 0)));
    StorePending(pending);
}

// The game cancels everything when it returns, which is the moment to show what a phone would have shown meanwhile.
void DeliverDueAndCancelAll(const NativeArgs& /*args*/) {
    const std::int64_t now = DateTime::Now().UnixMilliseconds();
    std::vector<std::string> due;
    for (const nlohmann::json& entry : LoadPending()) {
        if (entry.is_object() && entry.value("due", now) < now) due.push_back(entry.value("text", ""));
    }
    KeyValueStore::Remove(PENDING_KEY);
    if (due.empty()) return;
    SystemDialog::ShowToast(due.front() + (due.size() > 1 ? fmt::format(" (+{})", due.size() - 1) : ""));
}

}  // namespace

NotificationPlugin::NotificationPlugin() : NativePlugin(NotificationAgent::LOCAL_PLUGIN) {
    for (const char* method :
         {"setLogEnabled", "initialize", "setApplicationPause", "removeAllDeliveredNotifications"}) {
        Offer(method, [](const NativeArgs&) {});
    }
    OfferQuery("checkIsSupported", [](const NativeArgs&) { return true; });
    Offer("getToken", [this](const NativeArgs&) { Answer("onTokenReturn", {""}); });
    Offer("scheduleLocalNotification", Schedule);
    Offer("cancelScheduledNotification", Cancel);
    Offer("cancelAllScheduleNotifications", DeliverDueAndCancelAll);
}

}  // namespace mv
