/*
 * Measures redrawing by stepping the engine itself, comparing each frame's batches with earlier
 * ones and adding up the areas that differ.
 */
#include "support/Redraws.h"

#include "engine/core/Time.h"
#include "engine/render/ChangedAreas.h"

namespace mv {

Redraws RedrawsAtRest(Hands& hands, float seconds) {
    constexpr float UNTOUCHED = 3;
    const Rect screen{{0, 0}, {Screen::WIDTH, Screen::Height()}};
    const float screenArea = screen.Size().x * screen.Size().y;
    ChangedAreas changes;
    Redraws redraws;
    hands.SetFrameRunner([&](Engine& engine) {
        engine.Step();
        const std::span<const Rect> areas = changes.Compare(engine.Paint().Batches(), screen, Time::IsAmbientFrame());
        redraws.frames += areas.empty() ? 0 : 1;
        for (const Rect& area : areas) redraws.screens += area.Size().x * area.Size().y / screenArea;
    });
    hands.Wait(UNTOUCHED);
    // Drops the counts of the untouched seconds, while `changes` goes on from the last frame.
    redraws = {};
    hands.Wait(seconds);
    // The runner refers to locals, so it must go before they do.
    hands.SetFrameRunner({});
    return redraws;
}

}  // namespace mv
