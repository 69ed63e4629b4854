/*
 * Checks what CreditWonLevel pays and unlocks for a won level, without a board or a server. Enter
 * puts the zones, the player's progress and the session into the state of a level about to be won;
 * Win credits it and answers the change in gems, leaving the other results in the rewards field.
 * The zones, the session and the player record last through a whole test, so in tests with several
 * wins the order of the steps matters.
 */
#include "game/level/LevelRewards.h"

#include "account/session/ZoneManager.h"
#include "data/levels/LevelData.h"
#include "data/units/PlayerExperienceData.h"
#include "foundation/Global.h"
#include "support/GameTest.h"
#include "support/LocalPlayer.h"

namespace mv {
namespace {

using enum ZONE_TYPE;
using ZONE_DIFFICULTY_TYPE::EXTREME;
using ZONE_DIFFICULTY_TYPE::HARD;
using ZONE_DIFFICULTY_TYPE::NORMAL;

ShopItemPtr Gems(int count) { return std::make_shared<ShopItem>(SHOP_ITEM_TYPE::GEM, count); }

class LevelRewardsTest : public GameTest {
protected:
    LevelRewardsTest() { level->m_rewardItem = Gems(7); }

    void Enter(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty, int index,
               LEVEL_STATUS status = LEVEL_STATUS::UNLOCKED) {
        // Clears the last unlock first, so that what the zones report after Win comes from that
        // win alone. The session is reset before it gets the level, which also drops a bonus that
        // an earlier step had locked.
        zones.ResetNewUnlock();
        zones.SetZone(zone, difficulty);
        player->SetLevelProgress(zone, difficulty, index, status);
        level->m_levelIndex = index;
        session.Reset();
        session.SetLevelData(level);
    }

    // Answers the gems that the win brought.
    int Win() {
        const int gems = player->GetGem();
        rewards = CreditWonLevel(*level);
        return player->GetGem() - gems;
    }

    LocalPlayer player;
    ZoneManager& zones = ZoneManager::Instance();
    GameSession& session = GameSession::Instance();
    std::shared_ptr<LevelData> level = std::make_shared<LevelData>();
    LevelRewards rewards;
};

TEST_F(LevelRewardsTest, TheSpeedBonusIsPaidOnceAndOnlyInTime) {
    Enter(ZONE_1, NORMAL, 3);
    session.SetBonusStatus(BONUS_REWARD_STATUS::LOCKED);
    EXPECT_EQ(Win(), 0);
    EXPECT_EQ(player->GetLevelStatus(ZONE_1, NORMAL, 3), LEVEL_STATUS::COMPLETED);
    EXPECT_EQ(player->GetLevelStatus(ZONE_1, NORMAL, 4), LEVEL_STATUS::UNLOCKED);

    // The next level is already completed. The wins below must leave it so and not set it back to
    // UNLOCKED.
    player->SetLevelProgress(ZONE_1, NORMAL, 4, LEVEL_STATUS::COMPLETED);
    for (const int gems : {7, 0}) {
        // Passes the status as it stands now. The default of UNLOCKED would wipe the first win
        // from the record, and the second round would pay 7 gems again instead of 0.
        Enter(ZONE_1, NORMAL, 3, player->GetLevelStatus(ZONE_1, NORMAL, 3));
        EXPECT_EQ(Win(), gems);
        EXPECT_EQ(player->GetLevelStatus(ZONE_1, NORMAL, 3), LEVEL_STATUS::BEST_COMPLETED);
        EXPECT_EQ(player->GetLevelStatus(ZONE_1, NORMAL, 4), LEVEL_STATUS::COMPLETED);
    }
}

TEST_F(LevelRewardsTest, TheLastLevelOfAZoneOpensWhatFollowsIt) {
    struct Case {
        ZONE_TYPE zone;
        ZONE_DIFFICULTY_TYPE difficulty;
        ZONE_TYPE opensZone;
        ZONE_DIFFICULTY_TYPE opensDifficulty;
    };
    // TOTAL stands for "nothing was unlocked" in both enums, so it must never be passed to
    // IsZoneUnlocked; the checks below skip it.
    constexpr auto NO_ZONE = ZONE_TYPE::TOTAL;
    constexpr auto NO_DIFFICULTY = ZONE_DIFFICULTY_TYPE::TOTAL;
    // The cases run in order on one player. The first win of ZONE_1 opens ZONE_2 and HARD; the
    // second finds both open and reports nothing new. ZONE_3 opens no further zone, so ZONE_4 is
    // still locked after the loop.
    for (const Case& test : {Case{ZONE_0, NORMAL, ZONE_1, NO_DIFFICULTY},
                             {ZONE_1, NORMAL, ZONE_2, HARD},
                             {ZONE_1, NORMAL, NO_ZONE, NO_DIFFICULTY},
                             {ZONE_2, HARD, NO_ZONE, EXTREME},
                             {ZONE_2, EXTREME, NO_ZONE, NO_DIFFICULTY},
                             {ZONE_3, NORMAL, NO_ZONE, HARD},
                             {ZONE_6, NORMAL, NO_ZONE, HARD}}) {
        SCOPED_TRACE(EnumName(test.zone) + " " + EnumName(test.difficulty));
        Enter(test.zone, test.difficulty, LocalPlayer::LEVELS_PER_ZONE - 1);
        Win();
        EXPECT_EQ(zones.GetNewUnlockedZone(), test.opensZone);
        EXPECT_EQ(zones.GetNewUnlockedDifficulty(), test.opensDifficulty);
        EXPECT_TRUE(test.opensZone == NO_ZONE || player->IsZoneUnlocked(test.opensZone, NORMAL));
        EXPECT_TRUE(test.opensDifficulty == NO_DIFFICULTY || player->IsZoneUnlocked(test.zone, test.opensDifficulty));
    }
    EXPECT_FALSE(player->IsZoneUnlocked(ZONE_4, NORMAL));
}

TEST_F(LevelRewardsTest, ExperienceForTwoLevelsPaysBothAndTheTakeIsAdded) {
    const PlayerExperienceData& table = *Global::PlayerExpData;
    Enter(ZONE_0, NORMAL, 0);
    // Two requirements and one point more: starting from no experience, the player ends at level
    // index 2 with 1 point. Stamina is put down to 1 so that the refill to the new maximum can be
    // seen.
    session.SetExpReward(table.GetRequiredExp(0) + table.GetRequiredExp(1) + 1);
    session.CollectGold(55);
    session.CollectBigSpark(POWER_CARD_COLOR::GREEN, 2);
    player->SetStamina(1, /*relative=*/false);
    player->SetExp(0, /*relative=*/false);
    const int gold = player->GetGold();
    const int sparks = player->GetBigColorSparks(POWER_CARD_COLOR::GREEN);
    Win();
    EXPECT_TRUE(rewards.isLevelUp);
    EXPECT_EQ(player->GetPlayerLevelIndex(), 2);
    EXPECT_EQ(player->GetExp(), 1);
    EXPECT_EQ(player->GetStamina(), table.GetMaxStamina(2));
    EXPECT_EQ(player->GetGold(), gold + 55 + table.GetLevelUpGold(1) + table.GetLevelUpGold(2));
    EXPECT_EQ(player->GetBigColorSparks(POWER_CARD_COLOR::GREEN), sparks + 2);

    // At the highest level experience still adds up, from 1 to 10,000,001, but it brings no level.
    player->SetPlayerLevel(table.m_maxLevel);
    session.SetExpReward(10'000'000);
    Win();
    EXPECT_FALSE(rewards.isLevelUp);
    EXPECT_EQ(player->GetExp(), 10'000'001);
}

TEST_F(LevelRewardsTest, DailyAndColourLevelsKeepTheirOwnProgress) {
    // Seven equal lists, so whichever entry is chosen pays the same. The first daily win pays 2
    // gems and the second 3 + 1 = 4, never the 7 of the level's own reward.
    level->m_daily1RewardLists.assign(7, {Gems(2)});
    level->m_daily2RewardLists.assign(7, {Gems(3), Gems(1)});
    zones.ChangeToDailyEventZone();
    EXPECT_EQ(Win(), 2);
    EXPECT_EQ(Win(), 4);
    EXPECT_EQ(player->GetDailyEventLevel(), 2);

    zones.ChangeToColorPlanet();
    EXPECT_EQ(Win(), 0);
    EXPECT_TRUE(player->IsColorPlanetCompleted());
}

}  // namespace
}  // namespace mv
