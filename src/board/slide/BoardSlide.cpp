// The sliding engine. A mover advances one cell a step; part of the way into each step it asks what the next cell does
// to it, and at the step's end it goes on or stops. Its piece is out of the grid from the first cell it enters.
#include <spdlog/spdlog.h>

#include <algorithm>

#include "board/BoardFeedback.h"
#include "board/BoardManager.h"
#include "board/tiles/SpecialTiles.h"
#include "engine/core/Time.h"
#include "foundation/Enum.h"
#include "units/alien/Alien.h"
#include "units/monsters/TileMonster.h"
#include "units/powers/PowerManager.h"

namespace mv {
namespace {

// The pause between the end of the player's slide and the rest of the turn.
constexpr float TURN_DELAY = 0.3f;
constexpr float SPEED_CHANGE_DURATION = 0.0744f;
// The fraction of its step at which a mover that is blocked outside the board turns back.
constexpr float TURN_BACK_AT = 0.6f;
constexpr float CLONE_FADE_DURATION = 0.2f;
// More than a board full of arrows gives. It ends a slide that would otherwise never find a free cell.
constexpr int MAX_SLIDE_STEPS = 400;

void EaseSpeed(MovingTile& mover) {
    if (mover.m_state != MOVING_OBJECT_STATE::LAST_STATE || mover.m_startDuration == mover.m_targetDuration) return;
    mover.m_moveIncrementTime = std::min(mover.m_moveIncrementTime + Time::Delta() / SPEED_CHANGE_DURATION, 1.f);
    mover.m_moveDuration = Lerp(mover.m_startDuration, mover.m_targetDuration, mover.m_moveIncrementTime);
}

bool IsAirborne(const MovingTile& mover) {
    return mover.IsHovering() || mover.m_status == MOVING_OBJECT_STATUS::ON_JUMP;
}

bool IsJumping(const MovingTile& mover) { return mover.m_state == MOVING_OBJECT_STATE::STOP_STATE; }

void CountBounceStep(MovingTile& mover) {
    if (mover.m_bounceSteps == 0 || --mover.m_bounceSteps > 0) return;
    if (mover.IsHovering()) mover.RevertFromHover(true);
    const bool mayStandOnAnother = mover.m_justRecoveredFromHover || mover.IsInvisibleAlien();
    mover.m_isEnd = mayStandOnAnother ? SlideEnd::AtFreeCell : SlideEnd::AfterThisStep;
    // Any piece but the alien stops where its bounce runs out; a rocket then explodes.
    if (!mayStandOnAnother && mover.AsAlien() == nullptr) {
        spdlog::debug("A {} ends its bounce at ({}, {})", EnumName(mover.m_target->m_type), mover.m_target->m_x,
                      mover.m_target->m_y);
    }
}

}  // namespace

void BoardManager::MoveAlien(DIRECTION dir) {
    if (!IsPlayerPhase() || !IsRealValue(dir)) return;
    m_isPlayerMoved = true;
    SetTileAsMovingObject(*m_alien, GameUtils::GetMoveFromDirection(dir), MOVING_OBJECT_STATUS::NORMAL, false);
    m_alien->SetHighlightVisible(false);
    m_alien->SetTrailVisible(true);
    m_alien->SetMovingEffects(true);
    SetBoardState(BOARD_STATE::MOVING);
    TriggerAlienPower(*m_alien, m_alien->Grid(), TRIGGER_STATE::ON_MOVE);
    PlayAnyTake(Audio::ALIEN_MOVE_1, 4);
}

void BoardManager::SummonFourRiders() {
    for (const DIRECTION dir : EnumValues<DIRECTION>()) {
        auto& clone = static_cast<Alien&>(GetTileFromTileManager(TILE_TYPE::ALIEN));
        clone.SetGrid(m_alien->Grid(), true);
        clone.SetIsClone(true);
        clone.InitCloneAlienStat(*m_alien);
        SetTileAsMovingObject(clone, GameUtils::GetMoveFromDirection(dir), MOVING_OBJECT_STATUS::NORMAL, false);
    }
    SetBoardState(BOARD_STATE::MOVING, false);
}

void BoardManager::LaunchRobotRocket(const Tile& startTile, DIRECTION dir, int damage, const RangeBasic& range,
                                     const std::optional<RangeBasic>& range2) {
    auto& rocket = static_cast<TileRocket&>(GetTileFromTileManager(TILE_TYPE::ROCKET));
    rocket.SetGrid(startTile.Grid(), true);
    rocket.SetRocketProperties(damage, range, range2);
    SetTileAsMovingObject(rocket, GameUtils::GetMoveFromDirection(dir), MOVING_OBJECT_STATUS::NORMAL, true);
}

// Without `updateState` the caller sees to the board's state, and the mover waits a frame for it.
void BoardManager::SetTileAsMovingObject(Tile& tile, Vec2i move, MOVING_OBJECT_STATUS status, bool updateState) {
    RemoveSimilarMovingTile(tile);
    MovingTile& mover = *m_movingTileList.emplace_back(std::make_shared<MovingTile>());
    mover.m_target = &tile;
    mover.m_status = status;
    mover.Turn(move);
    mover.m_startPos = tile.Position();
    mover.AimAtNextCell();
    if (tile.m_type == TILE_TYPE::ALIEN) {
        mover.m_moveDuration = mover.m_startDuration = mover.m_targetDuration = ALIEN_START_DURATION;
    }
    mover.m_justStarted = !updateState;
    if (updateState) SetBoardState(BOARD_STATE::MOVING, false);
}

// The mover stays in the list, finished, because the list may be in the middle of its walk.
void BoardManager::RemoveSimilarMovingTile(const Tile& tile) const {
    for (const auto& mover : m_movingTileList) {
        if (mover->m_target != &tile) continue;
        mover->RevertFromHover(false);
        mover->m_target = nullptr;
    }
}

void BoardManager::UpdateMovingTiles() {
    std::size_t finished = 0;
    // By index: a collision can append movers.
    for (std::size_t i = 0; i < m_movingTileList.size(); ++i) {
        MovingTile& mover = *m_movingTileList[i];
        if (mover.m_target == nullptr) {
            ++finished;
        } else if (!std::exchange(mover.m_justStarted, false)) {
            AdvanceMover(mover);
        }
    }
    if (finished == 0 || finished < m_movingTileList.size()) return;

    m_movingTileList.clear();
    m_hitMonsterList.clear();
    if (m_isMonsterTurn) {
        NextActivePowerMonster();
    } else {
        SetBoardStateAfter(BOARD_STATE::POST_PLAYER, TURN_DELAY);
    }
}

void BoardManager::AdvanceMover(MovingTile& mover) {
    if (IsJumping(mover)) return;
    mover.m_time += Time::Delta() / mover.m_moveDuration;

    // One of these in a frame, so that however long the frame is, no cell is skipped.
    bool stepEnds = false;
    if (mover.m_state == MOVING_OBJECT_STATE::FIRST_STATE && mover.m_time >= COLLISION_CHECKING_AT) {
        CheckNextCell(mover);
    } else if (mover.m_state == MOVING_OBJECT_STATE::SPECIAL_STATE && mover.m_time >= TURN_BACK_AT) {
        TurnBackThroughPortal(mover);
    } else {
        stepEnds = mover.m_time >= 1;
    }
    if (mover.m_target == nullptr || IsJumping(mover)) return;

    EaseSpeed(mover);
    mover.m_target->SetPosition(mover.CurrentPosition());
    if (!IsAirborne(mover)) UpdateTileSortingOrder(*mover.m_target);
    if (stepEnds) EndStep(mover);
}

void BoardManager::CheckNextCell(MovingTile& mover) {
    mover.m_state = MOVING_OBJECT_STATE::LAST_STATE;
    mover.m_positionSet = false;
    if (mover.m_portalUsed != nullptr && mover.m_portalUsed->IncreasePortalTurn()) {
        DestroyWallPortal(*std::exchange(mover.m_portalUsed, nullptr));
    }

    const Tile& piece = *mover.m_target;
    const Vec2i next = piece.Grid() + mover.m_move;
    if (!GameUtils::IsTileWithinBoundary(next)) return MeetBorder(mover);

    if (m_alien->IsDied()) {
        if (mover.IsHovering()) mover.RevertFromHover(false);
        mover.m_isEnd = SlideEnd::AfterThisStep;
    } else if (mover.m_isEnd == SlideEnd::AtFreeCell && TileAt(next) == nullptr) {
        mover.m_isEnd = SlideEnd::AfterThisStep;
    }

    const bool wakesMimics = piece.m_type == TILE_TYPE::ALIEN || piece.m_type == TILE_TYPE::OBSTACLE;
    const bool entered = ResolveNextCell(mover, next);
    if (mover.m_target != nullptr && !IsJumping(mover)) {
        if (entered) {
            EnterCell(mover, next);
        } else {
            RefuseCell(mover);
        }
    }
    if (wakesMimics && m_lastInteractedTile != nullptr) UpdateMimicTileList(*m_lastInteractedTile, next);
}

bool BoardManager::ResolveNextCell(MovingTile& mover, Vec2i next) {
    if (mover.m_target->SizeX() > 1) {
        bool entered = true;
        for (Tile* tile : GetDasherFacingNextTileList(mover, next))
            entered &= ResolveSpecialMovementCollision(mover, tile);
        spdlog::debug("Special Movement Collision (BOSS)");
        return entered;
    }

    m_lastInteractedTile = TileAt(next);
    switch (mover.m_status) {
        case MOVING_OBJECT_STATUS::NORMAL:
        case MOVING_OBJECT_STATUS::ON_HULK_CHAIN:
        case MOVING_OBJECT_STATUS::ON_HOVER: return ResolveTileCollision(mover, m_lastInteractedTile);
        default: return ResolveSpecialMovementCollision(mover, m_lastInteractedTile);
    }
}

// What the leading edge of a larger mover meets. A unit there shields the rest.
std::vector<Tile*> BoardManager::GetDasherFacingNextTileList(const MovingTile& mover, Vec2i next) const {
    std::vector<Tile*> tiles;
    for (const Vec2i& cell : Footprint(next, mover.m_target->m_size)) {
        Tile* tile = TileAt(cell);
        if (tile == nullptr || tile == mover.m_target) continue;
        if (tile->IsUnit()) return {tile};
        tiles.push_back(tile);
    }
    return tiles;
}

void BoardManager::EnterCell(MovingTile& mover, Vec2i next) {
    Tile& piece = *mover.m_target;
    if (!mover.m_positionSet) {
        if (TileAt(piece.Grid()) == &piece) RemoveTile(piece);
        piece.SetGrid(next);
    }
    if (const Alien* alien = mover.AsAlien()) {
        if (mover.IsHovering() || mover.m_status == MOVING_OBJECT_STATUS::NORMAL) {
            TriggerAlienPower(*alien, next, TRIGGER_STATE::ON_MOVE);
        }
        if (!alien->IsClone()) CheckTrappersCollisionWithTile(mover.m_status);
    }
    CountBounceStep(mover);
}

void BoardManager::RefuseCell(MovingTile& mover) const {
    const Tile& piece = *mover.m_target;
    // Only a stone portal stops a hovering mover, which would otherwise run against it for ever.
    if (mover.IsHovering()) {
        spdlog::warn("A hovering piece was stopped at ({}, {})", piece.m_x, piece.m_y);
        mover.RevertFromHover(true);
    }

    const bool rebounds = std::exchange(mover.m_dontStop, false);
    if (!rebounds) {
        mover.m_isEnd = SlideEnd::AfterThisStep;
        mover.m_bounceSteps = 0;
    }
    mover.AimAtOwnCell();

    if (piece.m_type == TILE_TYPE::ROCKET) return;
    if (!GameUtils::IsTileWithinBoundary(piece.Grid())) {
        // Outside without having come through a wall portal, it is stuck behind a bounce wall and stops nearby.
        const bool canTurnBack = mover.m_portalUsed != nullptr;
        mover.m_isEnd = canTurnBack ? SlideEnd::AtFreeCell : SlideEnd::AfterThisStep;
        if (canTurnBack) mover.m_state = MOVING_OBJECT_STATE::SPECIAL_STATE;
    } else if ((rebounds || !mover.IsAlienClone()) && TileAt(piece.Grid()) != nullptr) {
        mover.m_isEnd = SlideEnd::AtFreeCell;
    }
}

void BoardManager::EndStep(MovingTile& mover) {
    Tile& piece = *mover.m_target;
    mover.m_time = 0;
    mover.m_state = MOVING_OBJECT_STATE::FIRST_STATE;
    mover.m_moveIncrementTime = 0;
    mover.m_startPos = piece.Position();

    if (mover.m_isEnd == SlideEnd::AtFreeCell) {
        SeekFreeCell(mover);
    } else if (mover.m_status == MOVING_OBJECT_STATUS::DASH) {
        const DIRECTION dir = GameUtils::GetMoveDirection(mover.m_move);
        if (GameUtils::IsTileAtBorder(piece.Grid(), dir, piece.m_size)) mover.m_isEnd = SlideEnd::AfterThisStep;
    } else if (mover.m_justBounced && (mover.m_justRecoveredFromHover || mover.IsInvisibleAlien()) &&
               GameUtils::IsTileWithinBoundary(piece.Grid())) {
        mover.m_justBounced = false;
        ResolveTileCollision(mover, TileAt(piece.Grid()));
    }
    if (mover.m_target == nullptr || IsJumping(mover)) return;

    if (++mover.m_stepsTaken == MAX_SLIDE_STEPS) {
        spdlog::warn("A slide found no end and was stopped");
        mover.m_isEnd = SlideEnd::AfterThisStep;
    }
    if (mover.m_isEnd == SlideEnd::AfterThisStep) {
        StopMover(mover);
    } else {
        mover.AimAtNextCell();
    }
}

// The piece deals with what it stands on, and goes on while that stays. It also goes on out of a wall portal.
void BoardManager::SeekFreeCell(MovingTile& mover) {
    const Tile& piece = *mover.m_target;
    const auto otherTile = [&] {
        Tile* tile = TileAt(piece.Grid());
        return tile == &piece || mover.IsAlienClone() ? nullptr : tile;
    };
    if (otherTile() != nullptr) ResolveTileCollision(mover, otherTile());
    if (mover.m_target == nullptr || IsJumping(mover)) return;

    if (otherTile() != nullptr) {
        if (mover.m_move == Vec2i(0, 0)) mover.m_isEnd = SlideEnd::AfterThisStep;
    } else if (mover.m_bounceSteps != 0) {
        mover.m_isEnd = SlideEnd::NotYet;
    } else if (GameUtils::IsTileWithinBoundary(piece.Grid())) {
        // Any other piece spends one more step in place, whose cell check finds the cell free.
        if (mover.m_status == MOVING_OBJECT_STATUS::ON_HULK_CHAIN || mover.IsAlienClone())
            mover.m_isEnd = SlideEnd::AfterThisStep;
        mover.StopMovingObject();
    }
}

void BoardManager::StopMover(MovingTile& mover) {
    Tile& piece = *mover.m_target;
    m_hitMonsterList.clear();
    spdlog::debug("STOP");
    // Stones and rockets end here, and being destroyed finishes their movers.
    if (auto* stone = dynamic_cast<TileObstacle*>(&piece)) return BreakObstacle(*stone, true, false);
    if (auto* rocket = dynamic_cast<TileRocket*>(&piece)) return ExplodeRocket(*rocket);

    if (mover.IsAlienClone()) {
        m_fill = {0, 1};
        piece.SetTileState(TILE_STATE::TO_BE_DESTROYED);
        Tweens::FadeTree(piece, 0, CLONE_FADE_DURATION);
        After(CLONE_FADE_DURATION, [this, &piece] { DestroyTileObject(piece, DESTROYED_EFFECT_TYPE::EFFECT); });
    } else if (mover.IsPlayerAlien()) {
        // After a bump at an open border, the refill runs towards that border.
        m_fill = mover.m_touchBoundary ? -mover.GetLastMove() : mover.GetLastMove();
        TriggerAlienPower(*m_alien, piece.Grid(), TRIGGER_STATE::ON_STOP);
    } else if (TileMonster* monster = AsMonster(&piece)) {
        monster->SetDashTrail(false);
    }

    mover.RevertFromHover(true);
    mover.m_target = nullptr;
    piece.SetMovingEffects(false);
    piece.SetSpriteFacing(DIRECTION::TOTAL);
    if (piece.IsInPlay()) SettleInGrid(piece);
}

// Stores a unit that has arrived. Should something solid have taken its cell on the way, it takes the nearest other.
void BoardManager::SettleInGrid(Tile& tile) {
    Vec2i grid = tile.Grid();
    const auto fits = [&](Vec2i cell) { return IsMoveable(&tile, cell, tile.m_size); };
    if (!fits(grid)) grid = GameUtils::GetGridByDistance(DISTANCE_TYPE::NEAREST, grid, CellsWhere(fits));
    DestroyTilesUnder(tile, grid);
    PlaceTile(tile, grid, true);
    UpdateTileSortingOrder(tile);
}

// The blast spares monsters and towers.
void BoardManager::ExplodeRocket(TileRocket& rocket) {
    GridList cells = GetGridList(rocket.ExplosionRange(), rocket.Grid(), rocket.Facing(), true);
    if (const auto& second = rocket.ExplosionRange2()) {
        cells = GameUtils::CombineTwoGridLists(cells, GetGridList(*second, rocket.Grid(), rocket.Facing(), true));
    }
    for (const Vec2i& cell : cells) {
        Tile* tile = TileAt(cell);
        if (tile == m_alien) {
            m_alien->TakeDamage(rocket.Damage(), nullptr, DAMAGE_TYPE::EFFECT, DAMAGE_EFFECT_TYPE::MELEE);
        } else if (tile == nullptr || tile->m_type == TILE_TYPE::MONSTER || tile->m_type == TILE_TYPE::TOWER) {
            Effects().ShowFX(FX::TILE_DESTROYED, GameUtils::GetTilePosition(cell));
        } else {
            DestroyTile(tile, DESTROYED_EFFECT_TYPE::DESTROY);
        }
    }
    DestroyTileObject(rocket, DESTROYED_EFFECT_TYPE::DESTROY);
    PlaySound(Audio::POWER_METEOR_LANDED);
}

void BoardManager::TriggerAlienPower(const Alien& alien, Vec2i grid, TRIGGER_STATE state) {
    if (const AlienPowerAtt* power = alien.AlienPower()) m_powerManager->TriggerAlienPower(*power, state, grid);
}

}  // namespace mv
