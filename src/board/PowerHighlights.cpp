/*
 * Shows the aim of a power in two ways: pooled mark sprites laid over cells, and endless tweens
 * run on the tiles themselves. Show chooses by the target's type and by whether this is the first
 * aim, then turns on one of two backdrops. It clears nothing from an earlier aim, so HideMarks has
 * to run in between. ReleaseTiles undoes the tweens, which HideMarks leaves running.
 */
#include "board/PowerHighlights.h"

#include <algorithm>

#include "board/BoardManager.h"
#include "board/tiles/Tile.h"
#include "data/powers/Power.h"

namespace mv {
namespace {

constexpr float TILE_PULSE_DURATION = 0.4f;
constexpr float MARK_PULSE_DURATION = 0.2f;
// Over the piece it marks and over the heads that reach into its cell, yet under a robot's bar and numbers, which the
// player still reads while aiming.
constexpr int TARGET_MARK_ABOVE_ROW = 14;

Tween Forever(const Tween& tween) { return tween.SetEase(Ease::Linear).SetLoops(FOREVER, Loop::Yoyo); }

// The cells of a larger piece become its anchor, once.
GridList GetFilteredGridList(const BoardManager& board, const GridList& cells) {
    // A two-by-two piece met under four cells gives one entry, so it gets one mark or tween
    // instead of four stacked ones. An empty cell stands for itself.
    GridList filtered;
    for (const Vec2i& cell : cells) {
        const Tile* tile = board.TileAt(cell);
        const Vec2i anchor = tile != nullptr ? tile->Grid() : cell;
        if (!GameUtils::IsGridInGridList(anchor, filtered)) filtered.push_back(anchor);
    }
    return filtered;
}

void Cover(Sprite& mark, const std::string& frame, const Tile* tile, Vec2i cell) {
    const Vec2i size = tile != nullptr ? tile->m_size : Vec2i(1, 1);
    mark.SetSprite(size.x > 1 ? frame + "_big" : frame);
    mark.SetPosition(GameUtils::GetTilePosition(cell, size));
}

}  // namespace

MV_NODE_TYPE(PowerHighlights);

void PowerHighlights::OnCreate() {
    m_wallHighlight = &Child("WallHighlight");
    m_boardHighlight = &Child("BoardHighlight");
}

void PowerHighlights::Show(const BoardManager& board, const PowerTarget& target, bool animated) {
    const bool isRandom = target.m_type == POWER_SELECTION_TYPE::SINGLE_WITH_RANDOM;
    // On later aims these two types match none of the branches and get just the backdrop, as their
    // tiles are still pulsing from the first.
    if (animated && (isRandom || target.m_type == POWER_SELECTION_TYPE::ENTIRE_WITH_SPECIFIC)) {
        for (const Vec2i& cell : GetFilteredGridList(board, target.m_gridList)) {
            Tile* tile = board.TileAt(cell);
            if (tile == nullptr) continue;
            m_targetedTiles.push_back({tile, Forever(isRandom ? Tweens::Fade(*tile, 0.65f, TILE_PULSE_DURATION)
                                                              : Tweens::Scale(*tile, 1.2f, TILE_PULSE_DURATION))});
        }
    } else if (target.m_type == POWER_SELECTION_TYPE::SINGLE_SPECIFIC_TARGET) {
        // The two types below mirror each other: what one marks as targets, the other marks as
        // area.
        MarkTargets(board, target.m_allGrids);
        MarkArea(board, target.m_gridList);
    } else if (target.m_type == POWER_SELECTION_TYPE::SINGLE_AREA_SPECIFIC) {
        MarkArea(board, target.m_allGrids);
        MarkTargets(board, target.m_gridList);
    }
    (target.m_type == POWER_SELECTION_TYPE::WALL_ONLY ? m_wallHighlight : m_boardHighlight)->SetActive(true);
}

Sprite& PowerHighlights::TakeMark(std::vector<Sprite*>& pool) {
    // Being hidden is what makes a mark free, so the pool grows to the largest number shown at
    // once and no further.
    const auto hidden = std::ranges::find(pool, false, &Sprite::IsActive);
    Sprite& mark = hidden != pool.end() ? **hidden : *pool.emplace_back(&Add<Sprite>());
    mark.SetActive(true);
    return mark;
}

void PowerHighlights::MarkArea(const BoardManager& board, const GridList& cells) {
    for (const Vec2i& cell : GetFilteredGridList(board, cells)) {
        Cover(TakeMark(m_tileHighlights), "HL_pwr_ready", board.TileAt(cell), cell);
    }
}

void PowerHighlights::MarkTargets(const BoardManager& board, const GridList& cells) {
    for (const Vec2i& cell : GetFilteredGridList(board, cells)) {
        Sprite& mark = TakeMark(m_targetHighlights);
        Cover(mark, "HL_pwr_target", board.TileAt(cell), cell);
        mark.SetOrder(BoardManager::GetSortingOrder(cell.y) + TARGET_MARK_ABOVE_ROW);
        // A reused mark may have been stopped in mid-pulse, at 0.9 for example, and the new pulse
        // must start from full size.
        mark.SetScale(1);
        Forever(Tweens::Scale(mark, 0.8f, MARK_PULSE_DURATION));
    }
}

void PowerHighlights::HideMarks() {
    m_wallHighlight->SetActive(false);
    m_boardHighlight->SetActive(false);
    for (Sprite* mark : m_tileHighlights) mark->SetActive(false);
    for (Sprite* mark : m_targetHighlights) {
        // The pulse has no end of its own; left running, it would fight the one started at the
        // mark's next use.
        Tweens::Kill(*mark);
        mark->SetActive(false);
    }
}

void PowerHighlights::ReleaseTiles() {
    // The list is emptied first, so a second call does nothing. Each tween is killed before the
    // reset, or it would write over it.
    for (const TargetedTile& targeted : std::exchange(m_targetedTiles, {})) {
        targeted.tween.Kill();
        targeted.tile->SetScale(1);
        targeted.tile->SetAlpha(1);
    }
}

}  // namespace mv
