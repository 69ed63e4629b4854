// Ready-made animations of sprites and labels. Each returns its tween, for further settings.
#pragma once

#include "engine/tween/Tween.h"

namespace mv::TweenUtils {

// From alpha 0. With children, every active sprite and label below goes to 1 too, and `opacity` is not used.
Tween FadeIn(Visual& visual, float duration, bool includeChildren = false, float opacity = 1);
Tween FadeOut(Visual& visual, float duration, bool includeChildren = false, float delay = 0, Ease ease = Ease::InQuad);
// Every sprite and label at or below the node, inactive ones included. They return the last tween made.
Tween FadeInAll(Node& node, float duration, float delay = 0);
Tween FadeOutAll(Node& node, float duration, float delay = 0);
Tween FadeColor(Visual& visual, Color fromColor, Color toColor, float duration);

// These run for ever.
Tween FlashSpriteLoop(Visual& visual, float fromAlpha, float toAlpha, float duration, float delay = 0);
Tween FlashColorLoop(Visual& visual, float fromAlpha, float toAlpha, float fadeDuration, float stayDuration,
                     float delay = 0);
Tween MoveBackForth(Node& node, Vec2 offset, float duration);
// Turns by `deg` every `sec`.
Tween CreateRotation(Node& node, float deg, float sec);

// These three change the content scale, so children keep their size.
Tween ScaleBackForth(Visual& visual, Vec2 scaleTo, float duration);
// Overshoots far before it settles.
Tween ScaleElastic(Visual& visual, Vec2 scale, float duration);
Tween ScaleTo(Visual& visual, float targetScale, float duration);

void JumpLabelFadeOut(Visual& label, float offset, float duration, float delayBeforeFade);

}  // namespace mv::TweenUtils
