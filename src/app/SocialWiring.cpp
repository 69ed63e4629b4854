/*
 * Sets the one hook through which friend notifications are refreshed; FriendManager both creates
 * the loading routine and starts it.
 */
#include "app/SocialWiring.h"

#include "account/FeatureHooks.h"
#include "social/service/FriendManager.h"

namespace mv {

void WireSocial() {
    FeatureHooks::Instance().RefreshFriendNotifications = [] {
        FriendManager& friends = FriendManager::Instance();
        friends.Start(friends.InitNotificationList());
    };
}

}  // namespace mv
