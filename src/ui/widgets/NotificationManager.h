// Keeps the latest counts of what waits for the player, and pushes them to the badges on screen.
#pragma once

#include <map>

#include "foundation/Singleton.h"

namespace mv {

// Flags, and the three sums of them that are kept.
enum class NOTIF_TYPE {
    DAILY_COMPLETE = 1,
    QUEST_COMPLETE = 2,
    ALL_ACHIEVEMENTS = 3,
    FRIEND_RECEIVED = 4,
    GIFT_RECEIVED = 8,
    NOTICE_RECEIVED = 16,
    ALL_MAIL = 24,
    ALL_SOCIAL = 28,
};

class NotificatorUI;

class NotificationManager : public Singleton<NotificationManager> {
public:
    // The badge is updated at once, and then until it is destroyed.
    void SubscribeNotification(NotificatorUI& badge);
    int GetCacheValue(NOTIF_TYPE key) const;

    void NotifyAchievementUpdate(int daily, int quest);
    void NotiftySocialUpdate(int friends, int gift, int notice);
    void Reset() override;

private:
    void StoreCacheValue(NOTIF_TYPE key, int value);

    Event<NOTIF_TYPE, int> m_changed;
    std::map<NOTIF_TYPE, int> m_cacheDict;
};

}  // namespace mv
