#pragma once

// The vocabulary of the world map. Names as well as numbers are stored: as server classes, columns and keys.

namespace mv {

// TOTAL stands for no zone.
enum class ZONE_TYPE { ZONE_0, ZONE_1, ZONE_2, ZONE_3, ZONE_4, ZONE_5, ZONE_6, TOTAL };

enum class ZONE_DIFFICULTY_TYPE { NORMAL, HARD, EXTREME, TOTAL };

enum class WORLD_TYPE { NONE, MAIN_WORLD, PARALLEL_WORLD, DAILY_WORLD, COLOR_WORLD, EVENT_WORLD };

enum class LEVEL_TYPE { NORMAL, DAILY, COLOR, SURVIVE, EVENT };

// BEST_COMPLETED is a win within the speed-bonus turns.
enum class LEVEL_STATUS { LOCKED, UNLOCKED, COMPLETED, BEST_COMPLETED };

enum class EVENT_TYPE { CHRISTMAS, CNY, HALLOWEEN };

enum class EXPEDITION_CRAFT { NEO_CRAFT, TRION_CRAFT, PENTION_CRAFT };

enum class ALIEN_MISSION_STATE { NONE, CRAFT_1, CRAFT_2, CRAFT_3, IN_USE };

}  // namespace mv
