// Builds the board from the level's record, and places each wave of monsters.
#include <spdlog/spdlog.h>

#include <algorithm>

#include "account/session/UserPlayer.h"
#include "backend/ParseManager.h"
#include "board/BoardFeedback.h"
#include "board/BoardManager.h"
#include "board/PowerHighlights.h"
#include "board/WeaponManager.h"
#include "board/walls/WallManager.h"
#include "foundation/Enum.h"
#include "game/GameManager.h"
#include "game/hud/HUDManager.h"
#include "game/level/LevelManager.h"
#include "units/alien/Alien.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"
#include "units/powers/PowerManager.h"

namespace mv {
namespace {

// Used when the board is not preset, or when the preset marks no cell as ALIEN.
constexpr Vec2i DEFAULT_ALIEN_GRID{3, 3};
constexpr int CELL_COUNT = GameUtils::BOARD_WIDTH * GameUtils::BOARD_HEIGHT;
// Slightly longer than the 0.22 seconds of the spawning animation, so the monsters have landed
// before `MonstersSpawnedCallback` is raised.
constexpr float SPAWN_DURATION = 0.27f;

// Without its `TagBool`: hover arrows come only from drops.
DropTile PresetEntry(const LevelData& level, Vec2i grid) {
    // The list runs row by row: if the board were 7 wide, cell (2, 3) would be entry 7 * 3 + 2 =
    // 23. A list that is too short gives a default entry for the cells beyond its end.
    const std::size_t index = GameUtils::BOARD_WIDTH * grid.y + grid.x;
    if (index >= level.m_fixedDropTileList.size()) return {};
    return {level.m_fixedDropTileList[index].TileType, level.m_fixedDropTileList[index].Tag};
}

// Stronger walls are weakened to the maximum and not dropped.
int LimitedBounceCount(int count) {
    if (count <= WallBounce::MAX_BOUNCE_COUNT) return count;
    spdlog::warn("A wall of {} is too strong; it gets {}", count, WallBounce::MAX_BOUNCE_COUNT);
    return WallBounce::MAX_BOUNCE_COUNT;
}

// Every side gets `BOARD_WIDTH` slots, and each slot appears once. `PlanRandomWalls` relies on
// that to avoid placing two walls in one slot.
std::vector<WallSlot> AllWallSlots() {
    std::vector<WallSlot> slots;
    for (const DIRECTION side : EnumValues<DIRECTION>()) {
        for (int index = 0; index < GameUtils::BOARD_WIDTH; ++index) slots.push_back({side, index});
    }
    return slots;
}

// A wall as the level asks for it. The count is not limited yet; `InitWallBounce` does that when
// it builds the wall.
struct PlannedWall {
    WallSlot slot;
    int count;
};

// The outer index is the value of a `DIRECTION`, the inner one the slot along that side.
std::vector<PlannedWall> PlanFixedWalls(const std::vector<std::vector<int>>& edges) {
    std::vector<PlannedWall> walls;
    for (std::size_t side = 0; side < edges.size(); ++side) {
        for (int index = 0; index < std::ssize(edges[side]); ++index) {
            const int count = edges[side][index];
            // Zero or less means no wall. This is tested before the range, so surplus entries of
            // zero raise no warning.
            if (count <= 0) continue;
            if (side < ENUM_COUNT<DIRECTION> && index < GameUtils::BOARD_WIDTH) {
                walls.push_back({{static_cast<DIRECTION>(side), index}, count});
            } else {
                spdlog::warn("The board has no wall slot {} on edge {}", index, side);
            }
        }
    }
    return walls;
}

// Entry k is the number of walls of count k + 1.
std::vector<PlannedWall> PlanRandomWalls(const std::vector<int>& numbers) {
    std::vector<WallSlot> slots = AllWallSlots();
    // Once shuffled, the slots are handed out in order, which makes the places random without any
    // repeats.
    GameUtils::Shuffle(slots);
    std::vector<PlannedWall> walls;
    for (int k = 0; k < std::ssize(numbers); ++k) {
        // For example, {2, 0, 1} plans two walls of count 1, none of count 2 and one of count 3.
        for (int made = 0; made < numbers[k]; ++made) {
            // Counts are handled in rising order, so when the slots run out it is the strongest
            // walls that are left out.
            if (walls.size() == slots.size()) {
                spdlog::warn("The level asks for more walls than the board has slots");
                return walls;
            }
            // The number of walls planned so far is also the index of the next unused slot.
            walls.push_back({slots[walls.size()], k + 1});
        }
    }
    return walls;
}

// This only writes to the log; the level's numbers stay as they are. A feature that the level does
// not have is not checked.
void WarnOfLimit(const LevelData& level, BOARD_FEATURE feature, int count, int limit) {
    if (level.HasFeature(feature) && count > limit) {
        spdlog::warn("The level asks for {} of {}; the board holds {}", count, EnumName(feature), limit);
    }
}

void PlaySpawningAnimation(Tile& monster) {
    // The monster must already be placed, because the start is offset from its grid position. It
    // begins three tiles away along y, thin and stretched, and regains its shape in the second
    // half of the glide: 0.11 seconds of delay plus 0.11 of scaling make 0.22.
    monster.SetPosition(monster.GridPosition() + Vec2(0, 3 * GameUtils::TILE_SIZE));
    monster.SetScale({0.15f, 2});
    monster.GlideToGrid(0.22f);
    Tweens::Scale(monster, 1.f, 0.11f).SetDelay(0.11f);
}

}  // namespace

void BoardManager::OnCreate() {
    m_tileRoot = &Child("TileRoot");
    m_wallManager = &Child<WallManager>("Walls");
    m_powerHighlights = &Child<PowerHighlights>("PowerHighlights");
    m_highlight = &Child("ArrowMark");
    m_dropfillHighlight = &Child("DropfillHighlight");
    m_monsterManager = &Add<MonsterManager>();
    m_weaponManager = &Add<WeaponManager>();
    m_powerManager = &Add<PowerManager>();
    // The alien belongs to the tile root, so its position is in the same space as those of the
    // tiles it meets.
    m_alien = &m_tileRoot->Add<Alien>();
    m_alien->SetName("Alien");

    const std::vector<Sprite*> cells = NumberedChildren<Sprite>("Cell");
    // Lightening every second cell gives a chequered board when the rows hold an odd number of
    // cells.
    for (std::size_t i = 0; i < cells.size(); i += 2) cells[i]->SetSprite("board_cell_light");
}

// Call this before `InitBoardManager`, which uses both pointers without a check.
void BoardManager::SetManagerReferences(GameManager& gameManager, LevelManager& levelManager) {
    m_gameManager = &gameManager;
    m_levelManager = &levelManager;
}

void BoardManager::InitBoardManager(bool recordBoard) {
    Effects().SetTileRoot(*m_tileRoot);
    const Alien::LowIndicators indicators = m_alien->InitAlienCardPassives();
    m_alien->SetTileState(TILE_STATE::ACTIVE);
    m_alien->InitAlienStat();
    m_gameManager->HUD().SetLowHPManaIndicatorVisible(indicators.hp, indicators.mana);
    // The managers need their references and callbacks before the first monsters are made by
    // `GenerateInitialBoard`.
    WireManagers();

    GenerateInitialBoard();
    // Walls must exist before the limits are checked, since the one for wall portals is half the
    // number of walls, rounded down: 7 walls hold 3 pairs.
    InitWallBounce();
    const LevelData& level = m_levelManager->Level();
    WarnOfLimit(level, BOARD_FEATURE::BOARD_PORTAL, level.m_boardPortalPairs, GameUtils::MAX_PORTAL_COUNT);
    WarnOfLimit(level, BOARD_FEATURE::WALL_PORTAL, level.m_wallPortalPairs,
                std::min(GameUtils::MAX_PORTAL_COUNT, static_cast<int>(AllWalls().size()) / 2));
    WarnOfLimit(level, BOARD_FEATURE::TILE_JUMPER, level.m_tileJumperPairs, GameUtils::MAX_TILE_JUMPER_COUNT);
    WarnOfLimit(level, BOARD_FEATURE::TILE_MIMIC, level.m_tileMimicCount, GameUtils::MAX_MIMIC_COUNT);

    // Both callbacks are run by hand once, so that whatever depends on health and mana starts from
    // the current values. `recover` is false because no mana was gained.
    HPUpdatedCallback();
    ManaUpdatedCallback(m_alien->Mana().m_min, false);
    // Set only now, so the placements above run with the flag's earlier value.
    m_recordBoard = recordBoard;
    spdlog::info("Record Board: {}", recordBoard ? "True" : "False");
}

void BoardManager::WireManagers() {
    m_monsterManager->SetReferences(*this);
    m_monsterManager->MonsterAttackAlienCallback.Subscribe(
        this, [this](TileMonster* monster, Alien* /*alien*/, bool end) { MonsterAttackAlienCallback(monster, end); });
    m_monsterManager->MonsterAttackMonsterCallback.Subscribe(this, &BoardManager::MonsterAttackMonsterCallback);
    // Each monster goes through `MonsterDestroyed`, so one that has already left the lists is
    // passed over.
    m_monsterManager->MonstersRemoveCallback.Subscribe(this, [this](const std::vector<TileMonster*>& monsters) {
        for (TileMonster* monster : monsters) MonsterDestroyed(*monster);
    });
    m_weaponManager->SetReferences(*this, *m_monsterManager);
    // The weapon manager's reports skip that check and go straight to the callback, which acts on
    // their `destroyNow` flag.
    m_weaponManager->MonsterDestroyedCallback.Subscribe(this, &BoardManager::MonsterDestroyedCallback);
    m_powerManager->SetReferences(*this, *m_monsterManager, *m_weaponManager);
    m_alien->HPUpdatedCallback.Subscribe(this, &BoardManager::HPUpdatedCallback);
    m_alien->ManaUpdatedCallback.Subscribe(this, &BoardManager::ManaUpdatedCallback);
    m_alien->AlienDiedCallback.Subscribe(this, &BoardManager::AlienDiedCallback);
}

void BoardManager::GenerateInitialBoard() {
    const LevelData& level = m_levelManager->Level();
    Vec2i alienGrid = DEFAULT_ALIEN_GRID;
    if (level.m_isFixedBoard) {
        const GridList marked =
            CellsWhere([&](Vec2i cell) { return PresetEntry(level, cell).TileType == TILE_TYPE::ALIEN; });
        // If several cells are marked, the first one found is taken.
        if (!marked.empty()) alienGrid = marked.front();
        // This is only a warning, and the board is still built.
        if (marked.size() != 1 || level.m_fixedDropTileList.size() != CELL_COUNT) {
            spdlog::warn("A preset board needs {} entries, and exactly one of them ALIEN", CELL_COUNT);
        }
    }
    // The alien comes first, so that no monster can take its cell.
    PlaceTile(*m_alien, alienGrid, true);
    // Monsters come before the other tiles, so they choose among cells that are still empty. The
    // first wave appears without animation.
    GenerateMonsters(false);

    // Cells under a large monster are already taken and are skipped. The list is complete before
    // the first tile is placed.
    for (const Vec2i& cell : CellsWhere([this](Vec2i cell) { return TileAt(cell) == nullptr; })) {
        const DropTile drop =
            level.m_isFixedBoard ? PresetEntry(level, cell) : m_levelManager->GetInitialDropTileFromPool();
        // Monsters come only from the wave data, so a monster entry here leaves its cell empty.
        if (drop.TileType == TILE_TYPE::MONSTER) {
            spdlog::warn("Monster shouldn't be here during initial board setup!");
        } else {
            PlaceTile(GetTileFromTileManager(drop), cell, true);
        }
    }
}

void BoardManager::InitWallBounce() {
    const LevelData& level = m_levelManager->Level();
    // A fixed list replaces the random walls entirely, even if all its entries are zero.
    const std::vector<PlannedWall> walls = level.m_fixedWallInfoList.empty()
                                               ? PlanRandomWalls(level.m_wallInfoList)
                                               : PlanFixedWalls(level.m_fixedWallInfoList);
    for (const PlannedWall& wall : walls) AddBounceWall(wall.slot, LimitedBounceCount(wall.count));
}

void BoardManager::GenerateMonsters(bool animated) {
    const std::vector<LevelMonsterData> wave = m_levelManager->GetLevelMonsterDataList();
    // The total is the size of the planned wave, so it includes monsters that then find no place.
    m_monsterManager->SetDefaultTotalMonsters(static_cast<int>(wave.size()));

    std::vector<TileMonster*> newKinds;
    for (const LevelMonsterData& data : wave) {
        TileMonster& monster = MakeMonster(data);
        // A negative tag means that the data sets none.
        if (data.m_tag >= 0) monster.SetMonsterTag(data.m_tag);
        const std::optional<Vec2i> grid = DetermineMonsterGrid(data, monster.m_size);
        // Without a place the monster is given up before it joins the list. `DestroyMonster` pays
        // nothing, so the player gains nothing from it.
        if (!grid) {
            DestroyMonster(monster, DESTROYED_EFFECT_TYPE::NONE);
            continue;
        }
        // The tiles in the way go first, over the monster's whole size, and then it takes their
        // cells.
        DestroyTilesUnder(monster, *grid);
        PlaceTile(monster, *grid, true);
        if (animated) PlaySpawningAnimation(monster);
        m_monsterManager->AddMonster(monster);
        MonsterManager::UpdateMimicMonster(monster, m_alien->Mana().m_min);
        if (!m_levelManager->IsFirstWave()) PlaySound(Audio::ROBOT_SPAWN);
        if (ParseManager::Instance().GetIsNewMonster(monster.MonsterId())) newKinds.push_back(&monster);
    }
    if (m_monsterManager->IsAllMonstersDestroyed())
        spdlog::warn("Wave {} has no monster", m_levelManager->CurrentWave());

    // The flag stays up until the delayed call, which lowers it before telling the listeners. The
    // lambda copies `newKinds`, because the local list is gone by then.
    m_isOtherActionGoing = true;
    After(animated ? SPAWN_DURATION : 0, [this, newKinds] {
        m_isOtherActionGoing = false;
        MonstersSpawnedCallback.Raise(newKinds);
    });
    UpdateTilesSortingOrder();
    m_generatingMonster = false;
}

// The monster returned is not on the grid or in the monster list yet. Its properties are assigned
// here because `GenerateMonsters` needs its size to find a place.
TileMonster& BoardManager::MakeMonster(const LevelMonsterData& data) {
    auto& monster = static_cast<TileMonster&>(GetTileFromTileManager(TILE_TYPE::MONSTER));
    const LevelManager::MonsterStat stat = m_levelManager->CalculateMonsterStat(data);
    m_monsterManager->AssignMonsterProperties(monster, data, stat.hp, stat.attack, true);
    return monster;
}

// The fixed start cell when it is free; else a place at a distance from the alien; else any place.
std::optional<Vec2i> BoardManager::DetermineMonsterGrid(const LevelMonsterData& data, Vec2i size) const {
    const auto fits = [&](Vec2i cell) { return IsMoveable(nullptr, cell, size); };
    const Vec2i start{data.m_startX, data.m_startY};
    if (data.GetIsFixedPos()) {
        // Both the start cell and the monster's full size must lie on the board. A start that is
        // merely occupied gives no warning, and the search goes on below.
        if (!GameUtils::IsTileWithinBoundary(start) || !GameUtils::IsTileWithinBoundary(start.x, start.y, size)) {
            spdlog::warn("A monster's start cell ({}, {}) leaves the board", start.x, start.y);
        } else if (fits(start)) {
            return start;
        }
    }

    // Near means the block of 3 by 3 cells around the alien. With the alien at (3, 3), cell (4, 4)
    // is near and (5, 3) is not. Only the given cell is measured, not the rest of a larger
    // monster.
    const auto isNearAlien = [this](Vec2i cell) {
        return std::abs(m_alien->m_x - cell.x) < 2 && std::abs(m_alien->m_y - cell.y) < 2;
    };
    if (const auto distant = RandomCellWhere([&](Vec2i cell) { return fits(cell) && !isNearAlien(cell); }))
        return distant;
    spdlog::warn("Couldn't determine monster position");
    // The distance is given up before the monster is. The result is empty only if it fits nowhere,
    // and `GenerateMonsters` then drops it.
    return RandomCellWhere(fits);
}

void BoardManager::HPUpdatedCallback() {
    CheckCardPassiveStatConditions();
    // Damage that the alien reflects can kill the monsters that shoot at it.
    if (m_boardState == BOARD_STATE::MONSTER_ATTACK && m_monsterManager->CleanDeadMonsters() &&
        m_monsterManager->IsAllMonstersDestroyed()) {
        // The refill needs a monster attack in progress, at least one dead monster cleared just
        // now, and none left. `CleanDeadMonsters` changes the list, so it must stay behind the
        // state test and ahead of the count.
        RefillAllTiles(REFILL_DELAY);
    }
}

void BoardManager::ManaUpdatedCallback(int mana, bool recover) {
    m_monsterManager->UpdateMimicMonsters(mana);
    // Mimics follow every change of mana, but crystal stealers react only when mana is recovered.
    if (recover) m_monsterManager->UpdateCrystalStealer(UserPlayer::Instance().UnitStat().m_manaPotionValue);
    CheckCardPassiveStatConditions();
}

}  // namespace mv
