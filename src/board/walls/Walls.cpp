/*
 * Maps places on the board's edges to grid cells and keeps each wall's look in step with its
 * state. A `WallSlot` names an edge and an index, and its functions convert between slots, the
 * cells before them and neighbouring slots. The wall classes build on `WallBase`, which holds the
 * slot and the thorn; an override calls the base version first and then adds its own part.
 */
#include "board/walls/Walls.h"

#include <fmt/format.h>

#include "foundation/GameUtils.h"
#include "game/effects/EffectManager.h"

namespace mv {
namespace {

constexpr Color BOOSTED_COUNT_COLOR = Color::Rgb(0x8ff5ff);

bool IsHorizontalEdge(DIRECTION side) { return side == DIRECTION::UP || side == DIRECTION::DOWN; }

}  // namespace

MV_NODE_TYPE(WallBounce);
MV_NODE_TYPE(WallPortal);

WallSlot WallSlot::Facing(Vec2i grid, DIRECTION dir) { return {dir, IsHorizontalEdge(dir) ? grid.x : grid.y}; }

// On an edge 0 gives the cell just outside the board and 1 the first cell inside. On the top edge,
// `inward` 0 gives y = BOARD_HEIGHT and 1 gives BOARD_HEIGHT - 1; on the bottom edge they give -1
// and 0.
Vec2i WallSlot::GetGrid(int inward) const {
    switch (side) {
        case DIRECTION::UP: return {index, GameUtils::BOARD_HEIGHT - inward};
        case DIRECTION::RIGHT: return {GameUtils::BOARD_WIDTH - inward, index};
        case DIRECTION::DOWN: return {index, inward - 1};
        default: return {inward - 1, index};
    }
}

WallSlot WallSlot::Next(bool clockwise) const {
    const DIRECTION along = GameUtils::RotateDirectionCW(clockwise ? side : GameUtils::GetOppositeDirection(side));
    const Vec2i front = GetGrid(1);
    const Vec2i nextFront = front + GameUtils::GetMoveFromDirection(along);
    // At a corner the wall stays before the same cell, on the next edge.
    return GameUtils::IsTileWithinBoundary(nextFront) ? Facing(nextFront, side) : Facing(front, along);
}

void WallBase::OnCreate() {
    m_thornSprite = &Child("Thorn");
    SetThornVisible(false, 0);
}

void WallBase::SetSlot(WallSlot slot) {
    m_slot = slot;
    SetRotation(GameUtils::GetEulerAngleByDirection(slot.side));
}

void WallBase::SetThornVisible(bool visible, int damage) {
    m_thornSprite->SetActive(visible);
    // `HasThorn` reads only the damage, so a hidden thorn must not keep its old value.
    m_thornDamage = visible ? damage : 0;
}

void WallBounce::OnCreate() {
    WallBase::OnCreate();
    m_countLabel = &Child<Label>("Count");
    m_boostSprite = &Child<Sprite>("Boost");
    m_boostSprite->SetActive(false);
    Tweens::Fade(*m_boostSprite, 0.25f, 0.45f).SetLoops(FOREVER, Loop::Yoyo);
}

void WallBounce::SetSlot(WallSlot slot) {
    WallBase::SetSlot(slot);
    // Cancels the wall's own turn, so that the number stays upright on all four edges.
    m_countLabel->SetRotation(-Rotation());
}

void WallBounce::Reset() {
    WallBase::Reset();
    SetIsBounceBoost(false);
}

void WallBounce::SetWallBounceCount(int count) {
    m_bounceCount = count;
    SetSprite(fmt::format("border_bar_{}", count));
    m_boostSprite->SetSprite(SpriteName());
    ShowCount();
}

void WallBounce::SetIsBounceBoost(bool value) {
    m_isBounceBoost = value;
    m_boostSprite->SetActive(value);
    ShowCount();
}

void WallBounce::ShowCount() {
    // Shows the effective count: a base of 3 reads 6 while boosted.
    m_countLabel->SetText(std::to_string(BounceCount()));
    m_countLabel->SetColor(m_isBounceBoost ? BOOSTED_COUNT_COLOR : Color::White());
}

void WallBounce::PlayBounceAnimation() {
    // Ends a wobble that is still running, so that two never act on the sprite at once.
    m_wobbleTweener.Complete();
    m_wobbleTweener = EffectManager::WobbleSprite(*this);
}

void WallPortal::Reset() {
    WallBase::Reset();
    m_attachedWall = nullptr;
    m_linkedWallPortal = nullptr;
    // `IncreasePortalTurn` tests for equality with MAX_TURNS, so a count left at 2 would step past
    // it and never report the pair as due.
    m_turns = 0;
    m_isUsed = false;
}

void WallPortal::SetPortalPair(int pair) {
    m_pair = pair;
    SetSprite(fmt::format("border_portal_{}", pair));
}

}  // namespace mv
