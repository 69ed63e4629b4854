// A new player's tutorial steps, on the map, in the first level, in the inventory and in the card shop.
#include "backend/ParseManager.h"
#include "driver/Cards.h"
#include "driver/Players.h"
#include "driver/screens/Screen.h"
#include "engine/scene/Scenes.h"
#include "foundation/Global.h"
#include "game/GameManager.h"
#include "world/story/StoryController.h"
#include "world/tutorial/PopupTutorialControlUI.h"

namespace mv {
namespace {

PopupTutorialControlUI* StepOnScreen() {
    for (auto* popup : Scenes::Root().FindAll<PopupTutorialControlUI>()) {
        if (popup->IsActiveInHierarchy()) return popup;
    }
    return nullptr;
}

// Pages through the story until a step with a button to press shows, other than `previous`.
Node& WaitForButtonStep(Device& device, const Node* previous = nullptr) {
    device.WaitUntil(
        [&] {
            if (const auto* story = Scenes::Find<StoryController>(); story && story->IsActiveInHierarchy()) {
                device.TapAt({0, 0});
                return false;
            }
            const PopupTutorialControlUI* step = StepOnScreen();
            return step && step->StepTarget() && step->StepTarget() != previous && Hands::CanTouch(*step->StepTarget());
        },
        "a tutorial step with a button");
    return *StepOnScreen()->StepTarget();
}

void StartAsNewPlayer(Device& device) {
    device.Launch();
    SignUpAsGuest(device);
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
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
    ParseManager::Instance().User().Edit("TutorialDict").erase(Global::KEY_UNLOCK_FREE_CARD);
    GoToScene(device, SCENE_TYPE::CARD_MENU_SCENE);
    const Node& pack = WaitForButtonStep(device);
    device.TapAt(pack.WorldBounds().Centre());
    device.WaitUntil([] { return StepOnScreen() && StepOnScreen()->StepTarget(); }, "the step that opens the pack");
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
    device.WaitUntil([] { return StepOnScreen() && StepOnScreen()->WaitsForMessageTap(); }, "the first step");
    device.Wait(0.5f);
    device.TapAt(StepOnScreen()->Child("Message").WorldBounds().Centre());
    device.WaitUntil([] { return StepOnScreen() && StepOnScreen()->ExpectedSwipe() != DIRECTION::TOTAL; },
                     "the swipe step");
}

}  // namespace mv
