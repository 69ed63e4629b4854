// The level's board features: each upkeep tops up its portals, jumpers and mimics, and mimics copy what is touched.
#include <algorithm>

#include "board/BoardFeedback.h"
#include "board/BoardManager.h"
#include "board/tiles/SpecialTiles.h"
#include "game/level/LevelManager.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"

namespace mv {
namespace {

constexpr float SPAWN_DURATION = 0.2f;
constexpr float LONG_SPAWN_DURATION = 0.7f;
constexpr float MIMIC_COPY_DURATION = 0.4f;

void FlashTile(Vec2i grid, float fadeDuration) {
    Effects().FadeInOutSprite(PlacedAt(Effects().GetTileTransformFlash(), GameUtils::GetTilePosition(grid)),
                              fadeDuration, true);
}

void PlaySpawnSound(TILE_TYPE type) {
    PlaySound(type == TILE_TYPE::PORTAL ? Audio::POWER_TRANSFORM_PORTAL : Audio::POWER_TRANSFORM);
}

}  // namespace

// Answers the seconds to wait, which are those of the last feature that asks for any.
float BoardManager::UpdateLevelBoardFeatures() {
    const LevelData& level = m_levelManager->Level();
    // The waits are not added up: portals that spawn set 0.2, and mimics that follow in the same
    // upkeep replace it with 0.7. With nothing spawned the answer is 0.
    float delay = 0;
    if (level.HasFeature(BOARD_FEATURE::BOARD_PORTAL)) {
        // Repair comes before the count of pairs. With three portals and two pairs wanted, the
        // lone one gets its partner, and 4 / 2 is enough. Counted first, 3 / 2 would give one pair
        // and bring in two portals too many.
        if (RepairPairs(m_portals)) delay = SPAWN_DURATION;
        if (SpawnMissingPairs(m_portals, level.m_boardPortalPairs)) delay = SPAWN_DURATION;
    }
    if (level.HasFeature(BOARD_FEATURE::WALL_PORTAL) && SpawnMissingWallPortals(level.m_wallPortalPairs)) {
        delay = LONG_SPAWN_DURATION;
    }
    if (level.HasFeature(BOARD_FEATURE::TILE_JUMPER)) {
        if (RepairPairs(m_jumpers)) delay = SPAWN_DURATION;
        SpawnMissingPairs(m_jumpers, level.m_tileJumperPairs);
    }
    if (level.HasFeature(BOARD_FEATURE::TILE_MIMIC) && SpawnMissingMimics(level.m_tileMimicCount))
        delay = LONG_SPAWN_DURATION;
    return delay;
}

std::optional<Vec2i> BoardManager::GetRandomTileForPortal(std::optional<Vec2i> except) const {
    return RandomCellWhere([&](Vec2i cell) {
        const TILE_TYPE type = TileAt(cell) != nullptr ? TileAt(cell)->m_type : TILE_TYPE::TILE;
        // Portals, jumpers and mimics are ruled out, so a new feature does not take the place of
        // another.
        const bool isFeature = type == TILE_TYPE::PORTAL || type == TILE_TYPE::JUMP || type == TILE_TYPE::MIMIC;
        // An empty `except` differs from every cell, so it rules none out.
        return cell != except && !isFeature && IsMoveable(nullptr, cell, {1, 1});
    });
}

// Gives each piece that has lost its partner a new one. Answers whether it spawned any.
bool BoardManager::RepairPairs(PairedTiles& pairs) {
    bool spawned = false;
    // Spawning a partner can lengthen the list, so the loop walks a copy of it.
    for (PairedTile* tile : std::vector(pairs.list)) {
        if (tile->Partner() != nullptr) continue;
        const std::optional<Vec2i> grid = GetRandomTileForPortal();
        // With no cell left the remaining single pieces stay alone, and a later upkeep tries
        // again.
        if (!grid) break;
        LinkPair(*tile, SpawnPairedTile(pairs.type, *grid, SPAWN_DURATION));
        spawned = true;
    }
    return spawned;
}

bool BoardManager::SpawnMissingPairs(PairedTiles& pairs, int wanted) {
    bool spawned = false;
    // An odd piece does not count as a pair: five pieces make two. The list is measured afresh on
    // each round, as the pieces just spawned belong to it.
    while (std::ssize(pairs.list) / 2 < wanted) {
        const std::optional<Vec2i> first = GetRandomTileForPortal();
        // Both cells are chosen before anything is placed, so the first has to be ruled out by
        // hand. If there was no first cell, the check below stops the loop whatever the second is.
        const std::optional<Vec2i> second = GetRandomTileForPortal(first);
        if (!first || !second) break;
        SpawnPair(pairs.type, *first, *second, SPAWN_DURATION);
        spawned = true;
    }
    return spawned;
}

bool BoardManager::SpawnMissingMimics(int wanted) {
    bool spawned = false;
    // The level's wish is capped, so asking for more than MAX_MIMIC_COUNT fills the board up to
    // that number.
    while (std::ssize(m_tileMimicList) < std::min(wanted, GameUtils::MAX_MIMIC_COUNT)) {
        const std::optional<Vec2i> grid = GetRandomTileForPortal();
        if (!grid) break;
        FlashTile(*grid, SPAWN_DURATION);
        SpawnNewTile(*grid, TILE_TYPE::MIMIC);
        PlaySpawnSound(TILE_TYPE::MIMIC);
        spawned = true;
    }
    return spawned;
}

void BoardManager::SpawnPair(TILE_TYPE type, Vec2i grid1, Vec2i grid2, float duration) {
    // Both cells are checked before either is touched, so a refusal leaves no half pair behind.
    if (grid1 == grid2 || !IsReplaceable(grid1) || !IsReplaceable(grid2)) return;
    PairedTile& first = SpawnPairedTile(type, grid1, duration);
    LinkPair(first, SpawnPairedTile(type, grid2, duration));
}

PairedTile& BoardManager::SpawnPairedTile(TILE_TYPE type, Vec2i grid, float duration) {
    if (type == TILE_TYPE::PORTAL) {
        Sprite& flash = PlacedAt(Effects().GetPortalTransformFlash(), GameUtils::GetTilePosition(grid));
        // The flash takes half the time to fade in and half to fade out, so it fills the whole
        // duration.
        Effects().RotateFadeInOutSprite(flash, duration / 2, true);
    } else {
        FlashTile(grid, duration / 2);
    }
    PlaySpawnSound(type);
    // The cast holds for portals and jumpers alone, so `type` must be one of them.
    return static_cast<PairedTile&>(SpawnNewTile(grid, type));
}

void BoardManager::LinkPair(PairedTile& first, PairedTile& second) {
    // Both ends share the lowest free number: with 0 and 2 taken they get 1. When none is free
    // both carry -1, which PairSlots::SetFree ignores.
    const int pair = PairsOf(first.m_type).slots.Take();
    first.Link(&second, pair);
    second.Link(&first, pair);
}

// The mimics beside `grid` turn into copies of the tile that was just met there.
void BoardManager::UpdateMimicTileList(Tile& interactTile, Vec2i grid) {
    // Mimics do not copy one another, nor the alien.
    if (m_tileMimicList.empty() || interactTile.m_type == TILE_TYPE::MIMIC || interactTile.m_type == TILE_TYPE::ALIEN)
        return;

    // A monster is copied only as it falls, and only when it fits into the mimic's one cell.
    std::optional<LevelMonsterData> monsterData;
    bool asLifeCore = false;
    if (TileMonster* monster = AsMonster(&interactTile)) {
        // A life core is the exception to the rule above: it is copied while it still stands.
        if (monster->SizeX() > 1 || !(monster->IsDied() || monster->IsLifeCore())) return;
        monsterData = m_levelManager->GetLevelMonsterData(monster->MonsterId());
        if (!monsterData) return;
        // The copy becomes a life core itself when the manager finds no other one for this
        // monster's id; otherwise it joins as an ordinary monster.
        asLifeCore = monster->IsLifeCore() &&
                     m_monsterManager->FindLifecoreMonster(monster, monster->UniqueObjectId()) == nullptr;
    }

    const int tag = interactTile.TileTag();
    // Each copy takes its mimic's place and so changes the list, which is why the loop walks a
    // snapshot.
    for (const TileMimic* mimic : std::vector(m_tileMimicList)) {
        const std::optional<DIRECTION> dir = mimic->IsTileNearby(grid);
        if (!dir) continue;
        // The cell and the flash's position are read before the copy is made, since the mimic is
        // replaced by it.
        const Vec2i cell = mimic->Grid();
        PlaySound(Audio::TILE_MIMIC);
        Effects().ShowMimicFlashEffect(mimic->Position(), interactTile, *dir, MIMIC_COPY_DURATION);
        Tile& copy = monsterData ? CopyMonster(cell, *monsterData, asLifeCore) : CopyTile(cell, interactTile, tag);
        // The copy starts out invisible and fades in over the same time as the mimic's flash, so
        // one passes into the other.
        copy.SetOpacity(0);
        Tweens::FadeTree(copy, 1, MIMIC_COPY_DURATION).SetEase(Ease::InQuad);
    }
}

Tile& BoardManager::CopyTile(Vec2i grid, const Tile& original, int tag) {
    switch (original.m_type) {
        // Towers and lava carry a number that the type and tag do not, so their own spawners pass
        // it on. These answer null for a cell that cannot be replaced, so the mimic there must be
        // destroyable.
        case TILE_TYPE::TOWER: return *SpawnRobotTower(grid, static_cast<const TileTower&>(original).Damage());
        case TILE_TYPE::LAVA:
            return *SpawnLavaTile(grid, static_cast<const TileLava&>(original).GetLavaDamagePercent());
        case TILE_TYPE::PORTAL:
        case TILE_TYPE::JUMP:
            // The copy stands alone, and takes a pair number only when an upkeep gives it a partner.
            if (!PairsOf(original.m_type).slots.HasFree()) return SpawnNewTile(grid, TILE_TYPE::TILE);
            PlaySpawnSound(original.m_type);
            return SpawnNewTile(grid, original.m_type);
        default: return SpawnNewTile(grid, original.m_type, tag);
    }
}

TileMonster& BoardManager::CopyMonster(Vec2i grid, const LevelMonsterData& data, bool asLifeCore) {
    TileMonster& monster = MakeMonster(data);
    // The mimic has to clear the cell before the monster is placed in it. It goes without an
    // effect, as the mimic flash already covers the change.
    DestroyTile(TileAt(grid), DESTROYED_EFFECT_TYPE::NONE);
    PlaceTile(monster, grid, true);
    UpdateTileSortingOrder(monster);
    if (asLifeCore) {
        m_monsterManager->AddLifecoreMonster(monster, true);
    } else {
        m_monsterManager->AddMonster(monster);
    }
    return monster;
}

}  // namespace mv
