/*
 * Wraps a rewarded video of SSAgent with a touch blocker and muted music, and undoes both when the
 * result arrives.
 */
#include "services/ads/AdSupplyManager.h"

#include <spdlog/spdlog.h>

#include "engine/layout/Theme.h"
#include "engine/widgets/Button.h"
#include "foundation/AudioManager.h"
#include "services/Callbacks.h"
#include "services/ads/SSAgent.h"

namespace mv {
namespace {

// Lies over the whole game and under the system's screens, of which the video is one.
Handle<Node> BlockTouches() {
    Button& blocker = Scenes::Persistent().Add<Button>();
    blocker.SetName("VideoBlocker");
    blocker.SetSize({Screen::WIDTH, Screen::MAX_HEIGHT});
    blocker.SetLayer(Theme::GetLayer("Overlay"));
    return blocker;
}

}  // namespace

bool AdSupplyManager::ShowVideoAds(const std::string& placement, std::function<void(bool)> callback) {
    AudioManager& audio = AudioManager::Instance();
    // The volume is noted before muting, and only music that was on is muted and later restored.
    const bool mutesMusic = audio.IsBGMOn();
    const float volume = audio.BGMVolume();
    const bool started = SSAgent::Instance().showVideoAds(placement, [=, this](bool success) {
        // Everything is undone before the caller hears the result. A callback that starts the next
        // video would otherwise note the volume while still muted, and have its new blocker
        // destroyed.
        if (m_blocker) m_blocker->Destroy();
        if (mutesMusic) AudioManager::Instance().SetBGMVolume(volume);
        CallIfSet(callback, success);
    });
    // A refused video does not call back, so the blocker and the muting wait until the start is
    // certain.
    if (!started) return false;
    m_blocker = BlockTouches();
    if (mutesMusic) audio.SetBGMVolume(0);
    return true;
}

}  // namespace mv
