#pragma once

#include <vector>

#include "data/enums/BoardEnums.h"
#include "data/enums/CardEnums.h"
#include "data/enums/ItemEnums.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace mv {

class Tile;
class TileBase;

// Board cells: x is the column from the left, y the row from the bottom.
using GridList = std::vector<Vec2i>;

// Board geometry, direction arithmetic, combat rolls and the conversions between vocabularies.
class GameUtils {
public:
    static constexpr int BOARD_WIDTH = 7;
    static constexpr int BOARD_HEIGHT = 7;
    static constexpr int TILE_SIZE = 82;
    // The most board features of each kind that a board holds.
    static constexpr int MAX_PORTAL_COUNT = 5;
    static constexpr int MAX_TILE_JUMPER_COUNT = 2;
    static constexpr int MAX_MIMIC_COUNT = 10;
    static constexpr float FROZEN_DMG_MULTIPLIER = 0.5F;
    static constexpr int CRITICAL_DMG_MULTIPLIER = 2;
    // A reach without a limit.
    static constexpr int MAX_RANGE = -1;

    // Range shapes. SELF has none: its callers add the cell themselves.
    static GridList GetGridListByRangeType(int startX, int startY, RANGE_TYPE type, int maxRange, DIRECTION facing,
                                           bool includeSelf);
    static GridList GetGridListByRangeType(int startX, int startY, RANGE_TYPE type, int maxRange, bool includeSelf);
    static GridList GetGridListByBasicRangeType(int startX, int startY, RANGE_TYPE type, int maxRange,
                                                bool includeSelf);
    static GridList CombineTwoGridLists(const GridList& first, const GridList& second);
    static bool IsGridInGridList(Vec2i grid, const GridList& list);
    static Vec2i GetGridByDistance(DISTANCE_TYPE type, Vec2i grid, const GridList& others);

    // Cells.
    static bool IsTileWithinBoundary(int x, int y) { return x >= 0 && x < BOARD_WIDTH && y >= 0 && y < BOARD_HEIGHT; }
    static bool IsTileWithinBoundary(Vec2i grid) { return IsTileWithinBoundary(grid.x, grid.y); }
    static bool IsTileWithinBoundary(int x, int y, Vec2i size);
    static bool IsTileAtBorder(Vec2i grid, DIRECTION dir, Vec2i size);
    static bool IsTileCollectible(TILE_TYPE type);
    static bool IsLootItem(TILE_TYPE type);

    // Pieces; a null pointer is an empty cell. Defined beside the pieces, in board/.
    static bool IsTileInGridList(const Tile& tile, const GridList& list);
    static bool IsTileWithinBoundary(const Tile& tile);
    static bool IsTileTargeted(const Tile* tile, const std::vector<TILE_TYPE>& targetedList);
    static bool IsTileDestroyable(const Tile* tile);
    static bool IsSpawnableTile(const Tile* tile) { return IsTileDestroyable(tile); }
    static bool IsTileCollectible(const Tile* tile);
    static Vec2 GetTilePosition(const TileBase& tile);

    // Directions.
    static Vec2i GetMoveFromDirection(DIRECTION dir);
    // `dir` is taken relative to `facing`, UP meaning straight ahead.
    static Vec2i GetMoveFromDirectionWithFacing(DIRECTION dir, DIRECTION facing);
    static int GetMaxTileLength(Vec2i fromGrid, DIRECTION dir, DIRECTION facing);
    static DIRECTION GetMoveDirection(int moveX, int moveY);
    static DIRECTION GetMoveDirection(Vec2i move) { return GetMoveDirection(move.x, move.y); }
    static DIRECTION RotateDirectionCW(DIRECTION dir);
    static DIRECTION RotateDirectionCCW(DIRECTION dir);
    static DIRECTION GetOppositeDirection(DIRECTION dir);
    static DIRECTION GetRandomDirection();
    static float GetEulerAngleByDirection(DIRECTION dir);
    static DIRECTION GetTouchDirectionFromAngle(float angle);

    // Board-local positions; with a size, the centre of that footprint.
    static Vec2 GetTilePosition(float x, float y);
    static Vec2 GetTilePosition(int x, int y, Vec2i size = {1, 1});
    static Vec2 GetTilePosition(Vec2i grid, Vec2i size = {1, 1}) { return GetTilePosition(grid.x, grid.y, size); }
    static Vec2i ConvertPositionToTile(Vec2 localPos);
    static Vec2i GetRandomGrid();

    // Both round up in single precision, and differ: the first divides by 100 before it multiplies, the second after.
    static int GetValueByPercentage(int referenceValue, int percentage);
    static int GetStatPercentage(int stat, int percentage);

    static int GetFrozenDamage(int damage);
    static int GetCriticalDamage(int damage) { return damage * CRITICAL_DMG_MULTIPLIER; }
    static bool RollPercent(int rate);
    static bool IsDodgeSucceed(int rate) { return RollPercent(rate); }
    static bool IsCriticalHit(int rate) { return RollPercent(rate); }
    static bool IsMonsterActivePowerFailed(int rate) { return RollPercent(rate); }
    static bool CompareIntValue(int value1, int value2, COMPARISON_TYPE type);
    static TILE_TYPE GetRandomTileType();

    // Conversions.
    static TILE_TYPE GetTileTypeByCollectible(COLLECTIBLE_TYPE type);
    static COLLECTIBLE_TYPE GetCollectibleByTileType(TILE_TYPE type);
    static COLLECTIBLE_TYPE GetCollectibleByItemType(SHOP_ITEM_TYPE type);
    static CARD_STAT_TYPE GetStatTypeBySupremeType(SUPREME_SPARK_TYPE type);
    static SUPREME_SPARK_TYPE GetSupremeTypeByStatType(CARD_STAT_TYPE type);

    template <class T>
    static void Shuffle(std::vector<T>& list) {
        Random::Shuffle(list);
    }

    // One entry of a list that is not empty, each with equal chance.
    template <class List>
    static const typename List::value_type& PickRandom(const List& list) {
        return *(list.begin() + Random::Range(0, static_cast<int>(list.size())));
    }

    // Slows the game clock for a moment, timed in real seconds.
    static void BeginSlowMo(float timeScale, float durationToSlowMo, float durationSlowMo, float delay);
};

}  // namespace mv
