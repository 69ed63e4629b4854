// A bar that fills from the left, with an optional text on it.
#pragma once

#include "engine/render/Sprite.h"

namespace mv {

// Its layout is "theme/Widgets#Bar"; the colour is the sprite of its child "Fill".
class ProgressBar : public Sprite {
public:
    float Progress() const;
    // Clamped to 0..1.
    void SetProgress(float fraction);
    // Also writes "value/maximum".
    void SetProgress(int value, int maximum);
    void SetText(std::string_view text);
};

}  // namespace mv
