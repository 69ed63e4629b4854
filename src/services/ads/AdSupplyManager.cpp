#include "services/ads/AdSupplyManager.h"

#include <spdlog/spdlog.h>

#include "backend/ParseManager.h"
#include "data/GameData.h"
#include "engine/layout/Theme.h"
#include "engine/widgets/Button.h"
#include "foundation/AudioManager.h"
#include "foundation/Global.h"
#include "services/Callbacks.h"
#include "services/ads/SSAgent.h"

namespace mv {
namespace {

bool IsSupplyReady(const char* placement, std::optional<DateTime> lastTaken, float coolDownMinutes) {
    if (!SSAgent::Instance().isVideoAdsAvailable(placement)) return false;
    const bool isPlanet = std::string_view(placement) == AdSupplyManager::PLANET_PLACEMENT;
    if (!lastTaken) {
        spdlog::info("First time {} Supply!", isPlanet ? "Planet" : "Map");
        return true;
    }
    spdlog::info("Last {} Time: {}", isPlanet ? "Supply" : "Map", lastTaken->ToIso());
    return (DateTime::Now() - *lastTaken).TotalMinutes() >= coolDownMinutes;
}

// Lies over the whole game and under the system's screens, of which the video is one.
Handle<Node> BlockTouches() {
    Button& blocker = Scenes::Persistent().Add<Button>();
    blocker.SetName("VideoBlocker");
    blocker.SetSize({Screen::WIDTH, Screen::MAX_HEIGHT});
    blocker.SetLayer(Theme::GetLayer("Overlay"));
    return blocker;
}

}  // namespace

void AdSupplyManager::InitAdSupplyManager() {
    const ParseManager& player = ParseManager::Instance();
    m_isPlanetSupplyReady =
        IsSupplyReady(PLANET_PLACEMENT, player.GetPlanetSupplyTime(), Global::GameData->PLANET_SUPPLY_TIME_IN_MINS);
    m_isMapSupplyReady =
        IsSupplyReady(MAP_PLACEMENT, player.GetMapSupplyTime(), Global::GameData->MAP_SUPPLY_TIME_IN_MINS);
}

void AdSupplyManager::ResetPlanetSupply() {
    m_isPlanetSupplyReady = false;
    ParseManager::Instance().SetPlanetSupplyTime(DateTime::Now());
    spdlog::info("Prepare for next Planet supply");
}

void AdSupplyManager::ResetMapSupply() {
    m_isMapSupplyReady = false;
    ParseManager::Instance().SetMapSupplyTime(DateTime::Now());
    spdlog::info("Prepare for next Map supply");
}

bool AdSupplyManager::ShowVideoAds(const std::string& placement, std::function<void(bool)> callback) {
    AudioManager& audio = AudioManager::Instance();
    const bool mutesMusic = audio.IsBGMOn();
    const float volume = audio.BGMVolume();
    const bool started = SSAgent::Instance().showVideoAds(placement, [=, this](bool success) {
        if (m_blocker) m_blocker->Destroy();
        if (mutesMusic) AudioManager::Instance().SetBGMVolume(volume);
        CallIfSet(callback, success);
    });
    if (!started) return false;
    m_blocker = BlockTouches();
    if (mutesMusic) audio.SetBGMVolume(0);
    return true;
}

}  // namespace mv
