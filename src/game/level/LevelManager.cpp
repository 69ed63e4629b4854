/*
 * Holds the state of the level being played and supplies the board with robots, stats, drops and
 * pooled tiles. `InitLevelManager` must run first, because nearly everything else reads the level
 * record or the drop queues it sets up. Changing the wave also moves the drop queues, while robots
 * are drawn from the record with a seeded stream, so their outcome depends on the order of the
 * calls. Tiles circulate: the board takes one from its type's pool and later gives it back.
 */
#include "game/level/LevelManager.h"

#include <spdlog/spdlog.h>

#include "account/session/GameSession.h"
#include "account/session/UserPlayer.h"
#include "backend/ParseManager.h"
#include "board/tiles/TileFactory.h"
#include "data/GameData.h"
#include "foundation/Enum.h"
#include "foundation/GameUtils.h"
#include "foundation/Global.h"

namespace mv {
namespace {

using Wave = std::vector<LevelMonsterData>;

constexpr int MAX_PICKS_PER_MEMBER = 3;

// Starting stock, not a limit: `GetTileFromPool` makes another tile when a pool runs dry.
int PoolSize(TILE_TYPE type) {
    switch (type) {
        case TILE_TYPE::ALIEN: return 4;
        case TILE_TYPE::MONSTER:
        case TILE_TYPE::ROCKET: return 7;
        case TILE_TYPE::MIMIC: return 10;
        case TILE_TYPE::PORTAL: return 15;
        case TILE_TYPE::LAVA: return 30;
        default: return GameUtils::IsLootItem(type) ? 20 : GameUtils::BOARD_WIDTH * GameUtils::BOARD_HEIGHT;
    }
}

void DrawFromGroup(const Wave& members, int count, RandomStream& random, Wave& wave) {
    const int memberCount = static_cast<int>(members.size());
    // A group of 2 can give at most 6, so a request for 8 is cut to 6; otherwise the loop below
    // would never end. An empty group gives a count of 0 and draws nothing.
    if (count > memberCount * MAX_PICKS_PER_MEMBER) {
        spdlog::warn("A group of {} robots cannot give {}", memberCount, count);
        count = memberCount * MAX_PICKS_PER_MEMBER;
    }
    std::vector<int> picks(members.size());
    while (count > 0) {
        const int drawn = random.Range(0, memberCount);
        // A member that is used up costs a draw but not a place, so the wave still gets its full
        // count.
        if (picks[drawn] == MAX_PICKS_PER_MEMBER) continue;
        ++picks[drawn];
        --count;
        wave.push_back(members[drawn]);
    }
}

std::optional<LevelMonsterData> FindRobot(const Wave& wave, int monsterId) {
    const auto found = std::ranges::find(wave, monsterId, &LevelMonsterData::m_monsterIndex);
    return found == wave.end() ? std::nullopt : std::optional(*found);
}

float Times(float multiplier, int value) { return multiplier * static_cast<float>(value); }

}  // namespace

MV_NODE_TYPE(LevelManager);

void LevelManager::InitLevelManager() {
    m_levelData = GameSession::Instance().GetLevelData();
    m_maxTurn = m_levelData->m_levelTurns;
    m_sysRandom = RandomStream(ParseManager::Instance().GetDailyEventSeed());
    BuildTilePools();
    InitBaseGoldValue();
    // The queues keep a pointer to the level, which `m_levelData` keeps alive.
    m_drops.emplace(*m_levelData, Global::GameData->GetMaxLootCount(LevelType()));
}

void LevelManager::InitBaseGoldValue() {
    m_baseGoldValue = m_levelData->m_baseGoldValue;
    if (LevelType() == LEVEL_TYPE::DAILY) {
        for (const Wave& wave : m_levelData->m_monsterLists) {
            const auto robot = FindRobot(wave, LevelData::COMMON_MONSTER_INDEX);
            // The last wave that has a common robot decides the value. It is also the base for the
            // health of the other daily robots, so it must be set before their stats are asked
            // for.
            if (robot) m_commonRobotHP = CalculateMonsterStat(*robot).hp;
        }
        m_baseGoldValue = m_commonRobotHP;
        spdlog::info("Base Gold Value: {}", m_baseGoldValue);
    }
    // A maximum of 0 or less means no cap.
    if (m_levelData->m_maxGoldValue > 0) m_baseGoldValue = std::min(m_baseGoldValue, m_levelData->m_maxGoldValue);
}

bool LevelManager::IsLastWave() const {
    return LevelType() != LEVEL_TYPE::SURVIVE && m_currentWave + 1 == TotalWaves();
}

void LevelManager::NextWave() { m_drops->UpdateDropsetData(++m_currentWave); }

// Going back starts that wave's lists afresh, not at the drop they had reached.
void LevelManager::PrevWave() { m_drops->UpdateDropsetData(--m_currentWave); }

bool LevelManager::IsLevelEnding() const {
    // With 20 turns, turn 20 leaves 1 and turn 21 leaves 0, so this holds for that single turn
    // unless turns are added.
    return LevelType() == LEVEL_TYPE::DAILY && GameSession::Instance().GetIsTimeLimit() && TurnsLeft() == 0;
}

bool LevelManager::IsEndOfTurn() const { return LevelType() == LEVEL_TYPE::SURVIVE && TurnsLeft() <= 0; }

Wave LevelManager::GetLevelMonsterDataList() {
    if (m_currentWave >= std::ssize(m_levelData->m_monsterLists)) {
        spdlog::warn("The level lacks the robots of wave {}", m_currentWave);
        return {};
    }
    Wave wave = m_levelData->m_monsterLists[m_currentWave];
    const int groupCount = m_levelData->GetMonsterGroupCount(m_currentWave);
    // Works on a copy of the record's list: members of groups are taken out, then each group puts
    // back only the robots drawn from it.
    if (groupCount > 0) std::erase_if(wave, std::mem_fn(&LevelMonsterData::IsMonsterInGroup));
    for (int group = 0; group < groupCount; ++group) {
        DrawFromGroup(m_levelData->GetMonsterListByGroup(m_currentWave, group),
                      m_levelData->m_groupCountLists[m_currentWave][group], m_sysRandom, wave);
    }
    return wave;
}

std::optional<LevelMonsterData> LevelManager::GetLevelMonsterData(int monsterId) {
    // Draws the wave anew, which advances the seeded stream; a robot from a group is found only if
    // this draw picked it.
    auto robot = FindRobot(GetLevelMonsterDataList(), monsterId);
    if (!robot) spdlog::warn("{} monster id not found!", monsterId);
    return robot;
}

LevelManager::MonsterStat LevelManager::CalculateMonsterStat(const LevelMonsterData& monster) const {
    const LevelData& level = *m_levelData;
    int hp = monster.m_hp;
    if (LevelType() == LEVEL_TYPE::COLOR) {
        // Health is given in multiples of the player's base damage: 3 with damage 10 and
        // multiplier 1.5 gives 45. Attack builds on that result: 1 with multiplier 0.5 gives 22.5,
        // rounded up to 23.
        hp = CeilToInt(Times(level.m_hpMultiplier1, hp * UserPlayer::Instance().UnitStat().m_baseDamage));
        return {hp, CeilToInt(Times(level.m_atkMultiplier1, monster.m_atk * hp))};
    }
    if (LevelType() != LEVEL_TYPE::DAILY) return {hp, monster.m_atk};

    if (monster.m_monsterIndex == LevelData::COMMON_MONSTER_INDEX) {
        for (int step = 2; step <= ParseManager::Instance().GetDailyPlayerLevel(); ++step) {
            // Grows by a larger step per level and rounds down each time. From 10 with multiplier
            // 1.5, level 4 gives 13, 17, then 23; level 1 leaves it at 10.
            hp = FloorToInt(Times(level.m_hpMultiplier1, step) + static_cast<float>(hp));
        }
    } else {
        hp = FloorToInt(Times(level.m_hpMultiplier2, hp * m_commonRobotHP));
    }
    return {hp, FloorToInt(Times(level.m_atkMultiplier1, hp))};
}

void LevelManager::BuildTilePools() {
    for (const TILE_TYPE type : EnumValues<TILE_TYPE>()) {
        for (int made = 0; made < PoolSize(type); ++made) AddTileToPool(MakeTile(*this, type));
    }
}

Tile& LevelManager::GetTileFromPool(TILE_TYPE type) {
    if (!IsRealValue(type)) {
        spdlog::warn("The level drops an unknown tile: {}", EnumName(type));
        // Must come before the lookup, since `at` throws on an index outside the array.
        type = TILE_TYPE::TILE;
    }
    std::vector<Tile*>& pool = m_tilePools.at(ToIndex(type));
    if (pool.empty()) return MakeTile(*this, type);
    Tile& tile = *pool.back();
    pool.pop_back();
    return tile;
}

void LevelManager::AddTileToPool(Tile& tile) {
    tile.SetParent(*this);
    tile.SetPosition({0, 0});
    tile.SetRotation(0);
    tile.StopAnimation();
    // Return a tile only once: a second entry would hand the same piece to two places on the
    // board.
    m_tilePools.at(ToIndex(tile.TileType())).push_back(&tile);
}

}  // namespace mv
