/*
 * Builds lists of board cells for range shapes and picks or merges cells from such lists. The
 * range functions set up a Shape with a start, a reach and a flag for the start cell, then call
 * the method that draws the wanted form. Each drawing method hands its candidates to Add, which
 * drops cells off the board, so shapes may run past the edges freely. The finished list is moved
 * out by Cells, which ends the use of that Shape.
 */
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>

#include "foundation/Enum.h"
#include "foundation/GameUtils.h"

namespace mv {
namespace {

// Gathers the cells of a shape, in order, leaving out those off the board.
class Shape {
public:
    Shape(Vec2i start, int reach, bool includeSelf) : m_start(start), m_reach(reach), m_includeSelf(includeSelf) {}

    Shape& Line(RANGE_TYPE type) {
        switch (type) {
            case RANGE_TYPE::HORIZONTAL: return Box({m_reach, 0});
            case RANGE_TYPE::VERTICAL: return Box({0, m_reach});
            case RANGE_TYPE::DIAGONAL_LEFT: return Diagonal(1);
            case RANGE_TYPE::DIAGONAL_RIGHT: return Diagonal(-1);
            default: return *this;
        }
    }

    // The first line has already added the start cell if it was wanted, so the flag is cleared to
    // keep the second from adding it again. The flag stays off for whatever is drawn later.
    Shape& Cross(RANGE_TYPE first, RANGE_TYPE second) {
        Line(first);
        m_includeSelf = false;
        return Line(second);
    }

    // A reach of zero on one axis leaves a single row or column, which is how Line gets its
    // straight forms.
    Shape& Box(Vec2i reach) { return Rectangle(m_start - reach, m_start + reach); }

    Shape& Rectangle(Vec2i from, Vec2i to) {
        // Cells come row by row from the bottom, each row from left to right.
        for (int y = from.y; y <= to.y; ++y) {
            for (int x = from.x; x <= to.x; ++x) Add({x, y});
        }
        return *this;
    }

    Shape& Diamond() {
        for (int dx = -m_reach; dx <= m_reach; ++dx) {
            Add(m_start + Vec2i(dx, 0));
            // Keeps |dx| + |dy| within the reach, so reach 1 gives 5 cells and reach 2 gives 13 on
            // open board. Starting at 1 avoids adding the middle cell of the column twice.
            for (int dy = 1; dy <= m_reach - std::abs(dx); ++dy) {
                Add(m_start + Vec2i(dx, dy));
                Add(m_start + Vec2i(dx, -dy));
            }
        }
        return *this;
    }

    GridList Cells() { return std::move(m_cells); }

private:
    // Only the upper end is bounded by the reach; the lower one runs to the board's edge.
    Shape& Diagonal(int stepX) {
        // Walks from the top row down; with stepX 1 it goes from upper left to lower right, with
        // -1 the other way.
        for (int j = -m_reach; j <= m_start.y; ++j) Add(m_start + Vec2i(j * stepX, -j));
        return *this;
    }

    void Add(Vec2i cell) {
        if (GameUtils::IsTileWithinBoundary(cell) && (m_includeSelf || cell != m_start)) m_cells.push_back(cell);
    }

    Vec2i m_start;
    int m_reach;
    bool m_includeSelf;
    GridList m_cells;
};

}  // namespace

GridList GameUtils::GetGridListByRangeType(int startX, int startY, RANGE_TYPE type, int maxRange, DIRECTION facing,
                                           bool includeSelf) {
    // The farthest columns or rows are 6 steps apart, so 7 takes a straight line or a square to
    // every edge.
    const int reach = maxRange == MAX_RANGE ? BOARD_WIDTH : maxRange;
    const bool facesSideways = facing == DIRECTION::RIGHT || facing == DIRECTION::LEFT;
    Shape shape({startX, startY}, reach, includeSelf);
    switch (type) {
        // The line lies across the facing: vertical for RIGHT or LEFT, horizontal for anything
        // else, TOTAL included.
        case RANGE_TYPE::BESIDE:
            return shape.Line(facesSideways ? RANGE_TYPE::VERTICAL : RANGE_TYPE::HORIZONTAL).Cells();
        case RANGE_TYPE::HORIZONTAL:
        case RANGE_TYPE::VERTICAL:
        case RANGE_TYPE::DIAGONAL_LEFT:
        case RANGE_TYPE::DIAGONAL_RIGHT: return shape.Line(type).Cells();
        case RANGE_TYPE::CROSS: return shape.Cross(RANGE_TYPE::HORIZONTAL, RANGE_TYPE::VERTICAL).Cells();
        case RANGE_TYPE::X_CROSS: return shape.Cross(RANGE_TYPE::DIAGONAL_LEFT, RANGE_TYPE::DIAGONAL_RIGHT).Cells();
        case RANGE_TYPE::SPECIAL_SQUARE: return shape.Diamond().Cells();
        case RANGE_TYPE::SQUARE: return shape.Box({reach, reach}).Cells();
        case RANGE_TYPE::ALL: return shape.Rectangle({0, 0}, {BOARD_WIDTH - 1, BOARD_HEIGHT - 1}).Cells();
        default: spdlog::warn("{} isn't implemented in GameUtils GetGridList", EnumName(type)); return {};
    }
}

GridList GameUtils::GetGridListByRangeType(int startX, int startY, RANGE_TYPE type, int maxRange, bool includeSelf) {
    return GetGridListByRangeType(startX, startY, type, maxRange, DIRECTION::TOTAL, includeSelf);
}

// Uses maxRange as it stands, so MAX_RANGE has no special meaning here. A type that is not one of
// the four lines gives an empty list.
GridList GameUtils::GetGridListByBasicRangeType(int startX, int startY, RANGE_TYPE type, int maxRange,
                                                bool includeSelf) {
    return Shape({startX, startY}, maxRange, includeSelf).Line(type).Cells();
}

GridList GameUtils::CombineTwoGridLists(const GridList& first, const GridList& second) {
    GridList combined = first;
    // Keeps the order of both lists and compares only with `first`, so repeats within `second`
    // remain.
    std::ranges::copy_if(second, std::back_inserter(combined),
                         [&](Vec2i grid) { return !IsGridInGridList(grid, first); });
    return combined;
}

bool GameUtils::IsGridInGridList(Vec2i grid, const GridList& list) {
    return std::ranges::find(list, grid) != list.end();
}

Vec2i GameUtils::GetGridByDistance(DISTANCE_TYPE type, Vec2i grid, const GridList& others) {
    if (others.empty() || type == DISTANCE_TYPE::NONE) {
        spdlog::warn("Couldn't get any distance grid!");
        return grid;
    }
    // Squares sort like the distances themselves, so no root is needed: from (0, 0), (1, 2) scores
    // 5 and (2, 2) scores 8.
    const auto squaredDistance = [grid](Vec2i other) {
        const Vec2i offset = other - grid;
        return offset.x * offset.x + offset.y * offset.y;
    };
    // Among equal distances the earliest entry wins, so the order of `others` matters. If `grid`
    // is in the list itself, NEAREST returns it.
    return type == DISTANCE_TYPE::NEAREST ? std::ranges::min(others, {}, squaredDistance)
                                          : std::ranges::max(others, {}, squaredDistance);
}

}  // namespace mv
