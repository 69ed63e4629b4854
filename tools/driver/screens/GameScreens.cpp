#include "board/BoardManager.h"
#include "driver/bot/LevelBot.h"
#include "driver/bot/Levels.h"
#include "driver/screens/Screen.h"
#include "game/GameManager.h"
#include "game/hud/HUDManager.h"
#include "units/alien/Alien.h"

namespace mv {
namespace {

constexpr int THUNDER_STRIKE = 0;
constexpr int METEOR = 7;
constexpr int SPIKY_SHELL = 13;

LevelBot EnterFight(Device& device, std::string_view levelName, int turns = 0) {
    const CatalogueLevel& level = FindLevel(levelName);
    OutfitPlayerFor(level);
    EquipPowers({METEOR, THUNDER_STRIKE, SPIKY_SHELL});
    EnterLevel(device, level);
    LevelBot bot(device);
    while (bot.WaitForMove() && turns-- > 0) bot.PlayTurn();
    return bot;
}

}  // namespace

DRIVER_SCREEN(game_first_level) {
    const CatalogueLevel& level = FindLevel("ZONE_0/NORMAL/1");
    OutfitPlayerFor(level);
    EnterLevel(device, level);
    LevelBot(device).WaitForMove();
}

DRIVER_SCREEN(game_fight) { EnterFight(device, "ZONE_3/NORMAL/12", 4); }

DRIVER_SCREEN(game_aiming) { EnterFight(device, "ZONE_2/NORMAL/14").AimCard(0, {2, 4}); }

DRIVER_SCREEN(game_final_wave) { EnterFight(device, "ZONE_1/EXTREME/5").Game().HUD().ShowLastWave(); }

DRIVER_SCREEN(game_clear) { EnterFight(device, "EVENT/christmas/3").Game().GameOverCallback(/*win=*/true); }

DRIVER_SCREEN(game_no_more_turns) {
    EnterFight(device, "DAILY/35-50/2").Game().SetGameState(GAME_STATE::END_ANIMATION_1);
}

DRIVER_SCREEN(game_over) {
    LevelBot bot = EnterFight(device, "ZONE_5/NORMAL/3");
    bot.Game().Board().m_alien->SetHealth(0);
    bot.Swipe(DIRECTION::UP);
    bot.DeclineRevive();
    device.WaitFor("GameOverInstruction");
}

}  // namespace mv
