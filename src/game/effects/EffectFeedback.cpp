// The effect manager's floating labels, and the flights of collected items to the HUD.
#include <fmt/format.h>

#include "board/tiles/CollectibleTiles.h"
#include "engine/core/Random.h"
#include "engine/layout/Theme.h"
#include "foundation/Language.h"
#include "game/effects/EffectManager.h"

namespace mv {
namespace {

constexpr Color YELLOW = Color::Rgb(0xffeb04);
constexpr Color RED = Color::Rgb(0xff0000);
constexpr Color CRYSTAL_BLUE = Color::Rgb(0x00ceff);
constexpr int FLIGHT_ORDER = 200;
constexpr int DROPS_PER_POTION = 10;
constexpr float BURST_SPEED = 600;
constexpr float HOMING_SPEED = 1200;
constexpr float SMALL_SCALE = 0.6f;

// These fill the bars, and burst downwards as a shower of drops.
bool IsLiquid(COLLECTIBLE_TYPE type) { return type == COLLECTIBLE_TYPE::POTION || type == COLLECTIBLE_TYPE::CRYSTAL; }

// A count of 1 stands for one pickup, which for gold bursts into the number of coins set for its
// size; other counts are used as they are. Liquids ignore the count: three potions still give ten
// drops, while five small coins give five sprites.
int SpriteCount(COLLECTIBLE_TYPE type, int count) {
    if (IsLiquid(type)) return DROPS_PER_POTION;
    if (count != 1) return count;
    switch (type) {
        case COLLECTIBLE_TYPE::SMALL_GOLD: return EffectManager::SMALL_COIN_EFFECT_COUNT;
        case COLLECTIBLE_TYPE::MEDIUM_GOLD: return EffectManager::MEDIUM_COIN_EFFECT_COUNT;
        case COLLECTIBLE_TYPE::BIG_GOLD: return EffectManager::BIG_COIN_EFFECT_COUNT;
        default: return count;
    }
}

}  // namespace

// The label goes back to the pool it came from, which is captured by reference, so the pool has to
// outlive the animation. Both pools passed in here are members of the manager.
void EffectManager::FloatLabel(NodePool<Label>& pool, Vec2 pos, const std::string& text, Color color, float duration,
                               float delay) {
    Label& label = pool.Take(*m_tileRoot);
    label.SetText(text);
    label.SetColor(color);
    // Pure red is too dark to stand out against an ink outline.
    label.SetOutlineColor(color == RED ? Color::White() : Theme::GetColor("ink"));
    label.SetPosition(pos);
    // The fade covers the second half of the jump: with a duration of 1 and a delay of 0.5 the
    // label moves from 0.5 s to 1.5 s and fades from 1 s.
    Tweens::Fade(label, 0, duration / 2).SetDelay(delay + duration / 2);
    Tweens::Jump(label, pos + Vec2(0, 40), 50, 1, duration).SetDelay(delay).OnComplete([&pool, &label] {
        // Fade and jump end at the same moment, so the fade may still be alive here. It is killed
        // before the label is returned, or it could act on the label's next text.
        Tweens::Kill(label);
        pool.Put(label);
    });
}

void EffectManager::ShowNumberLabel(Vec2 pos, const std::string& text, Color color, float duration, float delay) {
    FloatLabel(m_numberLabelPool, pos, text, color, duration, delay);
}

void EffectManager::ShowTextLabel(Vec2 pos, const std::string& text, Color color, float duration, float delay) {
    FloatLabel(m_textLabelPool, pos, text, color, duration, delay);
}

void EffectManager::ShowDamageLabel(Vec2 pos, const std::string& prefix, int damage, Color color) {
    // Prefix and number are joined by a space, so "HP" and 12 read "HP 12".
    ShowNumberLabel(pos, fmt::format("{} {}", prefix, damage), color, 0.75f, 0);
}

void EffectManager::ShowWordLabel(Vec2 pos, const char* key, Color color, float delay) {
    ShowTextLabel(pos, Language::Get(key, "Common"), color, 1, delay);
}

void EffectManager::ShowResistLabel(Vec2 pos, float delay) { ShowWordLabel(pos, "ui_resist", YELLOW, delay); }

void EffectManager::ShowFailLabel(Vec2 pos, float delay) { ShowWordLabel(pos, "ui_fail", RED, delay); }

void EffectManager::ShowMissLabel(Vec2 pos, float delay) { ShowWordLabel(pos, "ui_miss", YELLOW, delay); }

void EffectManager::ShowCriticalLabel(Vec2 pos, float delay) { ShowWordLabel(pos, "ui_critical", YELLOW, delay); }

// The meaning of tag depends on the type: a card colour for small and big sparks, a
// SUPREME_SPARK_TYPE for supreme ones, and unused for the rest. The casts are not checked, so the
// caller must pass the matching kind.
Sprite& EffectManager::GetCollectibleSprite(COLLECTIBLE_TYPE type, int tag) {
    switch (type) {
        case COLLECTIBLE_TYPE::SMALL_SPARK:
            return GetEffectSprite(TileSmallSpark::GetSpriteName(static_cast<POWER_CARD_COLOR>(tag)));
        case COLLECTIBLE_TYPE::BIG_SPARK:
            return GetEffectSprite(TileBigSpark::GetSpriteName(static_cast<POWER_CARD_COLOR>(tag)));
        case COLLECTIBLE_TYPE::SUPREME_SPARK:
            return GetEffectSprite(TileSupremeSpark::GetSpriteName(static_cast<SUPREME_SPARK_TYPE>(tag)));
        case COLLECTIBLE_TYPE::COLLECTION: return GetEffectSprite("tile_item_001");
        case COLLECTIBLE_TYPE::WEAPON: return GetEffectSprite();
        default: break;
    }
    // Types that returned above keep the scale they came with. What reaches this point is drawn as
    // a tinted drop or, for any other type, as a spinning coin, and both are shrunk.
    Sprite& sprite = IsLiquid(type) ? GetEffectSprite("ptc_potion") : GetCoinFlip();
    if (IsLiquid(type)) sprite.SetColor(type == COLLECTIBLE_TYPE::POTION ? RED : CRYSTAL_BLUE);
    sprite.SetScale(SMALL_SCALE);
    return sprite;
}

void EffectManager::FlyCollectibleToUI(Vec2 startPos, Vec2 targetPos, COLLECTIBLE_TYPE type, int tag, int count,
                                       float minRadius, float maxRadius) {
    // Each sprite gets its own random flight and raises its own arrival callback, so a single
    // potion is announced ten times. A count of 0 launches nothing.
    for (int left = SpriteCount(type, count); left > 0; --left) {
        FlySpriteToUI(startPos, targetPos, GetCollectibleSprite(type, tag), type, minRadius, maxRadius);
    }
}

void EffectManager::FlySpriteToUI(Vec2 startPos, Vec2 targetPos, Sprite& sprite, COLLECTIBLE_TYPE type, float minRadius,
                                  float maxRadius) {
    RandomStream& random = Random::Cosmetic();
    sprite.SetOrder(FLIGHT_ORDER);
    sprite.SetPosition(startPos);
    sprite.SetRotation(static_cast<float>(random.Range(0, 181)));

    // Angles from 0 to 180 throw the sprite into the upper half, and the sign turns liquids into
    // the lower one: a roll of 90 sends a coin straight up and a drop straight down.
    const float angle = random.Range(0.f, 180.f) * (IsLiquid(type) ? -1.f : 1.f);
    const float radius = random.Range(minRadius, maxRadius);
    const Vec2 turn = startPos + DirectionAt(angle) * radius;
    // Durations come from distance, so near and far sprites keep the same average speed. A burst
    // radius of 60 takes 0.1 s at 600 units a second, and a target 600 units from the turning
    // point takes another 0.5 s at 1200.
    Tweens::Sequence(sprite)
        .Append(Tweens::Move(sprite, turn, radius / BURST_SPEED))
        .Append(Tweens::Move(sprite, targetPos, glm::distance(turn, targetPos) / HOMING_SPEED).SetEase(Ease::InQuad))
        .OnComplete([this, &sprite, type] {
            // The arrival is announced before the sprite is returned, so a listener that starts
            // another effect cannot be handed this same sprite while it is still in use.
            OnSpriteDidFlyOutCallback.Raise(type);
            OnEffectSpriteDone(sprite);
        });
}

}  // namespace mv
