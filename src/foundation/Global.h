// What the whole running game shares beside the player's record: the tables, per-run flags, links and the restart.
#pragma once

#include <functional>
#include <string>

#include "data/GameTables.h"
#include "foundation/GlobalLinks.h"

namespace mv {

enum class SORTING_OPTION;

// What the foundation needs from the layers above it. The application fills it in at start-up.
struct GlobalHooks {
    // Clears whatever belongs to the signed-in player.
    std::function<void()> resetManagers = [] {};
    std::function<void(const std::string& location)> showCrossPromotion = [](const std::string&) {};
    std::function<void()> showAdvert = [] {};
};

class Global : public GameTables {
public:
    // Steps in the tutorial map of the player's record. The texts are stored, so they must not change.
    static constexpr const char* KEY_LEVEL_1 = "tut_lvl_1";
    static constexpr const char* KEY_UNLOCK_SHOP = "tut_unlock_shop";
    static constexpr const char* KEY_UNLOCK_SOCIAL = "tut_unlock_social";
    static constexpr const char* KEY_UNLOCK_MAIN_BUTTONS = "tut_gain_card";
    static constexpr const char* KEY_UNLOCK_BUY_CARD = "tut_buy_card";
    static constexpr const char* KEY_UNLOCK_FREE_CARD = "tut_free_card";
    static constexpr const char* KEY_GO_ACHIEVEMENT = "tut_go_achievement";
    static constexpr const char* KEY_UNLOCK_HATCH = "tut_hatch_alien";
    static constexpr const char* KEY_AFTER_HATCH = "tut_after_hatch";
    static constexpr const char* KEY_GO_SOCIAL = "tut_go_social";
    static constexpr const char* KEY_SOCIAL_ADD_NPC = "tut_social_add_npc";
    static constexpr const char* KEY_AFTER_ALIEN_UPGRADE = "tut_upgrade_alien";
    static constexpr const char* KEY_AFTER_USE_CARD = "tut_gain_spark";
    static constexpr const char* KEY_SHOW_COLOR_PLANET = "tut_color_planet";
    static constexpr const char* KEY_UNLOCK_GUILD = "tut_unlock_guild";
    static constexpr const char* KEY_SHOW_EVENT_LEVEL = "tut_event_level";
    static constexpr const char* KEY_GO_HATCH = "tut_go_hatch_alien";
    static constexpr const char* KEY_GO_EXPEDITION = "tut_go_expedition";

    static constexpr int UNLOCK_GUILD_LEVEL = 10;

    static GlobalHooks Hooks;
    static GlobalLinks Links;

    // Set while a tutorial step shows.
    static inline bool IsBackButtonDisabled = false;
    // The next loading screen shows the hint for a lost level.
    static inline bool ShowGameOverHint = false;
    static inline bool IsPromoShown = false;
    // Since they were last reported to analytics.
    static inline int m_winGameCountPerSession = 0;
    static inline int m_loseGameCountPerSession = 0;

    // Resets every manager and returns to the login scene.
    static void RestartGame();
    // The flags and counters alone.
    static void ResetRunState();

    // The experience that the player's current level takes.
    static int GetMaxExp();

    static void IncreaseTotalGameCount();
    static void IncreaseSessionWinGameCount() { ++m_winGameCountPerSession; }
    static void IncreaseSessionLoseGameCount() { ++m_loseGameCountPerSession; }
    static void ResetSessionGameCount() { m_winGameCountPerSession = m_loseGameCountPerSession = 0; }

    // These show nothing unless one is due. One in four is the cross-promotion.
    static void ShowMainMenuInterstitialAd();
    static void ShowExpeditionInterstitialAd();
    static void ShowAchievementInterstitialAd();

    static void SetLastSortingOption(SORTING_OPTION sort);
    static SORTING_OPTION GetLastSortingOption();

    static void OpenSupportPage();
    static void OpenRateUsPage();
    static void OpenUpdatePage();
};

}  // namespace mv
