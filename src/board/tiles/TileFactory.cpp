/*
 * Builds a piece in two stages: a switch picks the class for the kind and adds it to the parent
 * node, then `MakeTile` gives it a drawing layer and puts it to rest. Grid cell, tag and other
 * properties are left for later calls.
 */
#include "board/tiles/TileFactory.h"

#include "board/tiles/CollectibleTiles.h"
#include "board/tiles/SpecialTiles.h"
#include "foundation/GameUtils.h"
#include "units/alien/Alien.h"
#include "units/monsters/TileMonster.h"

namespace mv {
namespace {

Tile& AddPiece(Node& parent, TILE_TYPE type) {
    switch (type) {
        case TILE_TYPE::MONSTER: return parent.Add<TileMonster>();
        case TILE_TYPE::OBSTACLE: return parent.Add<TileObstacle>();
        case TILE_TYPE::DIRECTION: return parent.Add<TileDirection>();
        case TILE_TYPE::POTION: return parent.Add<TilePotion>();
        case TILE_TYPE::CRYSTAL: return parent.Add<TileCrystal>();
        case TILE_TYPE::WEAPON: return parent.Add<TileWeapon>();
        case TILE_TYPE::PORTAL: return parent.Add<TilePortal>();
        case TILE_TYPE::MIMIC: return parent.Add<TileMimic>();
        case TILE_TYPE::LAVA: return parent.Add<TileLava>();
        case TILE_TYPE::SMALL_SPARK: return parent.Add<TileSmallSpark>();
        case TILE_TYPE::BIG_SPARK: return parent.Add<TileBigSpark>();
        case TILE_TYPE::SUPREME_SPARK: return parent.Add<TileSupremeSpark>();
        case TILE_TYPE::COLLECTION: return parent.Add<TileCollection>();
        case TILE_TYPE::SMALL_GOLD: return parent.Add<TileSmallGold>();
        case TILE_TYPE::MEDIUM_GOLD: return parent.Add<TileMediumGold>();
        case TILE_TYPE::BIG_GOLD: return parent.Add<TileBigGold>();
        case TILE_TYPE::ALIEN: return parent.Add<Alien>();
        case TILE_TYPE::ROCKET: return parent.Add<TileRocket>();
        case TILE_TYPE::TOWER: return parent.Add<TileTower>();
        case TILE_TYPE::JUMP: return parent.Add<TileJumper>();
        case TILE_TYPE::STONE_PORTAL: return parent.Add<TileStonePortal>();
        // A kind without a case becomes a plain `Tile`, whose `m_type` is `TILE` and not the kind
        // asked for. A new class therefore needs its own case above.
        default: return parent.Add<Tile>();
    }
}

}  // namespace

Tile& MakeTile(Node& parent, TILE_TYPE type) {
    Tile& tile = AddPiece(parent, type);
    tile.SetSortingLayer(GameUtils::IsTileCollectible(type) ? BoardOrder::COLLECTIBLE : BoardOrder::TILE);
    // The state already starts as `REST`, but only this call also deactivates the node, which
    // keeps a waiting piece hidden.
    tile.SetTileState(TILE_STATE::REST);
    return tile;
}

}  // namespace mv
