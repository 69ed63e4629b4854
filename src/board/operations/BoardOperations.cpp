// What powers and blasts do to tiles: replacing, moving, shuffling, cracking and breaking them.
#include <algorithm>

#include "board/BoardFeedback.h"
#include "board/BoardManager.h"
#include "board/tiles/CollectibleTiles.h"
#include "board/tiles/SpecialTiles.h"
#include "game/level/LevelManager.h"
#include "units/alien/Alien.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"

namespace mv {
namespace {

constexpr int SHUFFLE_ATTEMPTS = 20;
constexpr float CRYSTAL_FLASH_PEAK = 0.15f;
constexpr float CHAIN_DELAY = 0.2f;
// Stones that leave dynamite behind could keep a chain going for ever.
constexpr int MAX_CHAIN_LENGTH = 2 * GameUtils::BOARD_WIDTH * GameUtils::BOARD_HEIGHT;

}  // namespace

bool BoardManager::IsReplaceable(Vec2i grid) const {
    const Tile* tile = TileAt(grid);
    // An empty cell within the board can be replaced; a unit cannot, even a destroyable one.
    return GameUtils::IsTileWithinBoundary(grid) && (tile == nullptr || (!tile->IsUnit() && tile->IsDestroyable()));
}

Tile* BoardManager::ModifyTile(Vec2i grid, TILE_TYPE type, int tag) {
    return IsReplaceable(grid) ? &SpawnNewTile(grid, type, tag) : nullptr;
}

Routine BoardManager::ModifyTileCoroutine(Vec2i grid, TILE_TYPE type, int tag, float duration, bool isMorphing) {
    const Vec2 position = GameUtils::GetTilePosition(grid);
    if (isMorphing) {
        Effects().ShowMorphEffect(position, duration);
        co_await WaitSeconds(duration);
    } else {
        // The tile changes at the flash's peak.
        Effects().FadeInOutSprite(PlacedAt(Effects().GetTileTransformFlash(), position), duration / 2, true);
        co_await WaitSeconds(duration / 2);
    }
    // Whether the cell can be replaced is decided here, after the wait. If a unit has stepped in
    // meanwhile, the effect has played but the cell stays as it is.
    ModifyTile(grid, type, tag);
}

TileLava* BoardManager::SpawnLavaTile(Vec2i grid, int damagePercent) {
    auto* lava = static_cast<TileLava*>(ModifyTile(grid, TILE_TYPE::LAVA, -1));
    // Null means that the cell could not be replaced and nothing was changed.
    if (lava == nullptr) return nullptr;
    lava->SetLavaDamagePercent(damagePercent);
    PlaySound(Audio::TILE_FIRE);
    return lava;
}

TileTower* BoardManager::SpawnRobotTower(Vec2i grid, int dmg) {
    auto* tower = static_cast<TileTower*>(ModifyTile(grid, TILE_TYPE::TOWER, -1));
    if (tower == nullptr) return nullptr;
    tower->SetTowerProperties(dmg);
    tower->SetIsActivated(true);
    PlaySound(Audio::TILE_FIRE);
    return tower;
}

// The piece stays where it is when the target holds something that cannot be replaced.
void BoardManager::MoveToTargetTile(Tile& tile, Vec2i target, bool animated) {
    // The piece's own cells count as open, so a two-by-two piece can move by one cell although its
    // old and new places overlap.
    const auto isOpen = [&](Vec2i cell) { return TileAt(cell) == &tile || IsReplaceable(cell); };
    if (!std::ranges::all_of(Footprint(target, tile.m_size), isOpen)) target = tile.Grid();

    // This is measured before PlaceTile gives the piece its new cell. From (1, 4) to (4, 4) it is
    // (3, 0), so the glide lasts three times TILE_MOVE_DURATION. A refused move gives zero.
    const Vec2i distance = glm::abs(target - tile.Grid());
    DestroyTilesUnder(tile, target);
    PlaceTile(tile, target, !animated);
    UpdateTileSortingOrder(tile);
    if (!animated) return;
    const int cells = distance.x == 0 ? distance.y : distance.x;
    tile.GlideToGrid(static_cast<float>(cells) * TILE_MOVE_DURATION).OnComplete([&tile] {
        tile.SetSpriteFacing(DIRECTION::TOTAL);
    });
}

void BoardManager::SwapTile(Vec2i from, Vec2i to) {
    Tile* first = TileAt(from);
    Tile* second = TileAt(to);
    if (first == nullptr || second == nullptr || first->SizeX() > 1 || second->SizeX() > 1) return;
    // Both pieces were looked up beforehand, because this placement changes what the cell `to`
    // holds.
    PlaceTile(*first, to, true);
    PlaceTile(*second, from, true);
    UpdateTilesSortingOrder();
}

void BoardManager::ShuffleBoard(bool includeAlien, float duration) {
    std::vector<Tile*> singles;
    std::vector<Tile*> large;
    for (Tile* tile : AllTiles()) {
        // An alien left out of the shuffle keeps its cell, and the other pieces are placed around
        // it.
        if (tile == m_alien && !includeAlien) continue;
        (tile->SizeX() > 1 ? large : singles).push_back(tile);
        RemoveTile(*tile);
    }
    // Large pieces go first, while the board is still open; singles fit into whatever is left.
    ScatterLargeTiles(large);

    // The cells left over stay empty, as many as before.
    GridList free = CellsWhere([this](Vec2i cell) { return TileAt(cell) == nullptr; });
    GameUtils::Shuffle(free);
    // The free cells cannot run short, as the lifted pieces gave up at least as many as they need.
    // With 27 singles and 30 free cells, three stay empty.
    for (std::size_t i = 0; i < singles.size(); ++i) PlaceTile(*singles[i], free[i]);

    for (Tile* tile : AllTiles()) tile->GlideToGrid(duration);
    UpdateTilesSortingOrder();
}

// Early places can leave no room for a later piece. Then it starts again, and in the end all keep their old places.
void BoardManager::ScatterLargeTiles(const std::vector<Tile*>& tiles) {
    GridList oldPlaces;
    // The old places are noted before the first attempt overwrites them. The pieces are already
    // off the board, so this relies on RemoveTile leaving Grid as it was.
    std::ranges::transform(tiles, std::back_inserter(oldPlaces), &Tile::Grid);
    const auto placeAtRandom = [this](Tile* tile) {
        const auto grid = RandomCellWhere([&](Vec2i cell) { return IsTileFallsOnEmptyTile(*tile, cell); });
        if (grid) PlaceTile(*tile, *grid);
        return grid.has_value();
    };
    for (int attempt = 0; attempt < SHUFFLE_ATTEMPTS; ++attempt) {
        // The first piece without room ends the attempt, and the next line then lifts all of them,
        // including those not placed this time. With no large pieces this returns at once.
        if (std::ranges::all_of(tiles, placeAtRandom)) return;
        for (const Tile* tile : tiles) RemoveTile(*tile);
    }
    for (std::size_t i = 0; i < tiles.size(); ++i) PlaceTile(*tiles[i], oldPlaces[i]);
}

Routine BoardManager::SetCrystalsDisabledCoroutine(bool disabled) {
    // Stores the new state and compares the old one in one step, so asking for the same state
    // again flashes nothing.
    if (std::exchange(m_disableCrytals, disabled) == disabled) co_return;
    for (Tile* crystal : GetTilesByType(TILE_TYPE::CRYSTAL)) {
        Effects().FlashSprite(PlacedAt(Effects().GetTileTransformFlash(), crystal->Position()));
        // The state changes at once, while the picture waits for the flash to hide the switch.
        static_cast<TileCrystal*>(crystal)->SetDisabledOnly(disabled);
    }
    co_await WaitSeconds(CRYSTAL_FLASH_PEAK);
    // The crystals are looked up again, since some may have gone or appeared during the wait.
    for (Tile* crystal : GetTilesByType(TILE_TYPE::CRYSTAL)) crystal->UpdateSprite();
}

void BoardManager::DestroyAllTiles() {
    for (const Vec2i& cell : AllCells()) {
        // Each cell is read afresh, because a large piece destroyed at its first cell is already
        // gone when the loop reaches its others.
        Tile* tile = TileAt(cell);
        if (tile == nullptr) {
            Effects().ShowFX(FX::TILE_DESTROYED, GameUtils::GetTilePosition(cell));
        } else if (tile != m_alien) {
            DestroyTile(tile, DESTROYED_EFFECT_TYPE::DESTROY);
        }
    }
    Effects().ShakeCamera();
}

// Dynamite explodes only with `triggerExplosion`; `isStoneExplosion` says that another stone's blast reached it.
void BoardManager::BreakObstacle(TileObstacle& obstacle, bool triggerExplosion, bool isStoneExplosion) {
    if (!obstacle.IsInPlay()) return;
    // Past the cap stones still break and leave their drops, but set off no further blasts.
    if (!triggerExplosion || obstacle.ObstacleType() != OBSTACLE_TYPE::EXPLOSION ||
        m_obstacleExplosionChain >= MAX_CHAIN_LENGTH) {
        ReplaceStoneWithDrop(obstacle);
    } else if (!isStoneExplosion || !obstacle.IsMarkByExplosion()) {
        Start(BreakObstacleCoroutine(&obstacle, isStoneExplosion));
    }
}

Routine BoardManager::BreakObstacleCoroutine(TileObstacle* obstacle, bool isStoneExplosion) {
    ++m_obstacleExplosionChain;
    if (isStoneExplosion) {
        obstacle->SetIsMarkedbyExplosion(true);
        co_await WaitSeconds(CHAIN_DELAY);
        // Swept away meanwhile, it may even be back from its pool as another stone, without the mark.
        if (!obstacle->IsInPlay() || !obstacle->IsMarkByExplosion()) {
            // A stone that drops out still counts as finished; otherwise the two counters would
            // not meet and the chain would not reset.
            FinishExplosion();
            co_return;
        }
    }
    PlaySound(Audio::POWER_THUNDER);
    // The blast runs before FinishExplosion, so that the stones it sets off join the count first.
    // The stone itself is replaced last, because the blast is centred on its cell.
    Effects().ShowObstacleExplosion(BreakExplosionObstacle(*obstacle));
    FinishExplosion();
    ReplaceStoneWithDrop(*obstacle);
}

// The blast of one stone; answers its cells.
GridList BoardManager::BreakExplosionObstacle(const TileObstacle& explosion) {
    GridList cells = GetGridList({RANGE_TYPE::SQUARE, 1}, explosion.Grid(), DIRECTION::TOTAL, false);
    std::vector<const TileMonster*> hit;
    for (const Vec2i& cell : cells) {
        if (auto* stone = dynamic_cast<TileObstacle*>(TileAt(cell))) {
            // Neighbouring dynamite is marked and follows after CHAIN_DELAY, while other stones
            // turn into their drops right away.
            BreakObstacle(*stone, true, true);
        } else if (TileMonster* monster = AsMonster(TileAt(cell));
                   monster != nullptr && std::ranges::count(hit, monster) == 0) {
            // A monster covering several cells of the blast is hurt once.
            hit.push_back(monster);
            m_monsterManager->ResolveMonsterBeingAttacked(*monster, m_alien->BaseDamage(), nullptr, DAMAGE_TYPE::EFFECT,
                                                          DAMAGE_EFFECT_TYPE::ELECTRIC);
        }
    }
    m_monsterManager->CleanDeadMonsters();
    return cells;
}

void BoardManager::FinishExplosion() {
    // With three explosions started, the first two to finish give 1 and 2 and return; the third
    // gives 3 and clears both counters for the next chain.
    if (++m_obstacleTotalExploded < m_obstacleExplosionChain) return;
    m_obstacleExplosionChain = 0;
    m_obstacleTotalExploded = 0;
}

void BoardManager::ReplaceStoneWithDrop(TileObstacle& obstacle) {
    // The cell is read before the stone is destroyed, since it may then go back to its pool.
    const Vec2i grid = obstacle.Grid();
    DestroyTile(&obstacle, DESTROYED_EFFECT_TYPE::COLLECT);
    // A pushed stone can break over another piece, or outside the board.
    if (!GameUtils::IsTileWithinBoundary(grid) || TileAt(grid) != nullptr) return;
    PlaceTile(GetTileFromTileManager(m_levelManager->GetItemDropTileFromDropset()), grid, true);
}

}  // namespace mv
