// The effect manager's sprite animations, and the small effects of tiles that change.
#include "foundation/GameUtils.h"
#include "game/effects/EffectManager.h"
#include "units/TileUnit.h"

namespace mv {
namespace {

constexpr auto CELL = static_cast<float>(GameUtils::TILE_SIZE);
constexpr int JUMPING_TILE_ORDER = 190;

}  // namespace

Sprite& EffectManager::GetAnimatedSprite(std::string_view clip) {
    Sprite& sprite = GetEffectSprite();
    sprite.Play(clip);
    return sprite;
}

// The picture points up. LEFT turns it by 90 degrees, DOWN flips it, RIGHT does both, and the
// remaining directions leave it as it is.
Sprite& EffectManager::GetFistSprite(DIRECTION dir) {
    Sprite& fist = GetEffectSprite("eft_bigfist_up");
    if (dir == DIRECTION::RIGHT || dir == DIRECTION::LEFT) fist.SetRotation(90);
    if (dir == DIRECTION::RIGHT || dir == DIRECTION::DOWN) fist.SetScale({1, -1});
    return fist;
}

// Give this the tween that ends last. Once it completes, the sprite may be handed to another
// effect, and a tween still running would then move or fade that one.
void EffectManager::ReturnAfter(const Tween& last, Sprite& sprite) {
    last.OnComplete([this, &sprite] { OnEffectSpriteDone(sprite); });
}

void EffectManager::FlashSprite(Sprite& sprite, float inDuration, float stayDuration, float outDuration) {
    sprite.SetAlpha(0);
    Tweens::Fade(sprite, 1, inDuration);
    // The fade out waits for the fade in and the stay: with 0.1, 0.3 and 0.2 it starts at 0.4 s
    // and the sprite goes back at 0.6 s.
    ReturnAfter(Tweens::Fade(sprite, 0, outDuration).SetEase(Ease::InQuad).SetDelay(inDuration + stayDuration), sprite);
}

void EffectManager::FadeInOutSprite(Sprite& sprite, float duration, bool destroy) {
    sprite.SetAlpha(0);
    // Two yoyo loops are one fade in and one fade out, so this takes twice the duration. Without
    // destroy, the sprite is left invisible and the caller still has to return it.
    const Tween fade = Tweens::Fade(sprite, 1, duration).SetEase(Ease::Linear).SetLoops(2, Loop::Yoyo);
    if (destroy) ReturnAfter(fade, sprite);
}

void EffectManager::RotateFadeInOutSprite(Sprite& sprite, float duration, bool /*destroy*/) {
    Tweens::Scale(sprite, 1.5f, duration).SetEase(Ease::Linear).SetLoops(2, Loop::Yoyo);
    Tweens::Rotate(sprite, -80, duration).SetEase(Ease::Linear).SetLoops(5, Loop::Incremental);
    // The fade decides how long the sprite lives: it goes back after two durations, although the
    // spin above is set up for five loops.
    FadeInOutSprite(sprite, duration, true);
}

void EffectManager::FadeInSprite(Sprite& sprite, bool destroy, float delay, float duration) {
    // With a delay the current alpha is kept until the tween begins. The tween names its own start
    // value of 0, so it does not depend on what the alpha was.
    if (delay <= 0) sprite.SetAlpha(0);
    const Tween fade = Tweens::Value(sprite, 0.f, 1, duration, [&sprite](float alpha) { sprite.SetAlpha(alpha); });
    fade.SetDelay(delay);
    if (destroy) ReturnAfter(fade, sprite);
}

void EffectManager::FadeOutSprite(Sprite& sprite, bool destroy, float delay, float duration) {
    const Tween fade = Tweens::Fade(sprite, 0, duration).SetDelay(delay);
    if (destroy) ReturnAfter(fade, sprite);
}

void EffectManager::MoveToAndFadeOut(Sprite& sprite, Vec2 targetPos) {
    Tweens::Move(sprite, targetPos, 0.1f);
    Tweens::Scale(sprite, sprite.Scale() * 2.f, 0.1f);
    // The fade waits out the 0.1 s of movement and growth, so it is the last tween and can return
    // the sprite, 0.3 s after the call.
    FadeOutSprite(sprite, true, 0.1f, 0.2f);
}

// The second yoyo loop brings the old colour back, so the flash lasts 0.15 s in total.
// FadeToColor, by contrast, keeps the new colour.
Tween EffectManager::FlashToColor(Visual& sprite, Color toColor) {
    return Tweens::Tint(sprite, toColor, 0.075f).SetEase(Ease::Linear).SetLoops(2, Loop::Yoyo);
}

void EffectManager::FadeToColor(Visual& sprite, Color color) {
    Tweens::Tint(sprite, color, 0.2f).SetEase(Ease::Linear);
}

void EffectManager::FadeToColor(Visual& sprite, int r, int g, int b) {
    // Each channel must lie within 0 to 255, as a larger one would spill into its neighbour: 255,
    // 128, 0 packs to 0xff8000.
    FadeToColor(sprite, Color::Rgb(static_cast<unsigned>(r << 16 | g << 8 | b)));
}

Tween EffectManager::WobbleSprite(Visual& sprite) {
    return Tweens::ScaleContent(sprite, Vec2(1.4f, 0.7f), 0.08f).SetLoops(2, Loop::Yoyo);
}

void EffectManager::JumpSprite(Node& sprite) {
    // A node that is already tweening is left alone, so quick repeated calls do not pile up. The
    // heights below are end values and not offsets: the node comes to rest at y 1.7 wherever it
    // started.
    if (Tweens::IsTweening(sprite)) return;
    Tweens::MoveY(sprite, 15, 0.04f);
    Tweens::MoveY(sprite, 1.7f, 0.04f).SetEase(Ease::InQuad).SetDelay(0.04f);
}

Tween EffectManager::ShowIdleEffect(Node& node) {
    return Tweens::Sequence(node)
        .Append(Tweens::Scale(node, Vec2(1.2f, 0.8f), 0.08f))
        .Append(Tweens::Scale(node, 1.f, 0.08f).SetEase(Ease::OutBounce));
}

Tween EffectManager::ShakeUnitSprite(TileUnit& unit) {
    // The HP bar is taken off its parent for the shake, and the completion handler puts it back.
    // The relative rotation goes out and back in 2 x 0.06 s, which matches the 0.12 s punch beside
    // it.
    unit.SetHPBarParent(/*removeParent=*/true);
    return Tweens::Sequence(unit)
        .Append(Tweens::Rotate(unit, -20, 0.06f).SetRelative().SetLoops(2, Loop::Yoyo))
        .Join(Tweens::Punch(unit, {25, 0}, 0.12f, 20))
        .OnComplete([&unit] { unit.SetHPBarParent(/*removeParent=*/false); });
}

Tween EffectManager::JumpTileToTarget(Tile& tile, Vec2i targetGrid, float duration) {
    // The peak lies two rows past the higher row number of start and target: a jump from row 3 to
    // row 5 peaks at row 7, and one from row 5 to row 3 does too.
    const Vec2i peakGrid{targetGrid.x, std::max(targetGrid.y, tile.m_y) + 2};
    const Vec2 peak = GameUtils::GetTilePosition(peakGrid, tile.m_size);
    const Vec2 landing = GameUtils::GetTilePosition(targetGrid, tile.m_size);
    // The order has to be read before the tile is raised, since the landing restores it.
    const int restingOrder = tile.SortingOrder();
    tile.SetSortingLayer(JUMPING_TILE_ORDER);

    // Height runs in two halves while x moves evenly throughout, which bends the path into an arc.
    // For a 1 s jump the tile rises and grows until 0.5 s, falls from there, and shrinks back to
    // normal size between 0.9 s and 1 s.
    Tweens::MoveY(tile, peak.y, duration / 2);
    Tweens::MoveX(tile, peak.x, duration).SetEase(Ease::Linear);
    Tweens::Scale(tile, 1.4f, duration / 2);
    Tweens::Scale(tile, 1.f, 0.1f * duration).SetEase(Ease::Linear).SetDelay(0.9f * duration);
    return Tweens::MoveY(tile, landing.y, duration / 2)
        .SetEase(Ease::InQuad)
        .SetDelay(duration / 2)
        .OnComplete([&tile, restingOrder] { tile.SetSortingLayer(restingOrder); });
}

void EffectManager::ShowMorphEffect(Vec2 pos, float duration) {
    Sprite& morph = GetMorphSprite();
    morph.SetPosition(pos);
    // The duration serves as the delay, so the morph stays fully visible that long and then takes
    // another 0.2 s to vanish.
    FadeOutSprite(morph, true, duration, 0.2f);
}

void EffectManager::ShowMimicFlashEffect(Vec2 tilePos, const Tile& copyTile, DIRECTION dir, float duration) {
    const Vec2 step = GameUtils::GetMoveFromDirection(dir);

    Sprite& beam = GetMimicFlash();
    beam.SetSize({2 * CELL, CELL});
    beam.SetColor({0.16f, 0.69f, 1, 1});
    beam.SetRotation(GameUtils::GetEulerAngleByDirection(dir) + 90);
    // The beam is set half a cell back from the tile, against dir, while the copy starts one cell
    // ahead along dir and slides onto the tile.
    beam.SetPosition(tilePos - step * CELL / 2.f);
    // The beam goes back through the sliced-sprite pool and the copy below through its own
    // handler; neither goes through OnEffectSpriteDone.
    Tweens::Fade(beam, 0, duration).OnComplete([this, &beam] { AddSlicedEffectObjectToPool(beam); });

    Sprite& copy = GetGameEffectSprite(copyTile.SpriteName());
    copy.SetOrder(DEFAULT_SORTING_ORDER - 1);
    copy.SetPosition(tilePos + step * CELL);
    // The eased fade keeps the copy visible for most of the slide: halfway through, its alpha is
    // still 0.75.
    Tweens::Fade(copy, 0, duration).SetEase(Ease::InQuad);
    Tweens::Move(copy, tilePos, duration).SetEase(Ease::Linear).OnComplete([this, &copy] {
        OnGameEffectSpriteDone(copy);
    });
}

void EffectManager::ShowObstacleExplosion(const std::vector<Vec2i>& cells) {
    for (const Vec2i& cell : cells) ShowFX(FX::THUNDER_STONE, GameUtils::GetTilePosition(cell));
}

}  // namespace mv
