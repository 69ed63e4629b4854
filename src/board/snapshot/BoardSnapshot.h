// The board as it was before the player's last move or power, for the Dejavu power to bring back. It holds where the
// pieces and walls were and of which kind, but no hit points, mana, seals or statuses.
#pragma once

#include <variant>
#include <vector>

#include "board/walls/Walls.h"
#include "data/enums/CardEnums.h"

namespace mv {

class Tile;
class TileMonster;

struct TileMonsterData {
    TileMonster* m_monster;
    // Tells whether the pooled piece is still that monster.
    int m_uniqueObjectId;
};

struct TileDirectionData {
    DIRECTION m_dir;
    bool m_isHover;
};

struct TilePotionData {
    POTION_TYPE m_potionType;
    int m_powerBonus;
    int m_value;
};

struct TileWeaponData {
    WEAPON_TYPE m_weaponType;
    int m_powerBonus;
    int m_secondValue;
};

// Of a portal or a jumper that has a partner.
struct TilePairData {
    Vec2i m_linkedGrid;
    int m_pair;
};

struct TileLavaData {
    int m_dmgPercent;
};

struct TileTowerData {
    int m_damage;
    bool m_isActivated;
};

struct TileData {
    static TileData CreateTileDataFromTile(Tile& tile);
    // Gives a fresh piece of this kind the recorded values. Monsters and pairs need the whole board.
    void Restore(Tile& tile) const;

    TILE_TYPE m_tileType = TILE_TYPE::TILE;
    Vec2i m_grid{0, 0};
    Vec2i m_size{1, 1};
    bool m_isDisabled = false;
    std::variant<std::monostate, TileMonsterData, TileDirectionData, TilePotionData, TileWeaponData, TilePairData,
                 TileLavaData, TileTowerData, OBSTACLE_TYPE, POWER_CARD_COLOR, SUPREME_SPARK_TYPE>
        m_details = {};
};

struct WallPortalData {
    int m_pair;
    int m_thornDamage;
};

// A bounce wall, and the portal that covers it.
struct WallData {
    static WallData CreateWallData(const WallBase& wall);

    WallSlot m_slot;
    int m_bounceCount = 0;
    bool m_isBounceBoost = false;
    int m_thornDamage = 0;
    std::optional<WallPortalData> m_portal;
};

struct BoardSnapshot {
    std::vector<TileData> m_tiles;
    std::vector<WallData> m_walls;
};

}  // namespace mv
