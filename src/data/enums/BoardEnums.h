#pragma once

// The vocabulary of the board. The numbers are stored in tables, levels and player statistics.

namespace mv {

enum class TILE_TYPE {
    ALL_TILES = -1,
    TILE,
    MONSTER,
    OBSTACLE,
    DIRECTION,
    POTION,
    CRYSTAL,
    WEAPON,
    PORTAL,
    MIMIC,
    LAVA,
    SMALL_SPARK,
    BIG_SPARK,
    SUPREME_SPARK,
    COLLECTION,
    SMALL_GOLD,
    MEDIUM_GOLD,
    BIG_GOLD,
    ALIEN,
    ROCKET,
    TOWER,
    JUMP,
    STONE_PORTAL,
    TOTAL
};

enum class COLLECTIBLE_TYPE {
    POTION,
    CRYSTAL,
    WEAPON,
    SMALL_SPARK,
    BIG_SPARK,
    SUPREME_SPARK,
    COLLECTION,
    SMALL_GOLD,
    MEDIUM_GOLD,
    BIG_GOLD
};

// TOTAL stands for no direction.
enum class DIRECTION { UP, RIGHT, DOWN, LEFT, TOTAL };

enum class RANGE_TYPE {
    SELF,
    BESIDE,
    HORIZONTAL,
    VERTICAL,
    DIAGONAL_LEFT,
    DIAGONAL_RIGHT,
    CROSS,
    X_CROSS,
    SPECIAL_SQUARE,
    SQUARE,
    ALL
};

enum class DISTANCE_TYPE { NONE, NEAREST, FARTHEST };

enum class COMPARISON_TYPE {
    EQUAL_TO,
    NOT_EQUAL_TO,
    BIGGER_THAN,
    BIGGER_OR_EQUAL_THAN,
    SMALLER_THAN,
    SMALLER_OR_EQUAL_THAN
};

enum class WALL_TYPE { BOUNCE, PORTAL, TOTAL };

enum class OBSTACLE_TYPE { NORMAL, BOUNCE, EXPLOSION };

enum class POTION_TYPE { BASIC, POTION_BOOSTER, ULTIMATE, POISON };

enum class WEAPON_TYPE { BASIC, WEAPON_BOOSTER, CHAIN_LIGHTNING, SPLIT_ATTACK, POISON, ULTIMATE };

// Flags; a level combines them by bitwise or.
enum class BOARD_FEATURE { NONE = 0, BOARD_PORTAL = 1, WALL_PORTAL = 2, TILE_JUMPER = 4, TILE_MIMIC = 8 };

}  // namespace mv
