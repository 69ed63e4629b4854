/*
 * Caches the latest count for each key and raises one event per stored value. A badge starts from
 * the cache and then follows the event, filtering it by its own key. The sums are stored under
 * keys of their own, so a badge on a sum works like the others.
 */
#include "ui/widgets/NotificationManager.h"

#include "ui/widgets/NotificatorUI.h"

namespace mv {

void NotificationManager::SubscribeNotification(NotificatorUI& badge) {
    m_changed.Subscribe(&badge, [&badge](NOTIF_TYPE key, int count) {
        if (key == badge.NotifType()) badge.UpdateCountLabel(count);
    });
    badge.UpdateCountLabel(GetCacheValue(badge.NotifType()));
}

int NotificationManager::GetCacheValue(NOTIF_TYPE key) const {
    const auto found = m_cacheDict.find(key);
    return found != m_cacheDict.end() ? found->second : 0;
}

void NotificationManager::StoreCacheValue(NOTIF_TYPE key, int value) {
    // Cached before the event is raised, so a listener that reads the cache finds the new count.
    m_cacheDict[key] = value;
    m_changed.Raise(key, value);
}

void NotificationManager::NotifyAchievementUpdate(int daily, int quest) {
    StoreCacheValue(NOTIF_TYPE::DAILY_COMPLETE, daily);
    StoreCacheValue(NOTIF_TYPE::QUEST_COMPLETE, quest);
    StoreCacheValue(NOTIF_TYPE::ALL_ACHIEVEMENTS, daily + quest);
}

void NotificationManager::NotiftySocialUpdate(int friends, int gift, int notice) {
    StoreCacheValue(NOTIF_TYPE::FRIEND_RECEIVED, friends);
    StoreCacheValue(NOTIF_TYPE::GIFT_RECEIVED, gift);
    StoreCacheValue(NOTIF_TYPE::NOTICE_RECEIVED, notice);
    StoreCacheValue(NOTIF_TYPE::ALL_MAIL, gift + notice);
    StoreCacheValue(NOTIF_TYPE::ALL_SOCIAL, friends + gift + notice);
}

void NotificationManager::Reset() {
    m_changed.Clear();
    m_cacheDict.clear();
}

}  // namespace mv
