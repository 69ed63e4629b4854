// What other players do in guilds, and the touches that the guild screens share, for screens and tests.
#pragma once

#include "data/cards/PowerCardData.h"
#include "driver/OtherPlayer.h"
#include "engine/core/Routine.h"
#include "guild/service/GuildTypes.h"

namespace mv {

class Device;

// Gives the guild's id.
std::string FoundGuild(
    const OtherPlayer& leader, const std::string& name, GUILD_TYPE type = GUILD_TYPE::PUBLIC,
    const GuildAvatar& avatar = {},
    const std::string& description = "We fly at dawn and are home for dinner. Everybody is welcome!");
// `coins` are those that count for the guild.
void WinForGuild(const OtherPlayer& member, int kills, int coins);
void BuyCardsForGuild(const OtherPlayer& member, int count);
// Gives the member a card of that power, and lends it.
void LendNewCard(const OtherPlayer& member, int powerIndex);

// Adds the other player to the player's friends and saves the record, as accepting a friend request does.
void Befriend(Device& device, const OtherPlayer& other);

// Runs the routine on the guild manager, as the guild screens do, and waits until it ends.
void RunOnGuildManager(Device& device, Routine routine);
// From the world map. Ends once everything has loaded.
void OpenGuildPopup(Device& device);
// From the guild popup: searches for the guild and opens its card.
void FindGuild(Device& device, const std::string& name);
// From the guild popup, up to the greeting.
void FoundOwnGuild(Device& device, const std::string& name, GUILD_TYPE type = GUILD_TYPE::PUBLIC);
// Sets the backend's clock a week ahead and starts the game again. The backend must not be a shared one.
void PassWeek(Device& device);

}  // namespace mv
