/*
 * Brings the program's layers together at start-up, mostly by storing callbacks that lower layers
 * call later. CreateManagers sets the order: popup layouts, platform services, foundation, then
 * the hooks of the backend, player data, world, friends and guild. ResetManagers is itself handed
 * over as a hook, so the foundation can restart the game without knowing the managers above it.
 */
#include "app/Managers.h"

#include "account/TimeManager.h"
#include "account/session/GameSession.h"
#include "account/session/UserPlayer.h"
#include "account/session/ZoneManager.h"
#include "app/BackendWiring.h"
#include "app/GuildWiring.h"
#include "app/PlatformServices.h"
#include "app/PlayerWiring.h"
#include "app/PopupTable.h"
#include "app/SocialWiring.h"
#include "app/WorldWiring.h"
#include "backend/ParseManager.h"
#include "engine/platform/Application.h"
#include "foundation/AndroidInputHandler.h"
#include "foundation/Global.h"
#include "foundation/LoadingManager.h"
#include "foundation/MultiLanguageSetting.h"
#include "foundation/native/MainThreadDispatcher.h"
#include "guild/service/GuildManager.h"
#include "services/ads/SSAgent.h"
#include "services/crosspromo/CrossPromoAgent.h"
#include "social/service/FriendManager.h"
#include "ui/widgets/NotificationManager.h"
#include "world/event/EventLevelManager.h"
#include "world/supply/SupplyShips.h"

namespace mv {
namespace {

// For a restart of the game: every manager that holds something of the signed-in player.
void ResetManagers() {
    // The instances are cleared one by one, so a new manager that keeps player data needs its own
    // line here, or that data outlives the restart.
    GameSession::Instance().Reset();
    UserPlayer::Instance().Reset();
    FriendManager::Instance().Reset();
    GuildManager::Instance().Reset();
    ParseManager::Instance().Reset();
    EventLevelManager::Instance().Reset();
    SupplyShips::Instance().Reset();
    ZoneManager::Instance().Reset();
    NotificationManager::Instance().Reset();
    TimeManager::Instance().Reset();
}

void WireFoundation() {
    MultiLanguageSetting::init();
    // Called for its effect alone; the returned instance is dropped.
    AndroidInputHandler::Instance();
    auto& loader = LoadingManager::Instance();
    // Work queued for the main thread runs at the start of a frame. The loader is the subscriber
    // here and for the scene callback below.
    Application::FrameStarted().Subscribe(&loader, MainThreadDispatcher::RunQueued);
    loader.OnSceneLeavingCallback.Subscribe(&loader, [] { NotificationManager::Instance().Reset(); });
    // Assigns the whole struct, so a hook set earlier and not named here would be lost.
    Global::Hooks = {
        .resetManagers = ResetManagers,
        .showCrossPromotion =
            [](const std::string& location) { CrossPromoAgent::Instance().showInterstitial(location); },
        .showAdvert = [] { SSAgent::Instance().showInterstitials(); },
    };
}

}  // namespace

// Game's constructor calls this before Launch loads the first scene, so the hooks are in place
// when that scene starts.
void CreateManagers() {
    FillPopupTable();
    StartPlatformServices();
    WireFoundation();
    WireBackendBoxes();
    WirePlayerQueries();
    WireWorld();
    WireSocial();
    WireGuild();
}

}  // namespace mv
