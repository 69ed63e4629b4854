// A new player's tutorial steps, on the map, in the first level, in the inventory and in the card shop.
#include "backend/ParseManager.h"
#include "driver/Cards.h"
#include "driver/Players.h"
#include "driver/TutorialChecks.h"
#include "driver/screens/Screen.h"
#include "engine/scene/Scenes.h"
#include "foundation/Global.h"
#include "game/GameManager.h"
#include "world/tutorial/PopupTutorialControlUI.h"

namespace mv {
namespace {

// Pages through the story until a step with a button to press shows, other than `previous`.
Node& WaitForButtonStep(Device& device, const Node* previous = nullptr) {
    WaitPastTheStoryFor(
        device,
        [&](const PopupTutorialControlUI& step) {
            return step.StepTarget() && step.StepTarget() != previous && Hands::CanTouch(*step.StepTarget());
        },
        "a tutorial step with a button");
    return *TutorialStepOnScreen()->StepTarget();
}

void StartAsNewPlayer(Device& device) {
    device.Launch();
    SignUpAsGuest(device);
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
}

// Taps the button of each step until the step that asks for a tap on the button tagged `last`.
void TapStepsUpTo(Device& device, std::string_view last) {
    const Node* previous = nullptr;
    while (true) {
        Node& target = WaitForButtonStep(device, previous);
        if (target.Tag() == last) return;
        device.TapAt(target.WorldBounds().Centre());
        previous = &target;
    }
}

}  // namespace

DRIVER_SCREEN_FROM(world_tutorial_first_planet, NewDevice) {
    StartAsNewPlayer(device);
    WaitForButtonStep(device);
}

// The first card that a pack gave, in the inventory, which the step asks to tap.
DRIVER_SCREEN_FROM(inventory_tutorial_first_card, NewDevice) {
    StartAsNewPlayer(device);
    SkipTutorials("tut_after_equip_card");
    GrantCard(POWER_CARD_RARITY::COMMON, POWER_CARD_COLOR::RED, /*powerIndex=*/0);
    GoToScene(device, SCENE_TYPE::HIVE_MENU_SCENE);
    WaitForButtonStep(device);
}

// The free pack, picked at the step before, which this step asks to tap again to open it.
DRIVER_SCREEN_FROM(card_tutorial_free_pack, NewDevice) {
    StartAsNewPlayer(device);
    SkipTutorials(Global::KEY_UNLOCK_BUY_CARD);
    ParseManager::Instance().Record().Edit("TutorialDict").erase(Global::KEY_UNLOCK_FREE_CARD);
    GoToScene(device, SCENE_TYPE::CARD_MENU_SCENE);
    const Node& pack = WaitForButtonStep(device);
    device.TapAt(pack.WorldBounds().Centre());
    device.WaitUntil([] { return TutorialStepOnScreen() && TutorialStepOnScreen()->StepTarget(); },
                     "the step that opens the pack");
}

DRIVER_SCREEN_FROM(game_tutorial_swipe, NewDevice) {
    StartAsNewPlayer(device);
    const Node* previous = nullptr;
    for (int step = 0; step < 3; ++step) {
        Node& target = WaitForButtonStep(device, previous);
        device.TapAt(target.WorldBounds().Centre());
        previous = &target;
    }
    WaitForScene(device, SCENE_TYPE::GAME_SCENE);
    device.WaitUntil([] { return TutorialStepOnScreen() && TutorialStepOnScreen()->WaitsForMessageTap(); },
                     "the first step");
    device.Wait(0.5f);
    device.TapAt(TutorialStepOnScreen()->Child("Message").WorldBounds().Centre());
    device.WaitUntil(
        [] { return TutorialStepOnScreen() && TutorialStepOnScreen()->ExpectedSwipe() != DIRECTION::TOTAL; },
        "the swipe step");
}

// The friend whom the game sends a new player, in the received requests, once the friends are open.
DRIVER_SCREEN_FROM(social_tutorial_accept_friend, NewDevice) {
    StartAsNewPlayer(device);
    ComeBackBefore(device, {Global::KEY_GO_SOCIAL, Global::KEY_SOCIAL_ADD_NPC});
    TapStepsUpTo(device, "SocialAccept");
}

// A first full set of DNA, which the Crew menu hatches.
DRIVER_SCREEN_FROM(alien_tutorial_hatch, NewDevice) {
    StartAsNewPlayer(device);
    ComeBackBefore(device,
                   {Global::KEY_GO_HATCH, Global::KEY_UNLOCK_HATCH, Global::KEY_AFTER_HATCH, Global::KEY_GO_EXPEDITION},
                   [] {
                       ParseManager::Instance().SetDNA({10, 10, 10}, /*relative=*/false);
                   });
    TapStepsUpTo(device, "HatchButton");
}

// At player level 10, after the guild's story: the guilds are open.
DRIVER_SCREEN_FROM(world_tutorial_guild, NewDevice) {
    StartAsNewPlayer(device);
    ComeBackBefore(device, {Global::KEY_UNLOCK_GUILD}, [] { ParseManager::Instance().SetPlayerLevel(10); });
    WaitPastTheStoryFor(
        device, [](const PopupTutorialControlUI& step) { return step.WaitsForMessageTap(); },
        "the message that the guilds are open");
}

}  // namespace mv
