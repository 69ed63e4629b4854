/*
 * Does the arithmetic of a 7 by 7 board and converts between the enumerations that describe its
 * contents. Directions are numbers that run clockwise from UP, so turning is addition modulo their
 * count, done in Turned. COLLECTIBLE_TILES is read both ways, by index and by search, so its order
 * decides both conversions. A conversion without a match gives a fallback value instead of
 * failing. BeginSlowMo differs from the rest: it schedules two changes of the game clock's scale.
 */
#include "foundation/GameUtils.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "foundation/Enum.h"

namespace mv {
namespace {

constexpr int DIRECTION_COUNT = ToInt(DIRECTION::TOTAL);

// In the order of COLLECTIBLE_TYPE.
constexpr std::array COLLECTIBLE_TILES{TILE_TYPE::POTION,      TILE_TYPE::CRYSTAL,    TILE_TYPE::WEAPON,
                                       TILE_TYPE::SMALL_SPARK, TILE_TYPE::BIG_SPARK,  TILE_TYPE::SUPREME_SPARK,
                                       TILE_TYPE::COLLECTION,  TILE_TYPE::SMALL_GOLD, TILE_TYPE::MEDIUM_GOLD,
                                       TILE_TYPE::BIG_GOLD};

// The remainder wraps past the last direction: LEFT turned once is UP. TOTAL would wrap to a real
// direction too, which is why GetMoveFromDirectionWithFacing tests its arguments first.
DIRECTION Turned(DIRECTION dir, int quarterTurnsClockwise) {
    return static_cast<DIRECTION>((ToInt(dir) + quarterTurnsClockwise) % DIRECTION_COUNT);
}

template <class E>
void WarnNotCollectible(E type) {
    spdlog::warn("{} is not a Collectible type", EnumName(type));
}

// Runs in real time because a tween timed by the game clock would itself slow down as the scale
// falls. CLOCK is static, so the object given to the tween outlives this call.
Tween TweenTimeScale(float to, float duration) {
    struct Clock : Tracked {};
    static const Clock CLOCK;
    return Tweens::Value(CLOCK, Time::Scale, to, duration, Time::SetScale).SetRealTime();
}

}  // namespace

bool GameUtils::IsTileWithinBoundary(int x, int y, Vec2i size) {
    // A footprint without cells counts as inside wherever it is. For others two opposite corners
    // are enough, as board and footprint are rectangles: width 2 fits at x 5 but not at x 6.
    if (size.x <= 0 || size.y <= 0) return true;
    return IsTileWithinBoundary(x, y) && IsTileWithinBoundary(x + size.x - 1, y + size.y - 1);
}

// `grid` is the lower left cell of the footprint, so only UP and RIGHT add the size: height 2 at y
// 5 touches the top.
bool GameUtils::IsTileAtBorder(Vec2i grid, DIRECTION dir, Vec2i size) {
    switch (dir) {
        case DIRECTION::UP: return grid.y + size.y == BOARD_HEIGHT;
        case DIRECTION::RIGHT: return grid.x + size.x == BOARD_WIDTH;
        case DIRECTION::DOWN: return grid.y == 0;
        case DIRECTION::LEFT: return grid.x == 0;
        default: return false;
    }
}

bool GameUtils::IsTileCollectible(TILE_TYPE type) { return std::ranges::count(COLLECTIBLE_TILES, type) > 0; }

// Compares enumerator numbers, so a TILE_TYPE placed between these two becomes loot.
bool GameUtils::IsLootItem(TILE_TYPE type) { return type >= TILE_TYPE::SMALL_SPARK && type <= TILE_TYPE::BIG_GOLD; }

Vec2i GameUtils::GetMoveFromDirection(DIRECTION dir) {
    switch (dir) {
        case DIRECTION::UP: return {0, 1};
        case DIRECTION::RIGHT: return {1, 0};
        case DIRECTION::DOWN: return {0, -1};
        case DIRECTION::LEFT: return {-1, 0};
        default: return {0, 0};
    }
}

Vec2i GameUtils::GetMoveFromDirectionWithFacing(DIRECTION dir, DIRECTION facing) {
    if (!IsRealValue(dir) || !IsRealValue(facing)) return {0, 0};
    // The facing is added as quarter turns: LEFT while facing RIGHT is UP, {0, 1}.
    return GetMoveFromDirection(Turned(dir, ToInt(facing)));
}

int GameUtils::GetMaxTileLength(Vec2i fromGrid, DIRECTION dir, DIRECTION facing) {
    const Vec2i step = GetMoveFromDirectionWithFacing(dir, facing);
    // With a zero step the loop below would never leave the board.
    if (step == Vec2i(0, 0)) return 0;
    int length = 0;
    for (Vec2i cell = fromGrid + step; IsTileWithinBoundary(cell); cell += step) ++length;
    return length;
}

// The horizontal part wins when both are set, so (1, -3) is RIGHT.
DIRECTION GameUtils::GetMoveDirection(int moveX, int moveY) {
    if (moveX != 0) return moveX > 0 ? DIRECTION::RIGHT : DIRECTION::LEFT;
    if (moveY != 0) return moveY > 0 ? DIRECTION::UP : DIRECTION::DOWN;
    return DIRECTION::TOTAL;
}

DIRECTION GameUtils::RotateDirectionCW(DIRECTION dir) { return Turned(dir, 1); }

// Three turns clockwise equal one back and keep the sum from going negative, which % would not
// wrap.
DIRECTION GameUtils::RotateDirectionCCW(DIRECTION dir) { return Turned(dir, 3); }

DIRECTION GameUtils::GetOppositeDirection(DIRECTION dir) { return IsRealValue(dir) ? Turned(dir, 2) : DIRECTION::UP; }

DIRECTION GameUtils::GetRandomDirection() { return static_cast<DIRECTION>(Random::Range(0, DIRECTION_COUNT)); }

float GameUtils::GetEulerAngleByDirection(DIRECTION dir) {
    switch (dir) {
        case DIRECTION::RIGHT: return -90.F;
        case DIRECTION::DOWN: return 180.F;
        case DIRECTION::LEFT: return 90.F;
        default: return 0.F;
    }
}

// Expects degrees from -180 to 180, counter-clockwise from the right. A boundary belongs to the
// range above it: 45 is UP, -45 is RIGHT.
DIRECTION GameUtils::GetTouchDirectionFromAngle(float angle) {
    if (angle >= 135.F || angle < -135.F) return DIRECTION::LEFT;
    if (angle >= 45.F) return DIRECTION::UP;
    if (angle >= -45.F) return DIRECTION::RIGHT;
    if (angle >= -135.F) return DIRECTION::DOWN;
    return DIRECTION::TOTAL;  // not a number
}

Vec2 GameUtils::GetTilePosition(float x, float y) { return Vec2(x, y) * static_cast<float>(TILE_SIZE); }

Vec2 GameUtils::GetTilePosition(int x, int y, Vec2i size) {
    // Each further cell moves the centre by half a tile: x 2 with width 2 gives 2 * 82 + 41 = 205.
    return Vec2(Vec2i(x, y) * TILE_SIZE + (size - 1) * (TILE_SIZE / 2));
}

Vec2i GameUtils::ConvertPositionToTile(Vec2 localPos) {
    const Vec2 cells = localPos / static_cast<float>(TILE_SIZE);
    return {RoundToInt(cells.x), RoundToInt(cells.y)};
}

Vec2i GameUtils::GetRandomGrid() {
    const int x = Random::Range(0, BOARD_WIDTH);
    return {x, Random::Range(0, BOARD_HEIGHT)};
}

int GameUtils::GetValueByPercentage(int referenceValue, int percentage) {
    return CeilToInt(static_cast<float>(percentage) / 100.F * static_cast<float>(referenceValue));
}

int GameUtils::GetStatPercentage(int stat, int percentage) {
    // Multiplies in 64 bits because the product of two large ints could overflow. 15 at 50 percent
    // is 7.5 and gives 8.
    return CeilToInt(static_cast<float>(static_cast<std::int64_t>(stat) * percentage) / 100.F);
}

int GameUtils::GetFrozenDamage(int damage) {
    return damage + CeilToInt(static_cast<float>(damage) * FROZEN_DMG_MULTIPLIER);
}

// Draws 0 to 99, so a rate of 0 never succeeds and 100 always does.
bool GameUtils::RollPercent(int rate) { return Random::Range(0, 100) < rate; }

bool GameUtils::CompareIntValue(int value1, int value2, COMPARISON_TYPE type) {
    switch (type) {
        case COMPARISON_TYPE::EQUAL_TO: return value1 == value2;
        case COMPARISON_TYPE::NOT_EQUAL_TO: return value1 != value2;
        case COMPARISON_TYPE::BIGGER_THAN: return value1 > value2;
        case COMPARISON_TYPE::BIGGER_OR_EQUAL_THAN: return value1 >= value2;
        case COMPARISON_TYPE::SMALLER_THAN: return value1 < value2;
        case COMPARISON_TYPE::SMALLER_OR_EQUAL_THAN: return value1 <= value2;
    }
    spdlog::warn("Comparison {} not found!", EnumName(type));
    return false;
}

TILE_TYPE GameUtils::GetRandomTileType() {
    static constexpr std::array TYPES{TILE_TYPE::CRYSTAL, TILE_TYPE::DIRECTION, TILE_TYPE::POTION, TILE_TYPE::WEAPON};
    return PickRandom(TYPES);
}

TILE_TYPE GameUtils::GetTileTypeByCollectible(COLLECTIBLE_TYPE type) {
    // A negative number turns into a huge index and fails the same bound.
    if (ToIndex(type) < COLLECTIBLE_TILES.size()) return COLLECTIBLE_TILES[ToIndex(type)];
    WarnNotCollectible(type);
    return TILE_TYPE::TILE;
}

COLLECTIBLE_TYPE GameUtils::GetCollectibleByTileType(TILE_TYPE type) {
    const auto* const found = std::ranges::find(COLLECTIBLE_TILES, type);
    if (found != COLLECTIBLE_TILES.end()) return static_cast<COLLECTIBLE_TYPE>(found - COLLECTIBLE_TILES.begin());
    WarnNotCollectible(type);
    return COLLECTIBLE_TYPE::BIG_SPARK;
}

COLLECTIBLE_TYPE GameUtils::GetCollectibleByItemType(SHOP_ITEM_TYPE type) {
    if (type == SHOP_ITEM_TYPE::SUPREME_SPARK) return COLLECTIBLE_TYPE::SUPREME_SPARK;
    if (type == SHOP_ITEM_TYPE::SMALL_SPARK) return COLLECTIBLE_TYPE::SMALL_SPARK;
    if (type != SHOP_ITEM_TYPE::BIG_SPARK) WarnNotCollectible(type);
    return COLLECTIBLE_TYPE::BIG_SPARK;
}

// Casts instead of looking up, so both enumerations must number matching stats alike;
// GetSupremeTypeByStatType relies on this too.
CARD_STAT_TYPE GameUtils::GetStatTypeBySupremeType(SUPREME_SPARK_TYPE type) {
    if (IsRealValue(type)) return static_cast<CARD_STAT_TYPE>(type);
    spdlog::warn("{} supreme not found!", EnumName(type));
    return CARD_STAT_TYPE::TOTAL;
}

SUPREME_SPARK_TYPE GameUtils::GetSupremeTypeByStatType(CARD_STAT_TYPE type) {
    const auto supreme = static_cast<SUPREME_SPARK_TYPE>(type);
    return IsRealValue(supreme) ? supreme : SUPREME_SPARK_TYPE::TOTAL;
}

void GameUtils::BeginSlowMo(float timeScale, float durationToSlowMo, float durationSlowMo, float delay) {
    TweenTimeScale(timeScale, durationToSlowMo).SetDelay(delay).SetEase(Ease::OutQuad);
    // Waits until the first tween and the slow stretch are over. With delay 0.5, 0.2 to slow down
    // and 1 at the slow pace, recovery starts at 1.7 and ends at 1.9, at scale 1 whatever the
    // scale was before.
    TweenTimeScale(1.F, durationToSlowMo).SetDelay(durationToSlowMo + durationSlowMo + delay).SetEase(Ease::InQuad);
}

}  // namespace mv
