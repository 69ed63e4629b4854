/*
 * Sends the player back to the login scene and decides when a full-screen promotion or advert is
 * due. The counters behind those decisions sit in one file-local struct, which
 * IncreaseTotalGameCount feeds, the Show methods read and a restart clears. What is due is shown
 * through Hooks, whose defaults do nothing. The remaining methods keep the card sorting choice and
 * open the pages named in Links.
 */
#include "foundation/Global.h"

#include <spdlog/spdlog.h>

#include "data/PlayerQueries.h"
#include "data/units/PlayerExperienceData.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "foundation/AudioManager.h"
#include "foundation/LoadingManager.h"

namespace mv {
namespace {

constexpr const char* SORTING_KEY = "card_sorting_option";

// Newcomers are spared: these level indexes of the first planet must be won first.
constexpr int FIRST_PROMOTION_LEVEL = 2;
constexpr int FIRST_ADVERT_LEVEL = 9;
constexpr int SHOWS_PER_PROMOTION = 4;
constexpr int GAMES_PER_INTERSTITIAL = 3;

struct Pacing {
    // Set by the main menu's interstitials after the first and cleared by the next counted game,
    // so that coming back to the menu at the same count shows no other.
    bool isAdShown = false;
    int totalGameCount = 0;
    int adsShownCount = 0;
    int expeAdsShownCount = 0;
    int achAdsShownCount = 0;
} pacing;

bool IsWon(int levelIndex) {
    return PlayerQueries::Instance().IsLevelCompleted(ZONE_TYPE::ZONE_1, ZONE_DIFFICULTY_TYPE::NORMAL, levelIndex);
}

void ShowInterstitial(int& shownCount, const std::string& location) {
    // The count is tested before it rises: 0, 4 and 8 bring the cross-promotion, 1, 2 and 3 the
    // advert. Each place passes its own counter and so has its own cycle.
    if (shownCount++ % SHOWS_PER_PROMOTION == 0) {
        Global::Hooks.showCrossPromotion(location);
        spdlog::info("Showing cross promo interstitial");
    } else {
        Global::Hooks.showAdvert();
        spdlog::info("Showing interstitial");
    }
}

void ShowAfterPopup(int& shownCount, const std::string& location) {
    // The first show asks only for level index 2; every later one asks for index 9.
    if (IsWon(shownCount == 0 ? FIRST_PROMOTION_LEVEL : FIRST_ADVERT_LEVEL)) ShowInterstitial(shownCount, location);
}

Routine RestartOnArrival() {
    co_await WaitUntil([] { return !LoadingManager::Instance().IsLoading(); });
    Global::RestartGame();
}

}  // namespace

GlobalHooks Global::Hooks;
GlobalLinks Global::Links;

void Global::RestartGame() {
    auto& loader = LoadingManager::Instance();
    // A running change cannot be turned round, and its scene would arrive to find the player gone.
    if (loader.IsLoading() && loader.CurrentScene() != SCENE_TYPE::LOGIN_MENU_SCENE) {
        loader.Start(RestartOnArrival());
        return;
    }
    AudioManager::Instance().StopBGM(/*animate=*/false);
    Hooks.resetManagers();
    ResetRunState();
    // When a change to the login scene already runs, LoadScene ignores this call and that change
    // finishes the restart.
    loader.LoadScene(SCENE_TYPE::LOGIN_MENU_SCENE);
    spdlog::info("Restarting scene");
}

void Global::ResetRunState() {
    IsBackButtonDisabled = ShowGameOverHint = IsPromoShown = false;
    ResetSessionGameCount();
    // With the counts at zero, the next interstitial in each place is a cross-promotion again.
    pacing = {};
}

int Global::GetMaxExp() { return PlayerExpData->GetRequiredExp(PlayerQueries::Instance().GetPlayerLevel() - 1); }

void Global::IncreaseTotalGameCount() {
    ++pacing.totalGameCount;
    pacing.isAdShown = false;
}

void Global::ShowMainMenuInterstitialAd() {
    // The branch for the first show does not look at the game count, so without this it could come
    // before any game is counted.
    if (pacing.totalGameCount == 0) return;
    if (pacing.adsShownCount == 0) {
        if (!IsWon(FIRST_PROMOTION_LEVEL)) return;
    } else {
        // After the first show only counts divisible by three qualify: 6 may show one, 7 and 8 do
        // not.
        if (pacing.isAdShown || !IsWon(FIRST_ADVERT_LEVEL) || pacing.totalGameCount % GAMES_PER_INTERSTITIAL != 0)
            return;
        pacing.isAdShown = true;
    }
    ShowInterstitial(pacing.adsShownCount, "mainMenu");
}

void Global::ShowExpeditionInterstitialAd() { ShowAfterPopup(pacing.expeAdsShownCount, "expedition"); }

void Global::ShowAchievementInterstitialAd() { ShowAfterPopup(pacing.achAdsShownCount, "achievement"); }

// Saved as the enumerator's number, so renumbering SORTING_OPTION would change the meaning of
// choices already stored.
void Global::SetLastSortingOption(SORTING_OPTION sort) { KeyValueStore::SetInt(SORTING_KEY, static_cast<int>(sort)); }

SORTING_OPTION Global::GetLastSortingOption() {
    return static_cast<SORTING_OPTION>(KeyValueStore::GetInt(SORTING_KEY));
}

void Global::OpenSupportPage() { Application::OpenUrl(Links.support); }

void Global::OpenRateUsPage() {
    Application::OpenUrl(Links.store);
    spdlog::info("Opening Rate Us page");
}

void Global::OpenUpdatePage() {
    Application::OpenUrl(Links.store);
    spdlog::info("Opening Update page");
}

}  // namespace mv
