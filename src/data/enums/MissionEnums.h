#pragma once

// The vocabulary of daily missions and quests.

namespace mv {

enum class ACHIEVEMENT_TYPE {
    COMBO,
    TILE_DESTROYED,
    LEVEL_COMPLETE,
    CARD_IMBUE,
    CARD_UPGRADE,
    ALIEN_UPGRADE,
    ALIEN_HATCH,
    POWER_USE,
    SPIRIT,
    DAILY_EVENT_COMPLETE,
    ROBOT_KILL,
    POWER_CARDS,
    INVENTORY_SLOT,
    ALL_DAILY_MISSION_COMPLETE,
    INVITE_FRIEND,
    CARD_DISENCHANT,
    HIT_ROBOT,
    MANA,
    LEVEL_LOST,
    SPEED_REWARD,
    TOTAL
};

// READY_TO_REFRESH is a daily mission reached on an earlier day and not yet claimed.
enum class ACHIEVEMENT_STATUS { NONE, CLAIMED, COMPLETED, READY_TO_REFRESH };

}  // namespace mv
