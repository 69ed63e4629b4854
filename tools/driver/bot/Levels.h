// The game's levels, and the way into one for a player who could have got that far.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/levels/LevelData.h"
#include "driver/Device.h"

namespace mv {

struct CatalogueLevel {
    std::shared_ptr<LevelData> data;
    // TOTAL outside the campaign.
    ZONE_TYPE zone = ZONE_TYPE::TOTAL;
    ZONE_DIFFICULTY_TYPE difficulty = ZONE_DIFFICULTY_TYPE::TOTAL;
    // 1 is the time-limited stage of a daily level.
    int dailyStage = 0;

    // Like "ZONE_2/HARD/7", "DAILY/1-9/2" or "EVENT/cny/3".
    std::string Name() const;
};

// Every level that the backend is seeded with; a daily level comes once for each of its stages.
const std::vector<CatalogueLevel>& LevelCatalogue();
// Throws for an unknown name.
const CatalogueLevel& FindLevel(std::string_view name);

// Gives the signed-in player the level that the campaign up to there earns, and the first alien and random cards,
// upgraded until they meet the strength that the level expects.
void OutfitPlayerFor(const CatalogueLevel& level);
// Puts new cards of these powers into the slots.
void EquipPowers(const std::vector<int>& powerIndexes);
// Makes the level's world the one that the map shows and that a level is played in.
void SelectWorld(const CatalogueLevel& level);
// Selects the level as the map would, takes its start's token, and loads the game scene. It costs no stamina.
void EnterLevel(Device& device, const CatalogueLevel& level);
// Ends the level under way as won, as the board does when its last wave falls, and waits for the score screen.
void WinLevel(Hands& hands);
// Waits for the score screen, and throws unless the board declared a win: what follows a win asks the session, not the
// screen.
void AwaitWonLevelEnd(Hands& hands);

}  // namespace mv
