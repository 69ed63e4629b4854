// The gatekeeper of rewarded videos: while one plays, the game takes no touches and the music is silent.
#pragma once

#include <functional>
#include <string>

#include "foundation/Singleton.h"

namespace mv {

class AdSupplyManager : public Singleton<AdSupplyManager> {
public:
    static constexpr const char* PLANET_PLACEMENT = "planetZone";
    static constexpr const char* MAP_PLACEMENT = "mapZone";

    // Nothing of it belongs to the signed-in player.
    void Reset() override {}

    // False when no video starts. Otherwise the game takes no touches until the callback is told whether the video was
    // watched to its end. The callback must check that whatever it captured still lives.
    bool ShowVideoAds(const std::string& placement, std::function<void(bool)> callback);

private:
    Handle<Node> m_blocker;
};

}  // namespace mv
