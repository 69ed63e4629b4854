/*
 * Checks how a level's data becomes waves, robot strengths, gold, turn limits and pooled tiles. A
 * test fills the fixture's level and the local player, then calls Begin, which gives the session a
 * copy of the level and starts a new manager on it. Later edits to the level therefore need
 * another Begin before they show. The daily seed, daily stage and daily player level come from the
 * player record, so they too are set before Begin.
 */
#include "game/level/LevelManager.h"

#include <set>

#include "board/tiles/Tile.h"
#include "game/effects/EffectManager.h"
#include "support/GameTest.h"
#include "support/LocalPlayer.h"

namespace mv {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

LevelMonsterData Robot(int index, int hp = 1, int attack = 1, int group = -1) {
    return {.m_monsterIndex = index, .m_hp = hp, .m_atk = attack, .m_lootName = {}, .m_groupIndex = group};
}

class LevelManagerTest : public GameTest {
protected:
    LevelManagerTest() { Scenes::Active().Add<EffectManager>(); }

    LevelManager& Begin() {
        GameSession::Instance().SetLevelData(std::make_shared<LevelData>(level));
        auto& manager = Scenes::Active().Add<LevelManager>();
        manager.InitLevelManager();
        // Drops the warnings of the start, so that a test which reads the log afterwards finds
        // only those raised by its own calls.
        log.TakeWarnings();
        return manager;
    }

    static std::vector<int> NextWaveOf(LevelManager& manager) {
        std::vector<int> robots;
        for (const LevelMonsterData& robot : manager.GetLevelMonsterDataList()) robots.push_back(robot.m_monsterIndex);
        return robots;
    }

    LocalPlayer player;
    LevelData level;
};

TEST_F(LevelManagerTest, AGroupGivesEachMemberThreeTimesAtMostWhateverItsCount) {
    // Group 0 asks for nine robots but has two members, 1 and 2. At three each it yields six, and
    // with robot 7, which is in no group and comes first, the wave has seven. The shortfall is
    // logged, not thrown.
    level.m_monsterLists = {{Robot(1, 1, 1, 0), Robot(7), Robot(2, 1, 1, 0)}};
    level.m_groupCountLists = {{9, 2}};
    std::vector<int> robots = NextWaveOf(Begin());
    EXPECT_EQ(robots.front(), 7);
    std::ranges::sort(robots);
    EXPECT_THAT(robots, ElementsAre(1, 1, 1, 2, 2, 2, 7));
    EXPECT_THAT(log.TakeWarnings(), Not(IsEmpty()));
}

TEST_F(LevelManagerTest, TheDailySeedDecidesTheGroups) {
    level.m_monsterLists.emplace_back();
    for (int index = 0; index < 10; ++index) level.m_monsterLists[0].push_back(Robot(index, 1, 1, 0));
    // Six robots are drawn from ten. Equal seeds must give the same robots in the same order,
    // since the lists are compared unsorted.
    level.m_groupCountLists = {{6}};
    player->SetDailyEventSeed(5);
    const std::vector<int> first = NextWaveOf(Begin());
    EXPECT_EQ(NextWaveOf(Begin()), first);
    player->SetDailyEventSeed(6);
    EXPECT_NE(NextWaveOf(Begin()), first);
}

TEST_F(LevelManagerTest, DailyRobotsGrowWithThePlayerAndSetTheGold) {
    level.m_levelType = LEVEL_TYPE::DAILY;
    level.m_hpMultiplier1 = 1.3f;
    level.m_hpMultiplier2 = 0.75f;
    level.m_atkMultiplier1 = 0.25f;
    level.m_monsterLists = {{Robot(3, 2)}, {Robot(LevelData::COMMON_MONSTER_INDEX, 10)}};
    player->SetDailyPlayerLevel(3);
    const LevelManager& manager = Begin();
    // 10, then floor(12.6), then floor(15.9).
    EXPECT_EQ(manager.CalculateMonsterStat(level.m_monsterLists[1][0]).hp, 15);
    EXPECT_EQ(manager.GetBaseGoldValue(), 15);
    // The numbers fit 15 x 2 x 0.75 = 22.5, cut to 22 for health, and 22 x 1 x 0.25 = 5.5, cut to
    // 5 for attack.
    const auto other = manager.CalculateMonsterStat(level.m_monsterLists[0][0]);
    EXPECT_EQ(other.hp, 22);
    EXPECT_EQ(other.attack, 5);

    // The cap lowers the gold from 15 to 12. It takes a new manager, because the first one works
    // on an earlier copy of the level.
    level.m_maxGoldValue = 12;
    EXPECT_EQ(Begin().GetBaseGoldValue(), 12);
}

TEST_F(LevelManagerTest, ColourRobotsAreMeasuredInStrikesOfThePlayer) {
    level.m_levelType = LEVEL_TYPE::COLOR;
    level.m_hpMultiplier1 = 0.5f;
    level.m_atkMultiplier1 = 0.25f;
    const int strike = UserPlayer::Instance().UnitStat().m_baseDamage;
    // Health is 6 x 0.5 = 3 strikes. Attack builds on that health: 3 strikes x 4 x 0.25 is 3
    // strikes again.
    const auto stat = Begin().CalculateMonsterStat(Robot(0, 6, 4));
    EXPECT_EQ(stat.hp, 3 * strike);
    EXPECT_EQ(stat.attack, 3 * strike);
}

TEST_F(LevelManagerTest, OnlyTheTimeLimitedDailyStageEndsWithItsTurns) {
    level.m_levelType = LEVEL_TYPE::DAILY;
    level.m_levelTurns = 1;
    for (const int stage : {0, 1}) {
        player->SetDailyEventLevel(stage);
        LevelManager& manager = Begin();
        // With a limit of one turn, the first call must not end the level yet; the second does,
        // and only on stage 1.
        manager.NextTurn();
        EXPECT_FALSE(manager.IsLevelEnding());
        manager.NextTurn();
        EXPECT_EQ(manager.IsLevelEnding(), stage == 1);
    }
}

TEST_F(LevelManagerTest, AnEmptyPoolMakesMorePieces) {
    LevelManager& manager = Begin();
    for (const TILE_TYPE type : EnumValues<TILE_TYPE>()) {
        std::set<Tile*> pieces;
        for (int taken = 0; taken < 52; ++taken) pieces.insert(&manager.GetTileFromPool(type));
        // The set drops repeated pointers, so a count of 52 shows that no tile was handed out
        // twice and that each has the type asked for. A tile given back is then the next one
        // handed out.
        EXPECT_EQ(std::ranges::count(pieces, type, &Tile::TileType), 52) << EnumName(type);
        manager.AddTileToPool(**pieces.begin());
        EXPECT_EQ(&manager.GetTileFromPool(type), *pieces.begin());
    }
}

}  // namespace
}  // namespace mv
