// The players that scripts, screens and tests start from.
#pragma once

#include "data/enums/WorldEnums.h"
#include "driver/Device.h"
#include "foundation/SceneType.h"
#include "parse/Value.h"

namespace mv {

class ParseManager;

// Gives the consent if it is still wanted, and touches the title screen.
void OpenLoginOptions(Device& device);
// From the naming screen up to the world map.
void ChooseName(Device& device, std::string_view name);
// Takes a launched device through consent, guest login and naming, by touches, up to the world map.
void SignUpAsGuest(Device& device, std::string_view name = "Nova");
// Marks every level of the normal difficulty won, in memory, from the first planet's up to that one of that planet.
// The level after it opens.
void CompleteCampaignUpTo(ParseManager& player, ZONE_TYPE lastZone, int lastLevel);
// Marks every tutorial but `except` as seen, in memory.
void SkipTutorials(std::string_view except = {});
// Launches the device and signs up a guest who then has, saved on the server, all tutorials behind them, a high level,
// the first world cleared, cards, aliens and plenty of every currency. Ends on the world map.
void StartAsVeteran(Device& device, std::string_view name = "Nova", const Backend& backend = Backend::Shared());
// The same on a device that has been launched and not yet left the intro.
void SignUpAsVeteran(Device& device, std::string_view name = "Nova");
// Leaves the game for the support tool, on the same backend, and logs in with a new staff account.
void OpenSupportTool(Device& device);
// Saves the record and waits until that is done.
void SaveRecord(Device& device);
// Asks for the token a level of that kind starts with, as the level popup does, and waits for it.
void FetchLevelToken(Device& device, LEVEL_TYPE type);
// Saves the report of a won level (the event's part, the guild's or both) as the win's save does, and waits. A report
// without a token takes one as an event level's start does.
void SaveWin(Device& device, parse::Json report);
// Loads a scene as the game does, and waits until it can be touched.
void GoToScene(Device& device, SCENE_TYPE scene);
void WaitForScene(Device& device, SCENE_TYPE scene);
// Goes back until no popup is left, `pause` seconds after each step for what a closing popup brings.
void CloseEveryPopup(Device& device, float pause = 0.5f);

}  // namespace mv
