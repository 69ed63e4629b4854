/*
 * Turns the JSON of the tutorials into menu sets and level sets. ReadFile loads one file and hands
 * each entry of its "sets" to a set parser, which reads the plain fields and passes its lists of
 * steps to an event parser through ReadList. Keys left out take a fallback, mostly the default in
 * the struct, while a value of the wrong kind or an unknown name throws. The parsers let such
 * exceptions pass, and ReadFile alone catches them, so callers of ParseMenuSet and ParseLevelSet
 * must expect them. Nothing is kept between calls.
 */
#include "world/tutorial/TutorialData.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/platform/Resources.h"
#include "foundation/Enum.h"
#include "world/tutorial/TutorialMenuManager.h"

namespace mv::TutorialFiles {
namespace {

using Json = nlohmann::json;

// The places that a "trigger" list may name. A new place must be added here before a file can use
// it, and the size raised with it: a size larger than the list would leave pairs with a null name,
// from which ReadStates would build a string.
constexpr std::array<std::pair<const char*, TUTORIAL_MENU_STATE>, 17> MENU_STATE_NAMES{{
    {"MAIN_MENU", TUTORIAL_MENU_STATE::MAIN_MENU},
    {"MAIN_MAP_MENU", TUTORIAL_MENU_STATE::MAIN_MAP_MENU},
    {"MAIN_SUB_MENU", TUTORIAL_MENU_STATE::MAIN_SUB_MENU},
    {"EVOLVE_MENU", TUTORIAL_MENU_STATE::EVOLVE_MENU},
    {"EVOLVE_UPGRADE_MENU", TUTORIAL_MENU_STATE::EVOLVE_UPGRADE_MENU},
    {"INVENTORY_MENU", TUTORIAL_MENU_STATE::INVENTORY_MENU},
    {"INVENTORY_CARD_MENU", TUTORIAL_MENU_STATE::INVENTORY_CARD_MENU},
    {"INVENTORY_UPGRADE_MENU", TUTORIAL_MENU_STATE::INVENTORY_UPGRADE_MENU},
    {"CARD_PLATE_MENU", TUTORIAL_MENU_STATE::CARD_PLATE_MENU},
    {"CARD_REVEAL_MENU", TUTORIAL_MENU_STATE::CARD_REVEAL_MENU},
    {"END_GAME_MENU", TUTORIAL_MENU_STATE::END_GAME_MENU},
    {"MAIN_LEVEL_MENU", TUTORIAL_MENU_STATE::MAIN_LEVEL_MENU},
    {"MAIN_ACHIEVEMENT_MENU", TUTORIAL_MENU_STATE::MAIN_ACHIEVEMENT_MENU},
    {"CARD_MENU", TUTORIAL_MENU_STATE::CARD_MENU},
    {"EVOLVE_PLATE_MENU", TUTORIAL_MENU_STATE::EVOLVE_PLATE_MENU},
    {"INVENTORY_IMBUE_MENU", TUTORIAL_MENU_STATE::INVENTORY_IMBUE_MENU},
    {"SOCIAL", TUTORIAL_MENU_STATE::SOCIAL},
}};

// Enumerations are written by name, so that a file reads as the code does.
template <class E>
E EnumNamed(const Json& name, const char* key) {
    // Throws if the value is no string, so an enumeration can't be given by its number.
    const auto text = name.get<std::string>();
    // Tries NAMED_VALUE_COUNT values beginning with -1, so that an enumerator of -1 can be named
    // too. One with a value of NAMED_VALUE_COUNT - 1 or more is never reached and reads as
    // unknown.
    for (int value = -1; value < detail::NAMED_VALUE_COUNT - 1; ++value) {
        if (EnumName(static_cast<E>(value)) == text) return static_cast<E>(value);
    }
    // The key goes into the message because the caller logs only the file's name and this text.
    throw std::runtime_error(fmt::format("\"{}\" has no value {}", key, text));
}

// Only a missing key gives the fallback. A misspelt name throws, so it can't pass for the default
// unnoticed.
template <class E>
E ReadEnum(const Json& entry, const char* key, E fallback) {
    return entry.contains(key) ? EnumNamed<E>(entry.at(key), key) : fallback;
}

// The type of the fallback decides what the value is read as: 0 reads an int, which cuts a
// fraction off, and 0.0f a float. A key that is present but null throws rather than giving the
// fallback.
template <class T>
T Read(const Json& entry, const char* key, T fallback) {
    return entry.contains(key) ? entry.at(key).get<T>() : fallback;
}

// A point is written as [x, y]. Fewer than two numbers throw, and further ones are ignored.
Vec2 ReadPoint(const Json& entry, const char* key) {
    if (!entry.contains(key)) return {0, 0};
    const Json& point = entry.at(key);
    return {point.at(0).get<float>(), point.at(1).get<float>()};
}

// Joins the named places into one set of bits, in which order and repeats make no difference. With
// ["MAIN_MENU", "SOCIAL"], IsTriggerStateMatched accepts a state made of either bit or of both,
// and refuses one with a bit of another place. Without "trigger" the result is 0, which matches
// only a state of 0.
int ReadStates(const Json& entry) {
    int bits = 0;
    for (const Json& name : entry.value("trigger", Json::array())) {
        const auto found = std::ranges::find(MENU_STATE_NAMES, name.get<std::string>(),
                                             [](const auto& pair) { return std::string(pair.first); });
        // Skipping an unknown name would leave a step that doesn't show at a place its author
        // listed, with nothing in the log to tell why.
        if (found == MENU_STATE_NAMES.end()) throw std::runtime_error("Unknown place " + name.dump());
        bits |= ToInt(found->second);
    }
    return bits;
}

// Several keys differ from the fields they fill, such as "target", "dragTo" and "scroll", so
// renaming a field leaves the files valid, but renaming a key here makes the old one silently
// ignored.
TutorialMenuEvent ParseMenuEvent(const Json& entry) {
    TutorialMenuEvent event;
    event.m_type = ReadEnum(entry, "type", event.m_type);
    event.m_triggerState = ReadStates(entry);
    event.m_step = Read(entry, "step", 0);
    // The type is spelt out for texts, since the literal alone would make it a character pointer
    // instead of a string.
    event.m_msg = Read<std::string>(entry, "msg", "");
    event.m_msgPos = ReadPoint(entry, "msgPos");
    event.m_msgAnchor = ReadEnum(entry, "msgAnchor", MESSAGE_ANCHOR::MIDDLE);
    event.m_showIndicator = Read(entry, "showIndicator", false);
    event.m_indiUp = Read(entry, "indiUp", false);
    event.m_indiPos = ReadPoint(entry, "indiPos");
    event.m_targetButtonTag = Read<std::string>(entry, "target", "");
    event.m_dragToTag = Read<std::string>(entry, "dragTo", "");
    // One tag may be written as a bare string, several as an array; both end up in the same list.
    if (const auto names = entry.find("names"); names != entry.end()) {
        if (names->is_array()) {
            for (const Json& name : *names) event.m_namedTags.push_back(name.get<std::string>());
        } else {
            event.m_namedTags.push_back(names->get<std::string>());
        }
    }
    event.m_scrollAreaTag = Read<std::string>(entry, "scroll", "");
    event.m_scrollValue = Read(entry, "scrollValue", 0.0f);
    event.m_disableInputBlock = Read(entry, "disableInputBlock", false);
    event.m_showSlotHighlight = Read(entry, "showSlotHighlight", false);
    event.m_forceToPlanetView = Read(entry, "forceToPlanetView", false);
    return event;
}

// Reads a step of any of a level's three lists. Fields that the step's type has no use for are
// read all the same, and nothing checks that those it needs are there: a step without "x" and "y"
// aims at cell (0, 0).
TutorialEvent ParseLevelEvent(const Json& entry) {
    TutorialEvent event;
    event.m_type = ReadEnum(entry, "type", event.m_type);
    event.m_isRefillEvent = Read(entry, "isRefillEvent", false);
    event.m_step = Read(entry, "step", 0);
    event.m_isWave = Read(entry, "isWave", false);
    event.m_tileType = ReadEnum(entry, "tileType", event.m_tileType);
    event.m_newTileType = ReadEnum(entry, "newTileType", event.m_newTileType);
    event.m_direction = ReadEnum(entry, "direction", event.m_direction);
    event.m_hudType = ReadEnum(entry, "hud", event.m_hudType);
    event.m_showOverlay = Read(entry, "showOverlay", false);
    event.m_monsterTag = Read(entry, "monsterTag", 0);
    event.m_targetX = Read(entry, "x", 0);
    event.m_targetY = Read(entry, "y", 0);
    event.m_msg = Read<std::string>(entry, "msg", "");
    event.m_isMsgOnTop = Read(entry, "isMsgOnTop", false);
    event.m_indicatorUp = Read(entry, "indicatorUp", false);
    event.m_initialPathDir = ReadEnum(entry, "pathDir", event.m_initialPathDir);
    event.m_isPathBlockByRobot = Read(entry, "pathBlockedByRobot", false);
    // Each cell is a pair, so [[2, 3], [4, 3]] lights two cells. A missing key gives an empty
    // array and the loop does nothing.
    for (const Json& cell : entry.value("highlight", Json::array())) {
        event.m_highlightList.emplace_back(cell.at(0).get<int>(), cell.at(1).get<int>());
    }
    // Here "names" holds kinds of tile, whereas in a menu step the same key holds tags.
    for (const Json& name : entry.value("names", Json::array())) {
        event.m_namedTiles.push_back(EnumNamed<TILE_TYPE>(name, "names"));
    }
    return event;
}

// Keeps the order of the file. A missing key gives an empty list, but an item that fails to parse
// throws and takes the whole list with it.
template <class T, class Parse>
std::vector<T> ReadList(const Json& entry, const char* key, Parse parse) {
    std::vector<T> list;
    for (const Json& item : entry.value(key, Json::array())) list.push_back(parse(item));
    return list;
}

// The try block spans reading and parsing, so one wrong name in one step costs all the sets of
// that file, not just its own.
template <class T, class Parse>
std::vector<T> ReadFile(const std::string& name, Parse parse) {
    const std::string file = "Tutorials/" + name + ".json";
    try {
        return ReadList<T>(Json::parse(Resources::ReadText(file).value_or("")), "sets", parse);
    } catch (const std::exception& error) {
        spdlog::error("{}: {}", file, error.what());
        return {};
    }
}

}  // namespace

// The key is the one thing a set must have; without it `at` throws. The zone and difficulty fall
// back to TOTAL and the level to -1, unlike in ParseLevelSet, whose defaults name a real zone and
// level 0.
TutorialMenuSet ParseMenuSet(const Json& entry) {
    TutorialMenuSet set;
    set.m_tutorialKey = entry.at("key").get<std::string>();
    set.m_matchType = ReadEnum(entry, "match", set.m_matchType);
    set.m_matchKey = Read<std::string>(entry, "matchKey", "");
    set.m_disableKey = Read<std::string>(entry, "disableKey", "");
    set.m_zone = ReadEnum(entry, "zone", set.m_zone);
    set.m_difficulty = ReadEnum(entry, "difficulty", set.m_difficulty);
    set.m_levelIndex = Read(entry, "levelIndex", -1);
    set.m_itemType = ReadEnum(entry, "itemType", set.m_itemType);
    set.m_itemValue = Read(entry, "itemValue", 0);
    set.m_isUnlockEvent = Read(entry, "isUnlockEvent", false);
    set.m_isSpeedBonusEvent = Read(entry, "isSpeedBonusEvent", false);
    set.m_isEventTutorial = Read(entry, "isEventTutorial", false);
    set.m_eventList = ReadList<TutorialMenuEvent>(entry, "events", ParseMenuEvent);
    return set;
}

// The three lists share one format and differ only in the key they stand under, so a step moved
// from "player" to "monsters" still parses, but its "step" then counts the robots' phases.
TutorialSet ParseLevelSet(const Json& entry) {
    TutorialSet set;
    set.m_tutorialKey = entry.at("key").get<std::string>();
    set.m_worldType = ReadEnum(entry, "world", set.m_worldType);
    set.m_zone = ReadEnum(entry, "zone", set.m_zone);
    set.m_difficulty = ReadEnum(entry, "difficulty", set.m_difficulty);
    set.m_levelIndex = Read(entry, "levelIndex", 0);
    set.m_hideFinalWaveWarning = Read(entry, "hideFinalWaveWarning", false);
    set.m_guaranteeSpeedReward = Read(entry, "guaranteeSpeedReward", false);
    set.m_playerEventList = ReadList<TutorialEvent>(entry, "player", ParseLevelEvent);
    set.m_monsterEventList = ReadList<TutorialEvent>(entry, "monsters", ParseLevelEvent);
    set.m_tileRefillEventList = ReadList<TutorialEvent>(entry, "refills", ParseLevelEvent);
    return set;
}

std::vector<TutorialMenuSet> ReadMenuSets(const std::string& name) {
    return ReadFile<TutorialMenuSet>(name, ParseMenuSet);
}

// The sets of all levels share one file, so an error in the steps of one level leaves every level
// without its tutorial.
std::vector<TutorialSet> ReadLevelSets() { return ReadFile<TutorialSet>("Levels", ParseLevelSet); }

}  // namespace mv::TutorialFiles
