// The steps that the tutorials are written in, in levels and in menus, and how their files read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/enums/BoardEnums.h"
#include "data/enums/ItemEnums.h"
#include "data/enums/WorldEnums.h"
#include "engine/core/Math.h"

namespace mv {

enum class TUTORIAL_MENU_STATE;

// What a step in a level shows and waits for.
enum class TUTORIAL_EVENT_TYPE {
    SHOW_MESSAGE,
    MOVE_ALIEN,
    ACTIVATE_TILE,
    MOVE_MONSTER,
    SELECT_TILE,
    HIGHLIGHT_HUD,
    HIGHLIGHT_WALL,
    SHOW_UNIT_INFO,
    SHOW_POWER_INFO,
    ACTIVATE_POWER,
    SHOW_NEW_TILE_INFO,
    TOTAL,
};

// The picture of a kind of tile that a step presents.
enum class TUTORIAL_NEW_TILE_TYPE {
    PORTAL_TILE,
    PORTAL_WALL,
    BOUNCING_STONE,
    JUMP_TILE,
    HOVER_ARROW,
    MIMIC_TILE,
    DYNAMITE_STONE,
    TOTAL
};

// The parts of a level's heads-up display that a step points at.
enum class HUD_TYPE { HP, MANA, MELEE, WEAPON, ARROW, POTION, CRYSTAL, REWARD_BOX, TOTAL };

struct TutorialEvent {
    TUTORIAL_EVENT_TYPE m_type = TUTORIAL_EVENT_TYPE::SHOW_MESSAGE;
    bool m_isRefillEvent = false;
    // The player's turn from 0, or the wave with `m_isWave`, or the robots' phase in the robots' list.
    int m_step = 0;
    bool m_isWave = false;
    TILE_TYPE m_tileType = TILE_TYPE::TOTAL;
    TUTORIAL_NEW_TILE_TYPE m_newTileType = TUTORIAL_NEW_TILE_TYPE::PORTAL_TILE;
    DIRECTION m_direction = DIRECTION::TOTAL;
    HUD_TYPE m_hudType = HUD_TYPE::HP;
    // A lit part other than the two bars is shown in a darkened screen.
    bool m_showOverlay = false;
    int m_monsterTag = 0;
    int m_targetX = 0;
    int m_targetY = 0;
    // A key of the sheet "Tutorial"; empty for no message.
    std::string m_msg;
    bool m_isMsgOnTop = false;
    bool m_indicatorUp = false;
    // When set, the alien's slide is previewed from this way while the step is on screen.
    DIRECTION m_initialPathDir = DIRECTION::TOTAL;
    // The preview ends before the first robot.
    bool m_isPathBlockByRobot = false;
    // Board cells (x, y) left in the light of a darkened screen while the step is on screen.
    std::vector<Vec2i> m_highlightList;
    // The kinds of piece on the board that its words are about. Its message leaves them in sight, and the alien.
    std::vector<TILE_TYPE> m_namedTiles;
};

// The tutorial of one level. Its key is written when the level is won.
struct TutorialSet {
    std::string m_tutorialKey;
    WORLD_TYPE m_worldType = WORLD_TYPE::MAIN_WORLD;
    ZONE_TYPE m_zone = ZONE_TYPE::ZONE_0;
    ZONE_DIFFICULTY_TYPE m_difficulty = ZONE_DIFFICULTY_TYPE::NORMAL;
    int m_levelIndex = 0;
    bool m_hideFinalWaveWarning = false;
    bool m_guaranteeSpeedReward = false;
    std::vector<TutorialEvent> m_playerEventList;
    std::vector<TutorialEvent> m_monsterEventList;
    std::vector<TutorialEvent> m_tileRefillEventList;
};

enum class TUTORIAL_MENU_EVENT_TYPE {
    SHOW_MESSAGE,
    CLICK_BUTTON,
    DRAG_OBJECT,
    EMPTY_EVENT,
    RESET_DAILY_QUEST,
    SHOW_GUILD_STORY,
    TOTAL
};

enum class TUTORIAL_MATCH_TYPE {
    BY_TUTORIAL_KEY,
    BY_LEVEL,
    BY_DAILY_EVENT,
    BY_RESOURCES,
    BY_PLAYER_LEVEL,
    BY_COMPLETED_LEVEL,
    BY_ALIEN_HATCHED,
    TOTAL,
};

// Where a message box is placed from: the middle, or the bottom or top edge of the screen.
enum class MESSAGE_ANCHOR { MIDDLE, BOTTOM, TOP, TOTAL };

struct TutorialMenuEvent {
    TUTORIAL_MENU_EVENT_TYPE m_type = TUTORIAL_MENU_EVENT_TYPE::SHOW_MESSAGE;
    // The places, as bits, at which the step may show.
    int m_triggerState = 0;
    // The number of steps that the scene has shown before this one.
    int m_step = 0;
    std::string m_msg;
    Vec2 m_msgPos{0, 0};
    MESSAGE_ANCHOR m_msgAnchor = MESSAGE_ANCHOR::MIDDLE;
    // The arrow points at the target, from below with `m_indiUp`; without a target, at `m_indiPos` from the middle of
    // the screen.
    bool m_showIndicator = false;
    bool m_indiUp = false;
    Vec2 m_indiPos{0, 0};
    // The tag of the button to click or of the thing to drag, and of where it goes.
    std::string m_targetButtonTag;
    std::string m_dragToTag;
    // The tags of what the words are about, which the message leaves in sight: one, or a list.
    std::vector<std::string> m_namedTags;
    // The tag of a scroll area: a message first scrolls it to the value, a click freezes it.
    std::string m_scrollAreaTag;
    float m_scrollValue = 0;
    bool m_disableInputBlock = false;
    bool m_showSlotHighlight = false;
    bool m_forceToPlanetView = false;

    // No bit of `state` lies outside the step's own.
    bool IsTriggerStateMatched(int state) const { return (state & ~m_triggerState) == 0; }
};

struct TutorialMenuSet {
    std::string m_tutorialKey;
    TUTORIAL_MATCH_TYPE m_matchType = TUTORIAL_MATCH_TYPE::BY_TUTORIAL_KEY;
    std::string m_matchKey;
    std::string m_disableKey;
    ZONE_TYPE m_zone = ZONE_TYPE::TOTAL;
    ZONE_DIFFICULTY_TYPE m_difficulty = ZONE_DIFFICULTY_TYPE::TOTAL;
    int m_levelIndex = -1;
    SHOP_ITEM_TYPE m_itemType = SHOP_ITEM_TYPE::GEM;
    int m_itemValue = 0;
    bool m_isUnlockEvent = false;
    bool m_isSpeedBonusEvent = false;
    bool m_isEventTutorial = false;
    std::vector<TutorialMenuEvent> m_eventList;
};

namespace TutorialFiles {

// "Tutorials/<name>.json": the sets of a scene's menus, or with "Levels" those of the levels. An unreadable file is
// reported and gives no sets, so the scene goes on without tutorials.
std::vector<TutorialMenuSet> ReadMenuSets(const std::string& name);
std::vector<TutorialSet> ReadLevelSets();

TutorialMenuSet ParseMenuSet(const nlohmann::json& entry);
TutorialSet ParseLevelSet(const nlohmann::json& entry);

}  // namespace TutorialFiles
}  // namespace mv
