/*
 * Builds stock fades, flashes, moves and scalings out of the engine's tweens. The plain fades
 * share one helper that starts a separate tween for each visual and hands back the last, so a
 * setting made on the result reaches that one alone. The flashes are built as sequences, which
 * lets a wait and several fades loop as one unit. Starting alphas and colours are written during
 * the call itself, not when the tween begins to play.
 */
#include "foundation/TweenUtils.h"

#include "engine/render/Visual.h"

namespace mv::TweenUtils {
namespace {

constexpr float ELASTIC_OVERSHOOT = 10;
constexpr float LABEL_JUMP_HEIGHT = 50;

Tween FadeEach(const std::vector<Visual*>& visuals, std::optional<float> from, float to, float duration, float delay,
               Ease ease) {
    // With no visuals to fade, the caller gets this default-made tween, which animates nothing.
    Tween last;
    for (Visual* visual : visuals) {
        // Set before the delay runs, so a visual that is to fade in is already hidden while it
        // waits. Without a start value, the fade sets out from the present alpha.
        if (from) visual->SetAlpha(*from);
        last = Tweens::Fade(*visual, to, duration).SetDelay(delay).SetEase(ease);
    }
    return last;
}

std::vector<Visual*> Targets(Visual& visual, bool includeChildren) {
    std::vector<Visual*> targets;
    if (includeChildren) targets = visual.FindAll<Visual>();
    // Serves both the single-visual case and a search that found nothing, so the list is never
    // empty.
    if (targets.empty()) targets.push_back(&visual);
    return targets;
}

Tween LinearFade(Visual& visual, float to, float duration) {
    return Tweens::Fade(visual, to, duration).SetEase(Ease::Linear);
}

Tween FlashIn(Visual& visual, float fromAlpha, float toAlpha, float duration, float delay) {
    visual.SetAlpha(fromAlpha);
    const Tween sequence = Tweens::Sequence(visual);
    // The wait is a step inside the sequence, so it belongs to what the callers loop and is not a
    // single wait before the first round.
    if (delay > 0) sequence.AppendInterval(delay);
    return sequence.Append(LinearFade(visual, toAlpha, duration));
}

}  // namespace

Tween FadeIn(Visual& visual, float duration, bool includeChildren, float opacity) {
    return FadeEach(Targets(visual, includeChildren), 0.f, includeChildren ? 1 : opacity, duration, 0, Ease::OutQuad);
}

Tween FadeOut(Visual& visual, float duration, bool includeChildren, float delay, Ease ease) {
    return FadeEach(Targets(visual, includeChildren), std::nullopt, 0, duration, delay, ease);
}

Tween FadeInAll(Node& node, float duration, float delay) {
    return FadeEach(node.FindAll<Visual>(/*includeInactive=*/true), 0.f, 1, duration, delay, Ease::Linear);
}

Tween FadeOutAll(Node& node, float duration, float delay) {
    return FadeEach(node.FindAll<Visual>(/*includeInactive=*/true), std::nullopt, 0, duration, delay, Ease::Linear);
}

Tween FadeColor(Visual& visual, Color fromColor, Color toColor, float duration) {
    visual.SetColor(fromColor);
    return Tweens::Tint(visual, toColor, duration);
}

Tween FlashSpriteLoop(Visual& visual, float fromAlpha, float toAlpha, float duration, float delay) {
    return FlashIn(visual, fromAlpha, toAlpha, duration, delay).SetLoops(FOREVER, Loop::Yoyo);
}

// One round is delay, fade, stay and fade back: with no delay, a fade of 0.5 and a stay of 1, it
// takes 2 seconds. It ends on the alpha it began with, so the next round starts without a jump.
Tween FlashColorLoop(Visual& visual, float fromAlpha, float toAlpha, float fadeDuration, float stayDuration,
                     float delay) {
    return FlashIn(visual, fromAlpha, toAlpha, fadeDuration, delay)
        .AppendInterval(stayDuration)
        .Append(LinearFade(visual, fromAlpha, fadeDuration))
        .SetLoops(FOREVER);
}

Tween MoveBackForth(Node& node, Vec2 offset, float duration) {
    // The far end is worked out from the position at the time of the call. Starting it again while
    // the node is under way would shift the whole path.
    return Tweens::Move(node, node.Position() + offset, duration).SetLoops(FOREVER, Loop::Yoyo);
}

Tween CreateRotation(Node& node, float deg, float sec) {
    // Each round adds to the angle reached so far: 90 degrees gives 90, 180, 270 and so on. The
    // linear ease keeps the speed even where the rounds join.
    return Tweens::Rotate(node, deg, sec).SetLoops(FOREVER, Loop::Incremental).SetRelative().SetEase(Ease::Linear);
}

Tween ScaleBackForth(Visual& visual, Vec2 scaleTo, float duration) {
    return Tweens::ScaleContent(visual, scaleTo, duration).SetLoops(FOREVER, Loop::Yoyo).SetEase(Ease::Linear);
}

Tween ScaleElastic(Visual& visual, Vec2 scale, float duration) {
    return Tweens::ScaleContent(visual, scale, duration).SetEase(Ease::OutBack, ELASTIC_OVERSHOOT);
}

Tween ScaleTo(Visual& visual, float targetScale, float duration) {
    return Tweens::ScaleContent(visual, targetScale, duration);
}

void JumpLabelFadeOut(Visual& label, float offset, float duration, float delayBeforeFade) {
    Tweens::Jump(label, label.Position() + Vec2(0, offset), LABEL_JUMP_HEIGHT, 1, duration);
    // Runs beside the jump and ends with it: for a duration of 2 and a delay of 0.5, the fade
    // lasts 1.5. The delay must therefore not exceed the duration.
    Tweens::Fade(label, 0, duration - delayBeforeFade).SetDelay(delayBeforeFade);
}

}  // namespace mv::TweenUtils
