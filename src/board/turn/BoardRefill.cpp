// Closes the gaps: pieces fall in the fill direction and new tiles enter behind them. The alien stays where it is, so a
// second pass in the opposite direction fills the other half of its line.
#include <algorithm>

#include "board/BoardFeedback.h"
#include "board/BoardManager.h"
#include "foundation/Enum.h"
#include "game/level/LevelManager.h"
#include "units/alien/Alien.h"

namespace mv {
namespace {

float GlideTime(int cells) { return static_cast<float>(cells) * TILE_MOVE_DURATION; }

// The cell of that row or column that touches the edge on that side.
Vec2i EndOfLine(DIRECTION side, int line) { return WallSlot{side, line}.GetGrid(1); }

}  // namespace

void BoardManager::RefillAllTiles(float delay) {
    if (m_isRefilling || m_boardState == BOARD_STATE::GAME_END) return;
    m_fill = {0, 1};
    m_isRefilling = true;
    SetBoardStateAfter(BOARD_STATE::TILE_FILLING, delay);
}

void BoardManager::SetDropTileType(TILE_TYPE type) {
    m_dropTileType = type;
    m_dropfillHighlight->SetActive(type != TILE_TYPE::ALL_TILES);
}

void BoardManager::EnterTileFilling() {
    m_time = 0;
    m_isRefilling = false;
    m_refillTileStates = {};
    const float firstPass = RefillTiles();
    m_fill = -m_fill;
    const float longest = std::max(firstPass, RefillTiles());
    m_tileFillingDelay = longest + TILE_MOVE_DURATION;
    if (longest <= 0) return;
    BoardRefillCallback.Raise(m_refillTileStates);
    PlaySound(Audio::TILE_FILLING);
}

void BoardManager::UpdateTileFilling() {
    if (AdvancePhaseTimer(m_tileFillingDelay)) {
        m_time = 0;
        m_alien->SetTrailVisible(false);
        if (m_isPlayerMoved) {
            SetBoardState(BOARD_STATE::MONSTER_ATTACK);
        } else {
            SetBoardState(BOARD_STATE::PLAYER, false);
        }
        SetDropTileType(TILE_TYPE::ALL_TILES);
    }
    UpdateTilesSortingOrder();
}

// One pass; answers the seconds that its longest line takes.
float BoardManager::RefillTiles() {
    const DIRECTION dir = GameUtils::GetMoveDirection(m_fill);
    if (dir == DIRECTION::TOTAL) return 0;
    const Vec2i fill = GameUtils::GetMoveFromDirection(dir);
    const int alienLine = WallSlot::Facing(m_alien->Grid(), dir).index;

    for (int line = 0; line < GameUtils::BOARD_WIDTH; ++line) {
        RearrangeTiles(line == alienLine ? m_alien->Grid() - fill : EndOfLine(dir, line), fill);
    }
    int longest = 0;
    for (int line = 0; line < GameUtils::BOARD_WIDTH; ++line) {
        longest = std::max(longest, FillTiles(EndOfLine(GameUtils::GetOppositeDirection(dir), line), fill));
    }
    return GlideTime(longest);
}

// Walks against the fill direction, so that each piece sees the cells freed beyond it.
void BoardManager::RearrangeTiles(Vec2i start, Vec2i fill) {
    for (Vec2i cell = start; GameUtils::IsTileWithinBoundary(cell); cell -= fill) {
        Tile* tile = TileAt(cell);
        if (tile == nullptr || !tile->IsOnSameGrid(cell)) continue;
        const int steps = GetMoveStep(*tile, fill);
        if (steps == 0) continue;
        PlaceTile(*tile, cell + fill * steps);
        tile->GlideToGrid(GlideTime(steps));
    }
}

int BoardManager::GetMoveStep(const Tile& tile, Vec2i fill) const {
    int steps = 0;
    while (IsTileFallsOnEmptyTile(tile, tile.Grid() + fill * (steps + 1))) ++steps;
    return steps;
}

// Answers the number of new tiles.
int BoardManager::FillTiles(Vec2i entry, Vec2i fill) {
    std::vector<Tile*> entering;
    for (Vec2i cell = entry; GameUtils::IsTileWithinBoundary(cell) && TileAt(cell) == nullptr; cell += fill) {
        const bool isForced = m_dropTileType != TILE_TYPE::ALL_TILES;
        Tile& tile =
            GetTileFromTileManager(isForced ? DropTile{m_dropTileType} : m_levelManager->GetDropTileFromDropset());
        PlaceTile(tile, cell);
        m_refillTileStates.at(ToIndex(tile.m_type)) = true;
        entering.push_back(&tile);
    }

    const int count = static_cast<int>(entering.size());
    for (int depth = 0; depth < count; ++depth) {
        Tile& tile = *entering[depth];
        tile.SetPosition(GameUtils::GetTilePosition(tile.Grid() - fill * count));
        tile.GlideToGrid(GlideTime(count));
        // Each shows only as it nears the edge, instead of queueing over the HUD.
        tile.SetOpacity(0);
        const float nearsEdgeAt = 1 - std::sqrt(static_cast<float>(depth + 1) / static_cast<float>(count));
        Tweens::FadeTree(tile, 1, TILE_MOVE_DURATION).SetDelay(nearsEdgeAt * GlideTime(count));
    }
    return count;
}

}  // namespace mv
