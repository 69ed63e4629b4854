// The scenes of the game.
#pragma once

namespace mv {

enum class SCENE_TYPE {
    INTRO_SCENE,
    LOGIN_MENU_SCENE,
    MAIN_MENU_SCENE,
    HIVE_MENU_SCENE,
    GAME_SCENE,
    EVOLVE_MENU_SCENE,
    CARD_MENU_SCENE,
    GALLERY_MENU_SCENE,
    LOADING_SCENE,
};

}  // namespace mv
