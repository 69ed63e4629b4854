// The gatekeeper of rewarded videos, which also knows whether the world map's two supply ships are due.
#pragma once

#include <functional>
#include <string>

#include "foundation/Singleton.h"

namespace mv {

class AdSupplyManager : public Singleton<AdSupplyManager> {
public:
    static constexpr const char* PLANET_PLACEMENT = "planetZone";
    static constexpr const char* MAP_PLACEMENT = "mapZone";

    // A supply is ready when its video is, and its cool-down on the device's clock has passed.
    void InitAdSupplyManager();
    bool IsPlanetSupplyReady() const { return m_isPlanetSupplyReady; }
    bool IsMapSupplyReady() const { return m_isMapSupplyReady; }
    // These start the cool-down. The time travels with the record's next save.
    void ResetPlanetSupply();
    void ResetMapSupply();
    void Reset() override { m_isPlanetSupplyReady = m_isMapSupplyReady = false; }

    // False when no video starts. Otherwise the game takes no touches until the callback is told whether the video was
    // watched to its end. The callback must check that whatever it captured still lives.
    bool ShowVideoAds(const std::string& placement, std::function<void(bool)> callback);

private:
    bool m_isPlanetSupplyReady = false;
    bool m_isMapSupplyReady = false;
    Handle<Node> m_blocker;
};

}  // namespace mv
