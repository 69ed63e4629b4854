/*
 * Centres the draggable panorama at the start, shifts the two layers behind it whenever it
 * scrolls, and scatters the stars. The scroll area alone holds the position, and both layer
 * offsets are worked out afresh from it on each scroll. The stars are placed once, and the scroll
 * handler does not touch them.
 */
#include "world/map/BackgroundManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/ScrollArea.h"

namespace mv {
namespace {
constexpr int LARGE_STARS = 80;
constexpr int SMALL_STARS = 500;
constexpr float LOWEST_STAR = 450;
constexpr float HIGHEST_STAR = 1136;
constexpr int BLINK_PERCENT = 65;
}  // namespace

MV_NODE_TYPE(BackgroundManager);

// At half of the foreground's travel, a layer is at half of its own: with 640 visible, a
// foreground at -2752 puts the midground at -1600 and the background at -832. The visible width
// must stay below FORE_WIDTH, as their difference is the divisor.
float BackgroundManager::LayerX(float layerWidth, float foregroundX, float visibleWidth) {
    const float range = FORE_WIDTH - visibleWidth;
    return (layerWidth - visibleWidth) * (std::clamp(foregroundX, -range, 0.f) / range);
}

void BackgroundManager::OnStart() {
    auto& panorama = Child<ScrollArea>("Panorama");
    panorama.SetContentLength(FORE_WIDTH);
    panorama.Scrolled.Subscribe(this, &BackgroundManager::OnMapScroll);
    panorama.SetValue(0.5f);
    SpawnStars(LARGE_STARS, 5, 10);
    SpawnStars(SMALL_STARS, 1, 4);
}

void BackgroundManager::OnMapScroll() {
    const auto& panorama = Child<ScrollArea>("Panorama");
    Child("Midground").SetX(LayerX(MID_WIDTH, -panorama.Offset(), panorama.VisibleLength()));
    Child("Background").SetX(LayerX(BG_WIDTH, -panorama.Offset(), panorama.VisibleLength()));
}

void BackgroundManager::SpawnStars(int count, int minTenths, int maxTenths) {
    RandomStream& chance = Random::Cosmetic();
    Node& root = Child("Stars");
    // The layout value is only a switch here; BLINK_PERCENT decides how many stars blink.
    const bool mayBlink = Layout().Int("m_blinkStarCount", 50) > 0;
    for (int i = 0; i < count; ++i) {
        auto& star = root.Add<Sprite>(chance.Range(0, 2) == 0 ? "z01_bg_star_03" : "z01_bg_star_04");
        star.SetScale(0.1f * static_cast<float>(chance.Range(minTenths, maxTenths + 1)));
        star.SetPosition({chance.Range(0.f, BG_WIDTH), chance.Range(LOWEST_STAR, HIGHEST_STAR)});
        if (!mayBlink || chance.Range(0, 100) >= BLINK_PERCENT) continue;
        Tweens::Fade(star, 0, static_cast<float>(chance.Range(2, 6)))
            .SetEase(Ease::Linear)
            .SetLoops(FOREVER, Loop::Yoyo)
            .SetAmbient();
    }
}

}  // namespace mv
