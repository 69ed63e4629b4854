/*
 * Takes the player into chosen levels and leaves the game at one telling moment: a fight, an aimed
 * card, a win, a defeat or a popup. Most screens begin with EnterFight, which outfits the player,
 * enters the level and hands back a bot at the point where a move is awaited. From there they
 * either drive the device as a player would or call the game, its HUD or the units directly, to
 * reach states that play would bring about slowly or by chance.
 */
#include "account/session/GameSession.h"
#include "board/BoardManager.h"
#include "driver/Players.h"
#include "driver/bot/LevelBot.h"
#include "driver/bot/Levels.h"
#include "driver/screens/Screen.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "game/GameManager.h"
#include "game/hud/HUDManager.h"
#include "units/alien/Alien.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"
#include "world/tutorial/PopupTutorialControlUI.h"

namespace mv {
namespace {

constexpr int THUNDER_STRIKE = 0;
constexpr int METEOR = 7;
constexpr int SPIKY_SHELL = 13;

// The wait comes before the count in the loop's condition, so 4 turns mean four moves played and a
// fifth wait, and 0 turns mean one wait and no move. The loop also stops early if WaitForMove
// returns false. The outfit and the powers are set before the level is entered.
LevelBot EnterFight(Device& device, std::string_view levelName, int turns = 0) {
    const CatalogueLevel& level = FindLevel(levelName);
    OutfitPlayerFor(level);
    EquipPowers({METEOR, THUNDER_STRIKE, SPIKY_SHELL});
    EnterLevel(device, level);
    LevelBot bot(device);
    while (bot.WaitForMove() && turns-- > 0) bot.PlayTurn();
    return bot;
}

void WinWithLoot(Device& device, std::string_view levelName) {
    // The bot is a temporary that is gone after this line; the game it refers to has to outlive
    // it.
    GameManager& game = EnterFight(device, levelName).Game();
    GameSession& session = GameSession::Instance();
    session.CollectGold(1240);
    // Half of what GetMaxExp gives, where game_level_up gives twice that.
    session.SetExpReward(Global::GetMaxExp() / 2);
    // Each color gets a different amount, the one numbered 0 getting 1 and the one numbered 2
    // getting 3, so mixed-up colors would show.
    for (const POWER_CARD_COLOR color : EnumValues<POWER_CARD_COLOR>())
        session.CollectSmallSpark(color, ToInt(color) + 1);
    session.CollectBigSpark(POWER_CARD_COLOR::RED);
    session.CollectSupremeSpark(SUPREME_SPARK_TYPE{});
    // The loot has to be in the session by now, since this call ends the level.
    game.GameOverCallback(/*win=*/true);
    device.Reach("WatchVideo");
    device.Wait(1);
}

}  // namespace

// Enters without EnterFight, so the three powers are not equipped for this level.
DRIVER_SCREEN(game_first_level) {
    const CatalogueLevel& level = FindLevel("ZONE_0/NORMAL/1");
    OutfitPlayerFor(level);
    EnterLevel(device, level);
    LevelBot(device).WaitForMove();
}

// A new player in the second level, at the step that previews the slide which two arrows turn.
DRIVER_SCREEN_FROM(game_tutorial_path, NewDevice) {
    device.Launch();
    SignUpAsGuest(device);
    // This one tutorial is kept and the others are skipped, so that they do not stand in the way.
    SkipTutorials(/*except=*/"tut_lvl_2");
    const CatalogueLevel& level = FindLevel("ZONE_0/NORMAL/2");
    OutfitPlayerFor(level);
    EnterLevel(device, level);
    // Looks the popup up anew on each call, so no pointer is held across frames, and gives null
    // while there is none. The first wait below checks for that.
    const auto step = [] {
        const auto steps = Scenes::Root().FindAll<PopupTutorialControlUI>();
        return steps.empty() ? nullptr : steps.front();
    };
    device.WaitUntil([&] { return step() != nullptr && step()->WaitsForMessageTap(); }, "the first step");
    device.Wait(0.5f);
    // The tap that the first step waits for; the swipe step comes only after it.
    device.TapAt(step()->Child("Message").WorldBounds().Centre());
    device.WaitUntil([&] { return step()->ExpectedSwipe() == DIRECTION::RIGHT; }, "the swipe step");
    device.Wait(0.5f);
}

DRIVER_SCREEN(game_fight) { EnterFight(device, "ZONE_3/NORMAL/12", 4); }

DRIVER_SCREEN(game_survive) { EnterFight(device, "ZONE_6/NORMAL/19", 2); }

DRIVER_SCREEN(game_aiming) { EnterFight(device, "ZONE_2/NORMAL/14").AimCard(0, {2, 4}); }

// A trapper, a defuser, a driller, a reviver, a boss and a spawner, under every status that shows.
DRIVER_SCREEN(game_statuses) {
    CatalogueLevel level = FindLevel("ZONE_4/HARD/1");
    // Copying the level copies only the pointer to its data, so the data gets a copy of its own
    // here. Without it the changes below would reach the catalogue and each later screen of this
    // level.
    level.data = std::make_shared<LevelData>(*level.data);
    // The level's own groups and first list are emptied, so that the rows below make up that list
    // alone.
    level.data->m_groupCountLists = {};
    level.data->m_monsterLists[0].clear();
    for (const int row : {29, 30, 11, 28, 21, 0, 35, 42}) {
        level.data->m_monsterLists[0].push_back({.m_monsterIndex = row, .m_atk = 140, .m_lootName = {}});
    }
    EnterLevel(device, level);
    LevelBot bot(device);
    bot.WaitForMove();
    BoardManager& board = bot.Game().Board();
    // The indices below count on the list keeping the order of the rows above: robots[3] is meant
    // to be the one from row 28.
    const auto robots = board.m_monsterManager->MonsterList();

    using enum STATUS_EFFECT_TYPE;
    robots[2]->SetSpriteFacing(DIRECTION::LEFT);
    board.m_monsterManager->ResolveMonsterBeingAttacked(*robots[3], 999, nullptr, DAMAGE_TYPE::EFFECT,
                                                        DAMAGE_EFFECT_TYPE::NONE);
    for (const auto status : {STUN, CONFUSE, TARGETED_BY_WEAPON}) robots[4]->AddStatusEffect({status, 1}, false);
    for (const auto status : {FREEZE, DEAD_SHOCK}) robots[5]->AddStatusEffect({status, 1}, false);
    // The modifier is -9 on the robot and 12 on the alien, so both signs are on show.
    for (const auto status : {POISON, DAMAGE_MODIFIER}) robots[6]->AddStatusEffect({status, 1, -9}, false);
    for (const auto status : {REFLECT_DAMAGE, DAMAGE_MODIFIER}) board.m_alien->AddStatusEffect({status, 1, 12}, false);
    board.m_alien->SetPowerSuit(true);
    bot.Game().HUD().SetLowHPManaIndicatorVisible(true, true);
    bot.Game().HUD().ShowPowerReminderEffects(board.m_alien->Mana().m_min);
}

// What a card dropped on nothing says, over the board.
DRIVER_SCREEN(game_no_target) {
    EnterFight(device, "ZONE_1/NORMAL/6").Game().HUD().ShowNotice(Language::Get("msg_power_no_target", "Message"));
}

DRIVER_SCREEN(game_final_wave) { EnterFight(device, "ZONE_1/EXTREME/5").Game().HUD().ShowLastWave(); }

// Declares the win directly instead of playing the level to its end.
DRIVER_SCREEN(game_clear) { EnterFight(device, "EVENT/christmas/3").Game().GameOverCallback(/*win=*/true); }

DRIVER_SCREEN(game_no_more_turns) {
    EnterFight(device, "DAILY/35-50/2").Game().SetGameState(GAME_STATE::END_ANIMATION_1);
}

// Goes on from the state of game_no_more_turns: the revive is declined and a fixed wait leads to
// the rocket, so the delay has to follow any change of that animation.
DRIVER_SCREEN(game_rocket) {
    LevelBot bot = EnterFight(device, "DAILY/35-50/2");
    bot.Game().SetGameState(GAME_STATE::END_ANIMATION_1);
    bot.DeclineRevive();
    device.Wait(3.4f);
}

DRIVER_SCREEN(game_over) {
    LevelBot bot = EnterFight(device, "ZONE_5/NORMAL/3");
    // The swipe makes the game take a turn, in which it deals with the health set to 0 here.
    bot.Game().Board().m_alien->SetHealth(0);
    bot.Swipe(DIRECTION::UP);
    bot.DeclineRevive();
    device.WaitFor("GameOverInstruction");
}

// The same aim as in game_aiming, which leaves the finger down. Lifting it here plays the card,
// and the clock stops half a second later.
DRIVER_SCREEN(game_card_reveal) {
    EnterFight(device, "ZONE_2/NORMAL/14").AimCard(0, {2, 4});
    device.Lift();
    FreezeAfter(device, 0.5f);
}

DRIVER_SCREEN(game_combo) {
    EnterFight(device, "ZONE_1/NORMAL/4").Game().HUD().ShowCombo(4, true, 0, POWER_CARD_COLOR::TOTAL);
    FreezeAfter(device, 0.45f);
}

// The device's back button opens the pause popup, whose Confirm leads on to the question in
// game_quit.
DRIVER_SCREEN(game_pause) {
    EnterFight(device, "ZONE_2/HARD/7");
    device.Back();
}

// The question before the player leaves a level.
DRIVER_SCREEN(game_quit) {
    EnterFight(device, "ZONE_2/HARD/7");
    device.Back();
    device.Tap("PAUSE_GAME/Confirm");
    device.WaitFor("MESSAGE_BOX");
}

DRIVER_SCREEN(game_alien_info) {
    const LevelBot bot = EnterFight(device, "ZONE_2/HARD/7");
    bot.Game().HUD().ShowUnitInfoUI(*bot.Game().Board().m_alien, false);
}

DRIVER_SCREEN(game_robot_info) {
    GameManager& game = EnterFight(device, "ZONE_4/NORMAL/12").Game();
    // Takes the first robot, so the level has to have at least one on the board when the first
    // move is awaited.
    TileMonster& robot = *game.Board().m_monsterManager->MonsterList().front();
    // Added before the panel opens, so that it has statuses to tell about.
    for (const auto status : {STATUS_EFFECT_TYPE::CONFUSE, STATUS_EFFECT_TYPE::TARGETED_BY_WEAPON}) {
        robot.AddStatusEffect({status, 1}, false);
    }
    game.HUD().ShowUnitInfoUI(robot, true);
}

// Enters without the bot, so nothing waits for a move or plays one before Navigation appears.
DRIVER_SCREEN(game_new_robot) {
    EnterLevel(device, FindLevel("ZONE_6/NORMAL/9"));
    device.WaitFor("Navigation");
}

// The same fall as in game_over, but the offer to revive is left open instead of declined.
DRIVER_SCREEN(game_revive) {
    LevelBot bot = EnterFight(device, "DAILY/35-50/2");
    bot.Game().Board().m_alien->SetHealth(0);
    bot.Swipe(DIRECTION::UP);
    device.WaitFor("ExtraTurns");
}

DRIVER_SCREEN(game_score) { WinWithLoot(device, "ZONE_2/HARD/7"); }
DRIVER_SCREEN(game_score_daily) { WinWithLoot(device, "DAILY/35-50/1"); }

DRIVER_SCREEN(game_level_up) {
    GameManager& game = EnterFight(device, "ZONE_1/HARD/3").Game();
    // Twice a full bar, so at least one level is gained however much experience the player already
    // has.
    GameSession::Instance().SetExpReward(2 * Global::GetMaxExp());
    game.GameOverCallback(/*win=*/true);
    device.WaitFor("Digit0");
}

}  // namespace mv
