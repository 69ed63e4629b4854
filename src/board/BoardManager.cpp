// The grid: looking pieces up, putting them into cells, taking them out and destroying them.
#include "board/BoardManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "board/snapshot/BoardSnapshot.h"
#include "board/tiles/SpecialTiles.h"
#include "foundation/Enum.h"
#include "game/level/LevelManager.h"
#include "units/alien/Alien.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"

namespace mv {
namespace {

constexpr Vec2i BOARD_SIZE{GameUtils::BOARD_WIDTH, GameUtils::BOARD_HEIGHT};

// Other pieces do not block: a unit may move onto them.
bool BlocksUnits(const Tile& tile) { return tile.IsUnit() || tile.m_type == TILE_TYPE::TOWER || !tile.IsDestroyable(); }

// The other kinds work only when their own spawners have linked them or given them values.
bool CanBeDropped(TILE_TYPE type) {
    return type == TILE_TYPE::TILE || type == TILE_TYPE::OBSTACLE || type == TILE_TYPE::DIRECTION ||
           type == TILE_TYPE::STONE_PORTAL || GameUtils::IsTileCollectible(type);
}

}  // namespace

MV_NODE_TYPE(BoardManager);

// Defined here, where BoardSnapshot is a complete type. The header only declares it, and the
// unique_ptr that holds it needs the full type to delete it.
BoardManager::BoardManager() = default;
BoardManager::~BoardManager() = default;

// Rows from the bottom, each from the left.
GridList BoardManager::Footprint(Vec2i anchor, Vec2i size) {
    // Anchor (2, 3) with size (2, 2) gives (2, 3), (3, 3), (2, 4), (3, 4). The cells are not
    // checked against the board, so callers must do that.
    GridList cells;
    cells.reserve(static_cast<std::size_t>(size.x) * size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) cells.push_back(anchor + Vec2i(x, y));
    }
    return cells;
}

GridList BoardManager::AllCells() { return Footprint({0, 0}, BOARD_SIZE); }

GridList BoardManager::CellsWhere(const CellTest& test) {
    GridList cells = AllCells();
    std::erase_if(cells, [&](Vec2i cell) { return !test(cell); });
    return cells;
}

std::optional<Vec2i> BoardManager::RandomCellWhere(const CellTest& test) {
    const GridList cells = CellsWhere(test);
    // Tells the caller that no cell passed, and keeps the random pick from an empty list.
    if (cells.empty()) return std::nullopt;
    return GameUtils::PickRandom(cells);
}

GridList BoardManager::GetGridList(const RangeBasic& range, Vec2i targetGrid, DIRECTION facing, bool includeSelf) {
    // The user's own cell is the whole range here, so includeSelf has no say.
    if (range.m_rangeType == RANGE_TYPE::SELF) return {targetGrid};
    return GameUtils::GetGridListByRangeType(targetGrid.x, targetGrid.y, range.m_rangeType, range.m_rangeValue, facing,
                                             includeSelf);
}

GridList BoardManager::GetGridList(const RangeBasic& range, Vec2i userGrid, Vec2i size, bool includeSelf) {
    // Only a square is worked out around a footprint; other ranges are logged and reach no cell.
    if (range.m_rangeType != RANGE_TYPE::SQUARE) {
        spdlog::error("ERROR: {} not implemented yet!", EnumName(range.m_rangeType));
        return {};
    }
    return CellsWhere([&](Vec2i cell) {
        // Clamping finds the footprint's nearest cell. For a 2x2 user at (2, 2) and the cell (5,
        // 3) that is (3, 3), the gap is (2, 0) and the distance 2, so a range value of 2 reaches
        // it. Distance 0 means the cell lies inside the footprint.
        const Vec2i gap = glm::abs(cell - glm::clamp(cell, userGrid, userGrid + size - 1));
        const int distance = std::max(gap.x, gap.y);
        return distance == 0 ? includeSelf : distance <= range.m_rangeValue;
    });
}

Tile* BoardManager::TileAt(Vec2i grid) const {
    // The boundary is tested first because at() throws outside the array.
    return GameUtils::IsTileWithinBoundary(grid) ? m_tiles.at(grid.x).at(grid.y) : nullptr;
}

Tile* BoardManager::GetTile(Vec2i grid) const {
    if (!GameUtils::IsTileWithinBoundary(grid)) return nullptr;
    if (Tile* tile = TileAt(grid)) return tile;
    // The fallback serves only an empty cell on the board; a piece that stands in the grid comes
    // first.
    return m_lastInteractedTile != nullptr && m_lastInteractedTile->IsOnSameGrid(grid) ? m_lastInteractedTile : nullptr;
}

// Each piece once, in the order of the anchors.
std::vector<Tile*> BoardManager::AllTiles() const {
    std::vector<Tile*> tiles;
    for (const Vec2i& cell : AllCells()) {
        Tile* tile = TileAt(cell);
        // Only the anchor cell passes, so a 2x2 piece is added once and not four times.
        if (tile != nullptr && tile->IsOnSameGrid(cell)) tiles.push_back(tile);
    }
    return tiles;
}

std::vector<Tile*> BoardManager::GetTilesByType(TILE_TYPE type) const {
    std::vector<Tile*> tiles;
    for (const Vec2i& cell : AllCells()) {
        Tile* tile = TileAt(cell);
        if (tile != nullptr && tile->m_type == type) tiles.push_back(tile);
    }
    return tiles;
}

// True does not mean empty: pieces that do not block may still stand there. The boundary is tested
// as well because TileAt gives null outside the board, which would pass for a free cell.
bool BoardManager::IsMoveable(const Tile* activator, Vec2i grid, Vec2i size) const {
    return std::ranges::all_of(Footprint(grid, size), [&](Vec2i cell) {
        const Tile* tile = TileAt(cell);
        return GameUtils::IsTileWithinBoundary(cell) && (tile == nullptr || tile == activator || !BlocksUnits(*tile));
    });
}

// Stricter than IsMoveable: any other piece in the footprint refuses the fall.
bool BoardManager::IsTileFallsOnEmptyTile(const Tile& tile, Vec2i grid) const {
    return std::ranges::all_of(Footprint(grid, tile.m_size), [&](Vec2i cell) {
        return GameUtils::IsTileWithinBoundary(cell) && (TileAt(cell) == nullptr || TileAt(cell) == &tile);
    });
}

// The piece comes from a pool and may have been used before, so it is reset before its new
// properties are set. It is in no cell and no list yet; the caller sees to both.
Tile& BoardManager::GetTileFromTileManager(TILE_TYPE type, int tag, bool tagBool) {
    Tile& tile = m_levelManager->GetTileFromPool(type);
    tile.SetParent(*m_tileRoot);
    tile.Reset();
    tile.UpdateSprite();
    tile.SetTileState(TILE_STATE::ACTIVE);
    tile.InitTileProperties(*this, tag, tagBool);
    return tile;
}

Tile& BoardManager::GetTileFromTileManager(const DropTile& drop) {
    // Decided before anything is taken from the pool, so a refused kind still yields a usable
    // piece.
    if (CanBeDropped(drop.TileType)) return GetTileFromTileManager(drop.TileType, drop.Tag, drop.TagBool);
    spdlog::warn("A level cannot drop {}; a plain tile takes its place", EnumName(drop.TileType));
    return GetTileFromTileManager(TILE_TYPE::TILE);
}

// What stood in the cell is destroyed without an effect.
Tile& BoardManager::SpawnNewTile(Vec2i grid, TILE_TYPE type, int tag) {
    DestroyTile(TileAt(grid), DESTROYED_EFFECT_TYPE::NONE);
    Tile& tile = GetTileFromTileManager(type, tag);
    PlaceTile(tile, grid, true);
    // Without this the features that go through the lists of portals, jumpers, mimics and towers
    // would miss the piece.
    List(tile);
    return tile;
}

void BoardManager::PlaceTile(Tile& tile, Vec2i grid, bool updatePosition) {
    // Leaves the old cells first, or the piece would be held in two places. Others in the new
    // footprint are overwritten, not destroyed, so clear them beforehand, as with
    // DestroyTilesUnder. The footprint must lie on the board, since at() throws.
    RemoveTile(tile);
    for (const Vec2i& cell : Footprint(grid, tile.m_size)) m_tiles.at(cell.x).at(cell.y) = &tile;
    tile.SetGrid(grid, updatePosition);
}

// Goes by what the cells hold: a sliding piece's own cell may be another's, or lie outside the board.
void BoardManager::RemoveTile(const Tile& tile) {
    for (auto& column : m_tiles) std::ranges::replace(column, &tile, nullptr);
}

void BoardManager::DestroyTile(Tile* tile, DESTROYED_EFFECT_TYPE type) {
    // The state check stops a second call from pooling the same piece twice.
    if (tile == nullptr || tile->TileState() == TILE_STATE::DESTROYED || !tile->IsDestroyable()) return;
    DestroyTileObject(*tile, type);
}

// Clears the way for `tile` to stand at `anchor`.
void BoardManager::DestroyTilesUnder(const Tile& tile, Vec2i anchor) {
    for (const Vec2i& cell : Footprint(anchor, tile.m_size)) {
        // Destroying a large piece empties all its cells, so its remaining ones are null when the
        // loop gets there. The piece itself may already hold part of the footprint and is passed
        // over.
        if (TileAt(cell) != &tile) DestroyTile(TileAt(cell), DESTROYED_EFFECT_TYPE::DESTROY);
    }
}

// Skips the checks of DestroyTile, so it also removes what that one refuses. Grid, lists and
// movers let go of the piece before it is destroyed.
void BoardManager::DestroyTileObject(Tile& tile, DESTROYED_EFFECT_TYPE type) {
    RemoveTile(tile);
    Unlist(tile);
    RemoveSimilarMovingTile(tile);
    tile.Destroy(type);

    // Whatever was still animating it must not reach into its next use.
    Tweens::Kill(tile);
    // Follows the kill, since a running tween could change these values again.
    tile.SetScale(1);
    tile.SetRotation(0);
    tile.SetOpacity(1);
    tile.SetAlpha(1);
    // Comes last: from here on the pool may hand the piece out again.
    m_levelManager->AddTileToPool(tile);
}

// Does not look for an existing entry, so call it once for each placing. Trappers join through
// AddTrapperMonster instead.
void BoardManager::List(Tile& tile) {
    if (auto* paired = dynamic_cast<PairedTile*>(&tile)) PairsOf(tile.m_type).list.push_back(paired);
    if (auto* mimic = dynamic_cast<TileMimic*>(&tile)) m_tileMimicList.push_back(mimic);
    if (auto* tower = dynamic_cast<TileTower*>(&tile)) m_towerList.push_back(tower);
}

void BoardManager::Unlist(Tile& tile) {
    if (auto* paired = dynamic_cast<PairedTile*>(&tile)) {
        PairedTiles& pairs = PairsOf(tile.m_type);
        // The partner stays on the board and in the list, but loses its link and number, so
        // nothing still uses the number when its slot is freed.
        if (paired->Partner() != nullptr) paired->Partner()->Link(nullptr, PairedTile::NO_PAIR);
        pairs.slots.SetFree(paired->Pair(), true);
        std::erase(pairs.list, paired);
    }
    // The erasures compare pointers and do nothing for a piece that is not listed.
    std::erase(m_tileMimicList, &tile);
    std::erase(m_towerList, &tile);
    std::erase(m_trapperList, &tile);
    if (m_lastActivatedTile == &tile) ResetLastActivatedTile();
}

// Lower rows are drawn in front.
int BoardManager::GetSortingOrder(int y) { return (GameUtils::BOARD_HEIGHT - y) * 10 + 10; }

void BoardManager::UpdateTileSortingOrder(Tile& tile) {
    // The top row, BOARD_HEIGHT - 1, gets 20 and the one below it 30, so the order must be set
    // again when a unit changes rows.
    if (tile.IsUnit()) tile.SetSortingLayer(GetSortingOrder(tile.m_y));
}

void BoardManager::UpdateTilesSortingOrder() const {
    for (TileMonster* monster : m_monsterManager->MonsterList()) UpdateTileSortingOrder(*monster);
    for (TileMonster* core : m_monsterManager->LifecoreMonsterList()) UpdateTileSortingOrder(*core);
    UpdateTileSortingOrder(*m_alien);
}

}  // namespace mv
