/*
 * Turns a mission's goal into one number that can be held against its target. GetCurrentProgress
 * picks the goal class by the mission's type, ProgressOf casts to it, and the matching Progress
 * overload uses the goal's flags to choose a statistic of SessionManager. Types that need no flags
 * of their own are answered straight from the statistics. The daily goal that counts other
 * missions is the exception: it reads their statuses in GameTables, so those must be up to date
 * before it is asked.
 */
#include "world/missions/AchievementProgress.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "account/session/SessionManager.h"
#include "data/GameTables.h"
#include "data/missions/AchievementBase.h"

namespace mv {
namespace {

// Const, so that measuring progress cannot change the statistics.
const SessionManager& Stats() { return SessionManager::Instance(); }

int Progress(const AchievementCombo& goal) {
    // Counting combos goes before the other flag: m_isAccumulated matters only when m_isByCount is
    // off.
    if (goal.m_isByCount) return Stats().GetTotalComboCount(goal.m_isDaily);
    return goal.m_isAccumulated ? Stats().GetTotalCombo(goal.m_isDaily) : Stats().GetTopCombo(goal.m_isDaily);
}

int Progress(const AchievementTileDestroyed& goal) {
    const bool daily = goal.m_isDaily;
    // Two flags choose among four statistics: one tile type or all of them, and the running total
    // or the best single result.
    if (goal.m_isSpecificTile) {
        return goal.m_isAccumulated ? Stats().GetTotalTilesDestroyed(goal.m_tileType, daily)
                                    : Stats().GetTopTilesDestroyed(goal.m_tileType, daily);
    }
    return goal.m_isAccumulated ? Stats().GetTotalAllTilesDestroyed(daily) : Stats().GetTopAllTilesDestroyed(daily);
}

int Progress(const AchievementLevelComplete& goal) {
    // A goal with a world set is answered here, and its zone, difficulty and level are not looked
    // at.
    if (goal.m_planetType != WORLD_TYPE::NONE) {
        return Stats().GetTotalLevelComplete(goal.m_planetType, goal.m_anyPlanet, goal.m_isDaily);
    }
    if (!goal.m_isSpecificLevel) return Stats().GetTotalLevelComplete(goal.m_zone, goal.m_difficulty, goal.m_isDaily);
    // A goal for one level uses GetValue() as the level to look up, not as an amount, so the
    // progress is 1 when that level is completed and 0 when it is not.
    return Stats().GetIsLevelCompleted(goal.GetValue(), goal.m_zone, goal.m_difficulty) ? 1 : 0;
}

int Progress(const AchievementCardImbue& goal) {
    return goal.m_isImbueLevel ? Stats().GetTopCardImbueLevel(goal.m_isDaily) : Stats().GetCardImbue(goal.m_isDaily);
}

int Progress(const AchievementCardUpgrade& goal) {
    return goal.m_isUpgradeLevel ? Stats().GetTopCardLevel(goal.m_isDaily) : Stats().GetCardUpgrade(goal.m_isDaily);
}

int Progress(const AchievementAlienUpgrade& goal) {
    // m_isSpecificAlien has a say only when the goal is about a level. A goal that counts upgrades
    // takes in all aliens, even if that flag is set.
    if (!goal.m_isAlienLevel) return Stats().GetAlienUpgrade(goal.m_isDaily);
    return goal.m_isSpecificAlien ? Stats().GetAlienLevel(goal.m_alienId) : Stats().GetTopAlienLevel(goal.m_isDaily);
}

int Progress(const AchievementAlienHatch& goal) {
    const bool daily = goal.m_isDaily;
    // Without m_isAlienStar the goal counts hatches, or new alien types if m_isDifferentAlien is
    // set. With it the goal looks at stars, and m_isDifferentAlien is not read.
    if (!goal.m_isAlienStar) {
        return goal.m_isDifferentAlien ? Stats().GetNewAlienType(daily) : Stats().GetAlienHatch(daily);
    }
    return goal.m_isSpecificAlien ? Stats().GetAlienStarLevel(goal.m_alienId) : Stats().GetTopAlienStar(daily);
}

int Progress(const AchievementPowerUse& goal) {
    return goal.m_isAccumulated ? Stats().GetTotalPowerUse(goal.m_isDaily) : Stats().GetTopPowerUse(goal.m_isDaily);
}

int Progress(const AchievementSpirit& goal) {
    const bool daily = goal.m_isDaily;
    return goal.m_isReceived ? Stats().GetTotalSpiritReceived(daily) : Stats().GetTotalSpiritSent(daily);
}

int Progress(const AchievementMonsterKill& goal) {
    return goal.m_isSpecificMonster ? Stats().GetMonsterKills(goal.m_monsterType, goal.m_isDaily)
                                    : Stats().GetTotalMonsterKills(goal.m_isDaily);
}

int Progress(const AchievementPowerCard& goal) {
    // The first flag that is set decides, so the order of these lines matters. A goal with both
    // m_isSpecificColor and m_isSpecificRarity gets the count for its color, whatever the rarity.
    // With no flag set, the plain card count is the answer.
    if (goal.m_isSpecificColor) return Stats().GetPowerCardsColor(goal.m_color);
    if (goal.m_isDifferentColor) return Stats().GetPowerCardsDifferentColor();
    if (goal.m_isSpecificRarity) return Stats().GetPowerCardsRarity(goal.m_rarity);
    if (goal.m_isDifferentRarity) return Stats().GetPowerCardsDifferentRarity();
    if (goal.m_isDifferentPower) return Stats().GetPowerCardsDifferentPower();
    return Stats().GetPowerCards();
}

int Progress(const AchievementInventorySlot& goal) {
    // Only the count of upgrades can be limited to the day; the other answer is the slot figure as
    // it stands now.
    return goal.m_isByCount ? Stats().GetTotalInventorySlotUpgrade(goal.m_isDaily) : Stats().GetInventorySlot();
}

int Progress(const AchievementDailyMissionComplete& goal) {
    // The quest form of this goal uses the lifetime total, which goes up each time the reward of
    // the daily form is claimed.
    if (!goal.m_isDaily) return Stats().GetTotalDailyMissionsCompleted();
    // One that was reached on an earlier day does not count for today.
    return static_cast<int>(std::ranges::count_if(GameTables::DailyMissionList, [&](const auto& other) {
        // Goals of this same type are left out, so the goal never counts itself. CLAIMED counts
        // like COMPLETED, so claiming a reward does not lower the progress. For example, others at
        // COMPLETED, CLAIMED, READY_TO_REFRESH and NONE give 2.
        return other->m_achievementType != goal.m_achievementType &&
               (other->m_status == ACHIEVEMENT_STATUS::COMPLETED || other->m_status == ACHIEVEMENT_STATUS::CLAIMED);
    }));
}

int Progress(const AchievementMana& goal) {
    if (goal.m_isManaDepleted) return Stats().GetIsManaDepleted(goal.m_isDaily);
    spdlog::warn("Achievement Not Mana Depleted Not implemented yet!");
    return 0;
}

// A table may give a record a kind that is not its class's; such a goal is never reached.
template <class Goal>
int ProgressOf(const AchievementBase& mission) {
    // The pointer form of the cast gives null for a class that does not match, where the reference
    // form would throw.
    const auto* goal = dynamic_cast<const Goal*>(&mission);
    return goal ? Progress(*goal) : 0;
}

}  // namespace

// The type, not the class, decides which statistic is read. A new type needs a case here, or its
// progress stays 0 and a goal above that is never reached. There is no default label, so a
// compiler that warns about unhandled enum values can point out the gap.
int GetCurrentProgress(const AchievementBase& mission) {
    using enum ACHIEVEMENT_TYPE;
    const bool daily = mission.m_isDaily;
    switch (mission.m_achievementType) {
        case COMBO: return ProgressOf<AchievementCombo>(mission);
        case TILE_DESTROYED: return ProgressOf<AchievementTileDestroyed>(mission);
        case LEVEL_COMPLETE: return ProgressOf<AchievementLevelComplete>(mission);
        case CARD_IMBUE: return ProgressOf<AchievementCardImbue>(mission);
        case CARD_UPGRADE: return ProgressOf<AchievementCardUpgrade>(mission);
        case ALIEN_UPGRADE: return ProgressOf<AchievementAlienUpgrade>(mission);
        case ALIEN_HATCH: return ProgressOf<AchievementAlienHatch>(mission);
        case POWER_USE: return ProgressOf<AchievementPowerUse>(mission);
        case SPIRIT: return ProgressOf<AchievementSpirit>(mission);
        case DAILY_EVENT_COMPLETE: return Stats().GetTotalDailyEventCompleted(daily);
        case ROBOT_KILL: return ProgressOf<AchievementMonsterKill>(mission);
        case POWER_CARDS: return ProgressOf<AchievementPowerCard>(mission);
        case INVENTORY_SLOT: return ProgressOf<AchievementInventorySlot>(mission);
        case ALL_DAILY_MISSION_COMPLETE: return ProgressOf<AchievementDailyMissionComplete>(mission);
        // The friend count is a standing figure and takes no daily flag, so a daily mission of
        // this type sees the same number as a quest.
        case INVITE_FRIEND: return Stats().GetTotalFriendCount();
        case CARD_DISENCHANT: return Stats().GetTotalCardDisenchant(daily);
        case HIT_ROBOT: return Stats().GetTopMeleeDamage(daily);
        case MANA: return ProgressOf<AchievementMana>(mission);
        case LEVEL_LOST: return Stats().GetTotalLevelLost(daily);
        case SPEED_REWARD: return Stats().GetTotalSpeedRewards(daily);
        case TOTAL: break;
    }
    return 0;
}

}  // namespace mv
