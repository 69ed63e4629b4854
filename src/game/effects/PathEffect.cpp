/*
 * Traces the straight stretches that the alien would slide along from its own cell and lays a
 * tiled strip over each, taken from a small pool made once. InitPathEffect must run first, as the
 * tracing reads the board through the pointer it stores. A strip's active flag is the pool's only
 * bookkeeping: inactive means free. Showing a path drops the earlier one and lets Update scroll
 * the strips until HidePathEffect.
 */
#include "game/effects/PathEffect.h"

#include <spdlog/spdlog.h>

#include <set>

#include "board/BoardManager.h"
#include "board/tiles/SpecialTiles.h"
#include "engine/core/Time.h"
#include "foundation/GameUtils.h"
#include "units/alien/Alien.h"

namespace mv {

MV_NODE_TYPE(PathEffect);

namespace {

constexpr int STRIP_COUNT = 5;
constexpr float SCROLL_DURATION = 0.4f;
constexpr auto CELL = static_cast<float>(GameUtils::TILE_SIZE);

}  // namespace

void PathEffect::InitPathEffect(BoardManager& manager) {
    m_boardManager = &manager;
    // Filling up to the count, not adding a fixed number, makes a second call add no strips.
    while (m_sprites.size() < STRIP_COUNT) {
        Sprite& strip = Add<Sprite>("eft_path");
        strip.SetName("Stretch");
        strip.SetTiled(true);
        strip.SetActive(false);
        m_sprites.push_back(&strip);
    }
}

void PathEffect::ShowPathEffects(DIRECTION startDir, bool blockedByRobot) {
    ResetPathEffect();
    std::set<const Tile*> usedArrows;
    Vec2i corner = m_boardManager->m_alien->Grid();
    for (DIRECTION dir = startDir; dir != DIRECTION::TOTAL;) {
        const Vec2i step = GameUtils::GetMoveFromDirection(dir);
        DIRECTION nextDir = DIRECTION::TOTAL;
        int cellCount = 0;
        Vec2i cell = corner + step;
        // An arrow three cells ahead gives cellCount 2, as its own cell is not counted; one right
        // beside the corner gives 0 and no strip. An arrow used before is passed over like a plain
        // cell, so a loop of arrows still ends.
        for (; GameUtils::IsTileWithinBoundary(cell); cell += step, ++cellCount) {
            const Tile* tile = m_boardManager->GetTile(cell);
            if (blockedByRobot && tile != nullptr && tile->m_type == TILE_TYPE::MONSTER) break;
            const auto* arrow = dynamic_cast<const TileDirection*>(tile);
            if (arrow != nullptr && usedArrows.insert(arrow).second) {
                nextDir = arrow->Direction();
                break;
            }
        }
        if (cellCount > 0) LayStrip(corner + step, cellCount, dir);
        if (Tile* stop = GameUtils::IsTileWithinBoundary(cell) ? m_boardManager->GetTile(cell) : nullptr) {
            m_stops.emplace_back(stop);
        }
        corner = cell;
        dir = nextDir;
    }
    // The scroll restarts only if nothing was shown, so changing direction does not make it jump.
    if (!std::exchange(m_animating, true)) m_time = 0;
}

void PathEffect::LayStrip(Vec2i firstCell, int cellCount, DIRECTION dir) {
    const auto free = std::ranges::find(m_sprites, false, &Sprite::IsActive);
    // A sixth stretch is not drawn, but the caller still follows the path and records its stops.
    if (free == m_sprites.end()) {
        spdlog::warn("No more available TileSprite");
        return;
    }
    const Vec2 centre = GameUtils::GetTilePosition(firstCell);
    const Vec2 step = GameUtils::GetMoveFromDirection(dir);
    Sprite& strip = **free;
    strip.SetActive(true);
    // The strip is anchored half a cell before the first cell's centre, so its height covers whole
    // cells.
    strip.SetWorldPosition(m_boardManager->m_tileRoot->ToWorld(centre - step * CELL / 2.f));
    strip.SetHeight(static_cast<float>(cellCount) * CELL);
    strip.SetRotation(GameUtils::GetEulerAngleByDirection(dir));
}

void PathEffect::HidePathEffect() {
    m_animating = false;
    ResetPathEffect();
}

std::vector<Node*> PathEffect::Parts() const {
    if (!m_animating) return {};
    std::vector<Node*> parts{m_boardManager->m_alien};
    for (Sprite* strip : m_sprites) {
        if (strip->IsActive()) parts.push_back(strip);
    }
    for (const Handle<Node>& stop : m_stops) {
        if (Node* tile = stop.Get()) parts.push_back(tile);
    }
    return parts;
}

void PathEffect::ResetPathEffect() {
    for (Sprite* strip : m_sprites) strip->SetActive(false);
    m_stops.clear();
}

void PathEffect::Update() {
    if (!m_animating) return;
    // The phase stays below 1; a frame of 0.1 s adds 0.25.
    m_time = std::fmod(m_time + Time::Delta() / SCROLL_DURATION, 1.f);
    for (Sprite* strip : m_sprites) strip->SetTileOffset({0, -m_time});
}

}  // namespace mv
