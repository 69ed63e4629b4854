// Schedules local notifications and receives push messages through the native plugin.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"

namespace mv {

using NotificationData = std::map<std::string, std::string>;

class NotificationAgent : public Tracked {
public:
    static constexpr const char* LOCAL_PLUGIN = "com.brevolant.notificationlib.NotificationLibrary";
    static constexpr const char* PUSH_PLUGIN = "com.brevolant.notificationlib.PushNotificationLibrary";
    // Followed by the id, the local key that holds a notification's fire time.
    static constexpr const char* NOTIFICATION_PREFIX = "NOT_";

    static NotificationAgent& Instance();
    static void createInstanceIfNeed() { Instance(); }

    void initialize();
    bool isNotificationSupported();
    bool isNotDetermineYet() const { return false; }
    void getDeviceToken(std::function<void(const std::string&)> callback);

    void scheduleLocalNotification(const std::string& title, const std::string& message, DateTime fireTime,
                                   const std::optional<NotificationData>& data, int id,
                                   const std::string& androidIconName, const std::string& androidLargeIconName);
    void cancelScheduledLocalNotification(int id);
    void cancelAllScheduledLocalNotifications();
    void removeAllDeliveredNotifications();
    // Whether its fire time has passed. Asking forgets the time.
    bool isNotificationSupposedDelivered(int id);

    Event<const NotificationData&> OnMessageReturn;

private:
    NotificationAgent();
    void onMessageReceived(const std::string& text);

    std::function<void(const std::string&)> m_tokenReturnCallback;
};

}  // namespace mv
