// Guides the player through one scene's menus: the scene reports each place reached, and this shows the step for it.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace mv {

// Bits: a step may wait for several places.
enum class TUTORIAL_MENU_STATE {
    MAIN_MENU = 1,
    MAIN_MAP_MENU = 2,
    MAIN_SUB_MENU = 4,
    EVOLVE_MENU = 8,
    EVOLVE_UPGRADE_MENU = 16,
    INVENTORY_MENU = 32,
    INVENTORY_CARD_MENU = 64,
    INVENTORY_UPGRADE_MENU = 128,
    CARD_PLATE_MENU = 256,
    CARD_REVEAL_MENU = 512,
    END_GAME_MENU = 1024,
    MAIN_LEVEL_MENU = 2048,
    MAIN_ACHIEVEMENT_MENU = 4096,
    CARD_MENU = 8192,
    EVOLVE_PLATE_MENU = 16384,
    INVENTORY_IMBUE_MENU = 32768,
    SOCIAL = 65536,
};

// A scene with menu tutorials holds one, as the node "Tutorials".
class TutorialMenuManager : public Node {
public:
    // While the scene starts.
    void InitTutorialMenuManager();
    // Chooses the set that suits the player's progress again.
    void UpdateMenuTutorialScript();
    // True when a step of the chosen set was shown.
    bool ActivateMenuTutorial(TUTORIAL_MENU_STATE state, bool eventFlag = true, bool showEvent = true);
    void ShowNextEvent();
    // For the handler of a button that a step points at.
    void HideMenuTutorial();
    // A step is on screen.
    bool HasTutorial() const;
    // Empty while no set is chosen.
    std::string GetCurrentTutorialScriptKey() const;
};

}  // namespace mv
