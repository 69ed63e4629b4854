/*
 * Fills the event and mission entries of FeatureHooks with lambdas that forward to
 * EventLevelManager and AchievementManager, each looked up when the hook is called.
 */
#include "app/WorldWiring.h"

#include "account/FeatureHooks.h"
#include "world/event/EventLevelManager.h"
#include "world/missions/AchievementManager.h"

namespace mv {

void WireWorld() {
    FeatureHooks& hooks = FeatureHooks::Instance();
    // What LoadEvent returns is handed back to the caller of the hook; nothing is started here.
    hooks.LoadEvent = [](auto config, auto result) { return EventLevelManager::Instance().LoadEvent(config, result); };
    hooks.RefreshEventBundlePurchase = [] { return EventLevelManager::Instance().RefreshEventBundlePurchase(); };
    hooks.GetEventDayColor = [] { return EventLevelManager::Instance().GetEventDayColor(); };
    hooks.GetEventLevelStatus = [](int index) { return EventLevelManager::Instance().GetEventLevelStatus(index); };
    hooks.GetEventId = [] { return EventLevelManager::Instance().GetEventId(); };
    hooks.EventWinReport = [](bool completedBonus, int levelIndex, int ticketCount) {
        return EventLevelManager::Instance().WinReport(completedBonus, levelIndex, ticketCount);
    };
    // Unlike the event hooks, this one has no return, so its caller learns nothing of the outcome.
    hooks.LoadMissionStates = [] { AchievementManager::Instance().InitCompletedAchievementList(true); };
}

}  // namespace mv
