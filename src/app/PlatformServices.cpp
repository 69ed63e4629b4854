/*
 * Connects the game's services to their desktop implementations. Plugins go into the NativeBridge,
 * while the Facebook, advert and analytics managers are each given an SDK object. Analytics also
 * receives two functions with which it can read the player's place and equipped cards.
 */
#include "app/PlatformServices.h"

#include "account/session/GameSession.h"
#include "account/session/UserPlayer.h"
#include "account/session/ZoneManager.h"
#include "backend/ParseManager.h"
#include "data/cards/PowerCardData.h"
#include "data/levels/LevelData.h"
#include "desktop/CommonPlugin.h"
#include "desktop/CrossPromoPlugin.h"
#include "desktop/DesktopSdks.h"
#include "desktop/DesktopSignIns.h"
#include "desktop/NotificationPlugin.h"
#include "desktop/PlayGamesPlugin.h"
#include "services/ads/SSAgent.h"
#include "services/analytics/AnalyticManager.h"
#include "services/facebook/FBManager.h"
#include "services/gameservice/GameAgent.h"

namespace mv {
namespace {

AnalyticLevel CurrentLevel() {
    const ZoneManager& zones = ZoneManager::Instance();
    const auto& level = GameSession::Instance().GetLevelData();
    // With no level chosen the index is reported as 0, the same as for a level whose index is 0.
    // The values are positional and must follow the field order of AnalyticLevel.
    return {zones.GetWorldType(), zones.GetZone(), zones.GetZoneDifficulty(), level ? level->m_levelIndex : 0,
            ParseManager::Instance().GetDailyEventLevel()};
}

std::optional<int> EquippedPowerIndex(int slot) {
    // A slot outside the container makes at() throw, while a slot without a card gives an empty
    // optional.
    const auto& card = UserPlayer::Instance().EquippedPowers().at(slot);
    return card ? std::optional(card->m_powerIndex) : std::nullopt;
}

}  // namespace

void StartPlatformServices() {
    NativeBridge& bridge = NativeBridge::Instance();
    // Plugins are installed before the services below are touched, so a call these make through
    // the bridge can find its plugin.
    bridge.Install(std::make_shared<AppleSignInPlugin>());
    bridge.Install(std::make_shared<CommonPlugin>());
    bridge.Install(std::make_shared<CrossPromoPlugin>());
    bridge.Install(std::make_shared<NotificationPlugin>());
    bridge.Install(std::make_shared<PlayGamesPlugin>());
    FBManager::Instance().SetSdk(std::make_shared<DesktopFacebookSdk>());
    GameAgent::Instance().resetLogin();
    SSAgent::Instance().init(std::make_shared<DesktopAdSdk>());
    // Passes the functions themselves and not their results, so the state is read when analytics
    // calls them and not at start-up.
    AnalyticManager::Instance().Start(std::make_shared<DesktopAnalyticsSdk>(), {CurrentLevel, EquippedPowerIndex});
}

}  // namespace mv
