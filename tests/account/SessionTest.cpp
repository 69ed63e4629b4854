/*
 * Runs the session, statistics and profile singletons against a local player and compares the
 * figures they derive. The first test feeds level data into the session and reads back experience
 * and bonus, the second passes finished sessions on to the statistics, and the third builds player
 * stats from equipped cards and an alien's passive. The fixture holds references to shared
 * instances, so each test sets the progress, cards or alien it depends on before reading a result.
 */
#include "account/session/SessionManager.h"
#include "account/session/ZoneManager.h"
#include "data/cards/CardBalanceData.h"
#include "data/cards/PowerCardFactory.h"
#include "data/levels/LevelData.h"
#include "support/GameTest.h"
#include "support/LocalPlayer.h"

namespace mv {
namespace {

class Session : public GameTest {
protected:
    // Its only stat is flat hit points.
    static PowerCardPtr Card(POWER_CARD_COLOR color, int hitPoints) {
        // The power index is fixed at 4, which is the index the lifetime test asks for when it
        // counts the uses of one power.
        PowerCardPtr card =
            PowerCardFactory::CreateNewPowerCardData(POWER_CARD_RARITY::COMMON, color, /*powerIndex=*/4);
        card->m_statList = {std::make_shared<CardStatData>(CARD_STAT_TYPE::HP, hitPoints)};
        return card;
    }

    LocalPlayer player;
    GameSession& level = GameSession::Instance();
    SessionManager& statistics = SessionManager::Instance();
    UserPlayer& profile = UserPlayer::Instance();
};

TEST_F(Session, RewardsAndTheSpeedBonusFollowTheLevelsStatus) {
    using enum LEVEL_STATUS;
    using Bonus = BONUS_REWARD_STATUS;
    // Statuses go to levels by position, so the indexes 0, 1 and 2 in the cases below meet
    // BEST_COMPLETED, COMPLETED and UNLOCKED, while 1000 lies past the end of the list.
    player->SetLevelProgress(ZONE_TYPE::ZONE_1, ZONE_DIFFICULTY_TYPE::NORMAL, {BEST_COMPLETED, COMPLETED, UNLOCKED});
    ZoneManager::Instance().SetZone(ZONE_TYPE::ZONE_1, ZONE_DIFFICULTY_TYPE::NORMAL);
    // Each row is level index, turns, expected experience out of 25, expected bonus. A completed
    // level pays 13, half of 25 rounded up, and the other two pay it in full. Row 2 has 0 turns
    // and so offers no bonus.
    const std::vector<std::tuple<int, int, int, Bonus>> cases{{0, 9, 13, Bonus::CLAIMED},
                                                              {1, 9, 13, Bonus::AVAILABLE},
                                                              {2, 0, 25, Bonus::NONE},
                                                              {1000, 9, 25, Bonus::AVAILABLE}};
    const auto data = std::make_shared<LevelData>();
    for (const auto& [index, turns, experience, bonus] : cases) {
        data->m_levelIndex = index;
        data->m_levelTurns = turns;
        level.SetLevelData(data);
        level.SetExpReward(25);
        EXPECT_EQ(std::pair(level.GetExpEarned(), level.GetBonusStatus()), std::pair(experience, bonus)) << index;
    }

    ZoneManager::Instance().ChangeToColorPlanet();
    ZoneManager::Instance().SetSelectedColorWorld(POWER_CARD_COLOR::GREEN);
    // The data still carries index 1000 and 9 turns from the last row, which gave AVAILABLE there,
    // so the NONE below does not come from a missing turn count.
    data->m_levelType = LEVEL_TYPE::COLOR;
    level.SetLevelData(data);
    EXPECT_EQ(level.GetFixedColorSpark(), POWER_CARD_COLOR::GREEN);
    EXPECT_EQ(level.GetBonusStatus(), Bonus::NONE);
}

TEST_F(Session, WinsAddUpOverALifetimeAndOverTheDay) {
    profile.SetEquippedPowers({Card(POWER_CARD_COLOR::RED, 1), nullptr, nullptr});
    const auto win = [&](int gold) {
        // Without the reset the second win would carry the first one's gold and power uses into
        // the statistics again.
        level.Reset();
        level.CollectGold(gold);
        level.AddPowerUseCount(0);
        // Slot 1 is empty. Its use still counts towards the total, 2 wins x 2 uses = 4, but
        // towards no power index, so power 4 has 2.
        level.AddPowerUseCount(1);
        statistics.UpdateFromGameSession();
    };
    win(120);
    // The new day falls between the wins: the daily figures restart and see just the 80, while the
    // lifetime ones keep 120 + 80 = 200 and a best of 120.
    player->RefreshNewDay();
    win(80);
    EXPECT_EQ(std::pair(statistics.GetTotalCoinCollected(false), statistics.GetTopCoinCollected(false)),
              std::pair(200, 120));
    EXPECT_EQ(std::pair(statistics.GetTotalCoinCollected(true), statistics.GetTopCoinCollected(true)),
              std::pair(80, 80));
    EXPECT_EQ(std::pair(statistics.GetTotalPowerUse(false), statistics.GetTotalPowerUse(4, false)), std::pair(4, 2));

    statistics.SetTotalLevelComplete(ZONE_TYPE::ZONE_1, ZONE_DIFFICULTY_TYPE::NORMAL);
    statistics.SetTotalLevelComplete(ZONE_TYPE::ZONE_6, ZONE_DIFFICULTY_TYPE::EXTREME);
    EXPECT_EQ(statistics.GetTotalLevelComplete(WORLD_TYPE::MAIN_WORLD, false, false), 1);
    EXPECT_EQ(statistics.GetTotalLevelComplete(WORLD_TYPE::NONE, true, true), 2);
}

TEST_F(Session, APreviewJudgesThePassiveOnItsOwnSetAndLeavesTheStatsAlone) {
    AlienData alien;
    alien.m_baseStat.m_hp = 70;
    alien.m_hasPassive = alien.m_alienPassive.m_hasCondition = true;
    auto sameColor = std::make_unique<ConditionCardProperty>();
    sameColor->m_colorAffect = sameColor->m_sameColor = true;
    alien.m_alienPassive.m_condition = std::move(sameColor);
    alien.m_alienPassive.m_valueList = {
        {.m_passiveType = ALIEN_PASSIVE_TYPE::ALIEN_STAT, .m_valueList = {10}},
        {.m_passiveType = ALIEN_PASSIVE_TYPE::SAME_COLOR_CARD_BONUS, .m_valueList = {5}},
        {.m_passiveType = ALIEN_PASSIVE_TYPE::ALIEN_DODGE, .m_targetType = MONSTER_TYPE::BOSS, .m_valueList = {8}}};
    profile.SetAlienData(alien, /*update=*/false);
    const PowerPage reds{Card(POWER_CARD_COLOR::RED, 10), Card(POWER_CARD_COLOR::RED, 10),
                         Card(POWER_CARD_COLOR::RED, 10)};
    // The 100 is the alien's 70 plus three cards of 10. The passive adds 10 for the alien and 5
    // for the matching color, and the table adds its own bonus for red.
    const int redHitPoints = 100 + 10 + 5 + GameTables::CardBalanceData->GetCardBonusValue(POWER_CARD_COLOR::RED);

    // Two reds and an empty slot do not meet the same-color condition, so the equipped set gives
    // 70 + 20 = 90 and no passive.
    profile.SetEquippedPowers({reds[0], reds[1], nullptr});
    profile.SetComparisonData(reds);
    EXPECT_EQ(profile.CreateNewPlayerStat().m_hp, redHitPoints);
    // Clearing the comparison comes before the checks on the equipped set, which show that the
    // preview left neither hit points nor dodge behind.
    profile.SetComparisonData(std::nullopt);
    EXPECT_EQ(profile.UnitStat().m_hp, 90);
    EXPECT_EQ(profile.BonusStat().BossDodgeRate, 0);

    // Equipping the set must give the same hit points as its preview. The dodge of 8 targets
    // bosses, so the general rate stays 0.
    profile.SetEquippedPowers(reds);
    EXPECT_EQ(profile.UnitStat().m_hp, redHitPoints);
    EXPECT_EQ(std::pair(profile.BonusStat().DodgeRate, profile.BonusStat().BossDodgeRate), std::pair(0, 8));
}

}  // namespace
}  // namespace mv
