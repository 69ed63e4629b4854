// What the start-up, the player record, the game scene and the world map ask of the features above them. The
// application fills it in; a hook left as it is answers for a game without that feature.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/enums/CardEnums.h"
#include "data/enums/WorldEnums.h"
#include "engine/core/Routine.h"
#include "parse/Value.h"

namespace mv {

class PowerCardData;
struct ParseConfigResult;
struct ParseGuildDictResult;
struct ParseResult;

// A hook that gives a routine forwards to a member routine; it is never a coroutine itself.
struct FeatureHooks {
    static FeatureHooks& Instance();

    // Start-up, before anybody is logged in. Each completes the record.
    std::function<Routine(std::shared_ptr<ParseResult>)> LoadGuildConstants;
    // Sets up the event that the configuration announces: its data, its levels and today's day.
    std::function<Routine(std::shared_ptr<const ParseConfigResult>, std::shared_ptr<ParseResult>)> LoadEvent;

    // Start-up of a returning player, once the record is fetched. The first says whether it changed the record.
    std::function<bool()> RefreshEventBundlePurchase = [] { return false; };
    std::function<void()> LoadMissionStates = [] {};
    std::function<Routine()> StartGuild;

    std::function<bool()> HasGuild = [] { return false; };
    // Asked for before a level while `HasGuild`: the token that lets the win count for the guild and the event.
    std::function<Routine(std::shared_ptr<ParseGuildDictResult>)> RequestGameToken;
    // The guild deck: the cards that its members lend.
    std::function<std::vector<std::shared_ptr<PowerCardData>>()> GetGuildCards = [] {
        return std::vector<std::shared_ptr<PowerCardData>>();
    };
    // A card that a member lends to the guild deck; null when it is no longer there.
    std::function<std::shared_ptr<PowerCardData>(const std::string& userId, int collectedIndex)> GetGuildCard =
        [](const std::string&, int) { return nullptr; };
    // A change to one of the player's cards, before its save: if it is the one lent to the guild, the deck takes the
    // change, and the save lends it so.
    std::function<void(const std::shared_ptr<PowerCardData>&)> UpdateLentCard = [](const auto&) {};
    // One of the player's cards is destroyed, before its save: if it is the one lent to the guild, it leaves the deck,
    // and the save withdraws it.
    std::function<void(const std::shared_ptr<PowerCardData>&)> RemoveLentCard = [](const auto&) {};
    std::function<POWER_CARD_COLOR()> GetEventDayColor = [] { return POWER_CARD_COLOR::TOTAL; };
    std::function<LEVEL_STATUS(int levelIndex)> GetEventLevelStatus = [](int) { return LEVEL_STATUS::LOCKED; };
    // The id of the event under way; empty where none is.
    std::function<std::string()> GetEventId = [] { return std::string(); };

    // What a won event level counts for the event, for the win's report (PlayerRecord::AddWinReport); nothing once the
    // event has closed.
    std::function<parse::Json(bool completedBonus, int levelIndex, int ticketCount)> EventWinReport =
        [](bool, int, int) { return parse::Json::object(); };
    // The main menu asks for the friends' requests and gifts anew each time it opens.
    std::function<void()> RefreshFriendNotifications = [] {};

    // What a won level counts for the guild, with the game token that `GameSession` holds, for the win's report;
    // nothing outside a guild or without a token.
    std::function<parse::Json(int killCount, int coinCount, int staminaCount)> GuildWinReport = [](int, int, int) {
        return parse::Json::object();
    };
};

inline FeatureHooks& FeatureHooks::Instance() {
    static FeatureHooks hooks;
    return hooks;
}

}  // namespace mv
