/*
 * Defines missions as a common base plus one small struct per achievement type. The base holds the
 * tiers, the status and the cached progress; AchievementOfType stamps the type on each struct,
 * which then adds just the conditions of its own kind. Code that holds a base pointer can read
 * m_achievementType to learn which struct it has. Goals are read through the virtual
 * GetRequiredProgress, so one struct can replace the goal without touching sorting or completion.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/enums/BoardEnums.h"
#include "data/enums/MissionEnums.h"
#include "data/enums/UnitEnums.h"
#include "data/enums/WorldEnums.h"
#include "data/items/ShopItem.h"

namespace mv {

// A daily mission or a quest: a goal and a reward per tier. The subclass says what is counted; the counting itself
// needs the player's statistics, and is the mission manager's.
class AchievementBase {
public:
    // Virtual because missions are shared through base pointers and the structs may own strings.
    virtual ~AchievementBase() = default;

    // The order of the missions popup, as a "comes first" test.
    static bool SortByAchievementStatus(const std::shared_ptr<AchievementBase>& a,
                                        const std::shared_ptr<AchievementBase>& b);

    std::string GetTitle() const;
    // With replaceValue, each underscore in the text becomes the required progress; without it,
    // the text keeps its placeholders.
    std::string GetDescription(bool replaceValue) const;
    std::string ToString() const { return m_id + " | " + GetTitle(); }

    // Of the current tier, or of the last once all are done.
    int GetValue() const;
    const ShopItemPtr& GetRewardItem() const;
    virtual int GetRequiredProgress() const { return GetValue(); }

    // Remembers the progress, and answers whether it reaches the goal.
    bool CheckAchievement(int currentProgress);
    // A fraction of the goal from the cached progress, 0 when the goal is not positive.
    float GetProgressCompletion() const;
    int GetRewardsCount() const;
    bool GetIsOnlineAchievement() const { return !m_onlineId.empty(); }
    // A claimed mission counts as completed too.
    bool GetIsAchievementCompleted() const { return m_status != ACHIEVEMENT_STATUS::NONE; }
    int GetStatusComparerOrder() const;

    // Has no default, since the one constructor sets it.
    ACHIEVEMENT_TYPE m_achievementType;
    std::string m_id;
    std::string m_onlineId;
    bool m_isDaily = false;
    // The number of tiers. Once m_level reaches it, the last entry of each list is used.
    int m_totalLevels = 0;
    // One goal per tier, in step with m_rewardItemList: the same index picks both.
    std::vector<int> m_valueList;
    ShopItemList m_rewardItemList;

    // Run-time state.
    ACHIEVEMENT_STATUS m_status = ACHIEVEMENT_STATUS::NONE;
    // The current tier, from 0, which makes it also the number of tiers done.
    int m_level = 0;
    // Breaks ties in the popup between missions of equal status and completion; the lower goes
    // first.
    int m_sortingIndex = 0;
    // Written by CheckAchievement and read by GetProgressCompletion.
    int m_cacheProgress = 0;

protected:
    // Protected, so a mission can be made only through a subclass, which must name its type.
    explicit AchievementBase(ACHIEVEMENT_TYPE type) : m_achievementType(type) {}
};

// Fixes the type at compile time and leaves a default constructor, so the structs below need no
// constructor of their own and cannot carry a wrong type.
template <ACHIEVEMENT_TYPE Type>
struct AchievementOfType : AchievementBase {
    AchievementOfType() : AchievementBase(Type) {}
};

struct AchievementCombo : AchievementOfType<ACHIEVEMENT_TYPE::COMBO> {
    bool m_isByCount = false;
    bool m_isAccumulated = false;
};

struct AchievementTileDestroyed : AchievementOfType<ACHIEVEMENT_TYPE::TILE_DESTROYED> {
    bool m_isAccumulated = false;
    bool m_isSpecificTile = false;
    TILE_TYPE m_tileType = TILE_TYPE::TILE;
};

struct AchievementLevelComplete : AchievementOfType<ACHIEVEMENT_TYPE::LEVEL_COMPLETE> {
    // For a specific level the value is that level's number, and the goal is to win it once.
    int GetRequiredProgress() const override { return m_isSpecificLevel ? 1 : GetValue(); }

    bool m_anyPlanet = false;
    WORLD_TYPE m_planetType = WORLD_TYPE::NONE;
    ZONE_TYPE m_zone = ZONE_TYPE::ZONE_0;
    ZONE_DIFFICULTY_TYPE m_difficulty = ZONE_DIFFICULTY_TYPE::NORMAL;
    // Switches the meaning of the tier's value: with 12, the goal is 1 when this is set and 12
    // when it is not. GetValue still answers 12 in both cases.
    bool m_isSpecificLevel = false;
};

struct AchievementCardImbue : AchievementOfType<ACHIEVEMENT_TYPE::CARD_IMBUE> {
    bool m_isImbueLevel = false;
};

struct AchievementCardUpgrade : AchievementOfType<ACHIEVEMENT_TYPE::CARD_UPGRADE> {
    bool m_isUpgradeLevel = false;
};

struct AchievementAlienUpgrade : AchievementOfType<ACHIEVEMENT_TYPE::ALIEN_UPGRADE> {
    bool m_isAlienLevel = false;
    bool m_isSpecificAlien = false;
    std::string m_alienId;
};

struct AchievementAlienHatch : AchievementOfType<ACHIEVEMENT_TYPE::ALIEN_HATCH> {
    bool m_isAlienStar = false;
    bool m_isSpecificAlien = false;
    bool m_isDifferentAlien = false;
    std::string m_alienId;
};

struct AchievementPowerUse : AchievementOfType<ACHIEVEMENT_TYPE::POWER_USE> {
    bool m_isAccumulated = false;
};

struct AchievementSpirit : AchievementOfType<ACHIEVEMENT_TYPE::SPIRIT> {
    bool m_isReceived = false;
};

// Adds no conditions; the type alone sets it apart, as with the other empty structs below.
struct AchievementDailyEventComplete : AchievementOfType<ACHIEVEMENT_TYPE::DAILY_EVENT_COMPLETE> {};

// Named for monsters, but its type is ROBOT_KILL; look for that value when searching for its uses.
struct AchievementMonsterKill : AchievementOfType<ACHIEVEMENT_TYPE::ROBOT_KILL> {
    bool m_isSpecificMonster = false;
    MONSTER_TYPE m_monsterType = MONSTER_TYPE::BASIC;
};

struct AchievementPowerCard : AchievementOfType<ACHIEVEMENT_TYPE::POWER_CARDS> {
    bool m_isSpecificColor = false;
    bool m_isDifferentColor = false;
    bool m_isSpecificRarity = false;
    bool m_isDifferentRarity = false;
    bool m_isDifferentPower = false;
    POWER_CARD_COLOR m_color = POWER_CARD_COLOR::RED;
    POWER_CARD_RARITY m_rarity = POWER_CARD_RARITY::COMMON;
};

struct AchievementInventorySlot : AchievementOfType<ACHIEVEMENT_TYPE::INVENTORY_SLOT> {
    bool m_isByCount = false;
};

// The type is ALL_DAILY_MISSION_COMPLETE, not the struct's own name.
struct AchievementDailyMissionComplete : AchievementOfType<ACHIEVEMENT_TYPE::ALL_DAILY_MISSION_COMPLETE> {
    bool m_isAccumulated = false;
};

struct AchievementInviteFriend : AchievementOfType<ACHIEVEMENT_TYPE::INVITE_FRIEND> {};

struct AchievementCardDisenchant : AchievementOfType<ACHIEVEMENT_TYPE::CARD_DISENCHANT> {};

struct AchievementHitRobot : AchievementOfType<ACHIEVEMENT_TYPE::HIT_ROBOT> {};

struct AchievementMana : AchievementOfType<ACHIEVEMENT_TYPE::MANA> {
    bool m_isManaDepleted = false;
};

struct AchievementLevelLost : AchievementOfType<ACHIEVEMENT_TYPE::LEVEL_LOST> {};

struct AchievementSpeedReward : AchievementOfType<ACHIEVEMENT_TYPE::SPEED_REWARD> {};

}  // namespace mv
