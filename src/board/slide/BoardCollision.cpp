// What a cell does to the mover that reaches it. The answer, whether the mover enters, comes with every side effect.
#include <spdlog/spdlog.h>

#include <algorithm>

#include "board/BoardFeedback.h"
#include "board/BoardManager.h"
#include "board/tiles/SpecialTiles.h"
#include "data/powers/MonsterPower.h"
#include "units/alien/Alien.h"
#include "units/monsters/TileMonster.h"

namespace mv {
namespace {

// Each arrow shortens the alien's step, down to a limit.
constexpr float ALIEN_DURATION_DECREMENT = 0.02f;
constexpr float ALIEN_MIN_DURATION = 0.08f;
// The jump's tween and the coroutine that waits for it share this value, so the landing is handled
// when the piece arrives.
constexpr float JUMP_DURATION = 1;

bool ReachesHoveringMovers(TILE_TYPE type) {
    return type == TILE_TYPE::MIMIC || type == TILE_TYPE::DIRECTION || type == TILE_TYPE::STONE_PORTAL;
}

void PlainPunch(const MovingTile& mover) { Effects().PunchCamera(mover.m_move.x, mover.m_move.y, 0, 0); }

void BounceOffStone(MovingTile& mover) {
    mover.Rebound();
    PlaySound(Audio::TILE_BOUNCE);
}

void Burn(Alien& alien, const Tile& lava) {
    const int damage = static_cast<const TileLava&>(lava).GetLavaDamage(alien.MaxHealth());
    alien.TakeDamage(damage, nullptr, DAMAGE_TYPE::EFFECT, DAMAGE_EFFECT_TYPE::BURN);
}

void DashIntoAlien(const MovingTile& mover, TileMonster& dasher, Alien& alien) {
    const int damage = dasher.HasActivePower(ACTIVE_MONSTER_POWER_TYPE::DASH)
                           ? GameUtils::GetValueByPercentage(dasher.Damage(), dasher.ActivePower()->m_value1)
                           : dasher.Damage();
    alien.TakeDamage(damage, &dasher, DAMAGE_TYPE::EFFECT, DAMAGE_EFFECT_TYPE::MELEE);
    Effects().PunchCamera(mover.m_move.x, mover.m_move.y, dasher.IsBoss() ? 3 : 1, 0);
}

}  // namespace

// For the alien, its clones, pushed stones and rockets, unless they are being pushed back or have jumped.
bool BoardManager::ResolveTileCollision(MovingTile& mover, Tile* tile) {
    if (tile == nullptr || tile == mover.m_target) return true;
    const TILE_TYPE type = tile->m_type;

    Collision collision;
    // Hovering is tested before the seal, so a sealed tile is flown over with its seal intact,
    // even an arrow or a stone portal.
    if (mover.IsHovering() && (tile->IsSealed() || !ReachesHoveringMovers(type))) {
        collision.entered = true;
    } else if (tile->IsSealed()) {
        // The hit uses up the seal instead of the tile: this mover is refused, and a later one
        // meets the tile's own effect. Since this comes before the rocket test, a seal stops
        // rockets too.
        PlaySound(Audio::TILE_SEALED);
        PlainPunch(mover);
        tile->SetIsSealed(false, true);
        collision.entered = false;
    } else if (mover.m_target->m_type == TILE_TYPE::ROCKET) {
        collision.entered = DrillThrough(mover, *tile);
    } else {
        collision = CollideByKind(mover, *tile);
    }

    // The list keeps a large monster from being struck again through its other cells. It survives
    // a collision when StrikeMonster asks for that; otherwise it is emptied, and the same monster
    // can be hurt again later in the slide.
    if (!collision.keepsHitList) m_hitMonsterList.clear();
    if (type == TILE_TYPE::PORTAL && tile->IsInPlay()) spdlog::debug("Why no destroy? ({}, {})", tile->m_x, tile->m_y);
    // Either a jump has just begun or its landing is being resolved, and neither counts as a
    // travelled tile. After a take-off, CheckNextCell sees the stopped state and neither enters
    // nor refuses the cell.
    if (mover.m_status == MOVING_OBJECT_STATUS::ON_JUMP) return collision.entered;
    if (mover.m_justRecoveredFromHover) return true;
    // An invisible alien goes on into a cell that refused it, and the code below may still count
    // that cell.
    if (!collision.entered && !mover.IsInvisibleAlien()) return false;
    // A stone is counted as it breaks, whether or not the alien then enters its cell.
    if (mover.IsPlayerAlien() && type != TILE_TYPE::OBSTACLE) IncreaseTravelledTiles(type);
    return true;
}

// A rocket follows arrows, passes over monsters and towers, and destroys the rest.
bool BoardManager::DrillThrough(MovingTile& rocket, Tile& tile) {
    // The refusal makes RefuseCell end the slide, and StopMover then explodes the rocket in the
    // last cell it reached.
    if (tile.m_type == TILE_TYPE::ALIEN || !tile.IsDestroyable()) return false;
    if (tile.m_type == TILE_TYPE::MONSTER || tile.m_type == TILE_TYPE::TOWER) return true;
    if (const auto* arrow = dynamic_cast<const TileDirection*>(&tile)) FollowArrow(rocket, *arrow);
    DestroyTile(&tile, DESTROYED_EFFECT_TYPE::DESTROY);
    return true;
}

// The mover is an alien or a pushed stone.
BoardManager::Collision BoardManager::CollideByKind(MovingTile& mover, Tile& tile) {
    if (GameUtils::IsTileCollectible(tile.m_type)) {
        CollectTile(&tile, true);
        return {};
    }

    const bool isAlien = mover.AsAlien() != nullptr;
    Collision collision;
    switch (tile.m_type) {
        case TILE_TYPE::MONSTER: return HitMonster(mover, static_cast<TileMonster&>(tile));
        case TILE_TYPE::OBSTACLE: HitStone(mover, static_cast<TileObstacle&>(tile)); return {.entered = false};
        case TILE_TYPE::STONE_PORTAL: return {.entered = false};
        case TILE_TYPE::ALIEN:
            if (isAlien) return {};
            PlainPunch(mover);
            BreakObstacle(static_cast<TileObstacle&>(*mover.m_target), true, false);
            return {.entered = false};
        case TILE_TYPE::TOWER:
            if (!isAlien) return {.entered = false};
            static_cast<TileTower&>(tile).PlayHit();
            Effects().PunchCamera(mover.m_move.x, mover.m_move.y, m_alien->BonusCount(), 1);
            break;
        case TILE_TYPE::DIRECTION: FollowArrow(mover, static_cast<TileDirection&>(tile)); break;
        case TILE_TYPE::LAVA:
            // Clones and stones use up the lava unharmed here, whereas
            // ResolveSpecialMovementCollision burns a clone as well.
            if (mover.IsPlayerAlien()) Burn(*m_alien, tile);
            break;
        case TILE_TYPE::PORTAL:
            spdlog::debug("destroy portal: ({}, {})", tile.m_x, tile.m_y);
            if (PairedTile* exit = static_cast<PairedTile&>(tile).Partner()) PassPortal(mover, *exit);
            break;
        case TILE_TYPE::JUMP:
            // StartJump takes over the piece, so the step must not enter this cell. The take-off
            // tile is still destroyed after the switch, while the landing tile is left to the
            // coroutine.
            if (PairedTile* landing = static_cast<PairedTile&>(tile).Partner()) {
                StartJump(mover, *landing);
                collision.entered = false;
            }
            break;
        default: break;
    }
    DestroyTile(&tile, DESTROYED_EFFECT_TYPE::COLLECT);
    return collision;
}

// For dashing monsters, and for whatever is being pushed back or has jumped: nothing is collected and nothing counted.
bool BoardManager::ResolveSpecialMovementCollision(MovingTile& mover, Tile* tile) {
    if (tile == nullptr || tile == mover.m_target) return true;
    Alien* alien = mover.AsAlien();
    TileMonster* dasher = AsMonster(mover.m_target);

    switch (tile->m_type) {
        case TILE_TYPE::MONSTER:
            if (TileMonster* monster = AsMonster(tile); alien != nullptr && !monster->IsLifeCore()) {
                alien->TakeDamage(monster->Damage(), monster, DAMAGE_TYPE::EFFECT, DAMAGE_EFFECT_TYPE::MELEE);
            }
            return false;
        case TILE_TYPE::ALIEN:
            if (dasher != nullptr) DashIntoAlien(mover, *dasher, *m_alien);
            return false;
        case TILE_TYPE::TOWER:
        case TILE_TYPE::STONE_PORTAL: return false;
        case TILE_TYPE::DIRECTION:
            // A dashing monster keeps its course and destroys the arrow. Anything else turns, but
            // without the bonus damage, change of speed or hover that FollowArrow gives.
            if (dasher != nullptr) break;
            mover.m_bounceSteps = 0;
            mover.Turn(GameUtils::GetMoveFromDirection(static_cast<TileDirection*>(tile)->Direction()));
            break;
        case TILE_TYPE::LAVA:
            if (alien == nullptr) break;
            Burn(*alien, *tile);
            DestroyTile(tile, DESTROYED_EFFECT_TYPE::COLLECT);
            return true;
        default: break;
    }
    DestroyTile(tile, DESTROYED_EFFECT_TYPE::DESTROY);
    return true;
}

// Who breaks depends on both sides. An alien with HULK sends a NORMAL stone sliding unbroken. A
// stone in a hulk chain that meets a NORMAL one breaks, and the struck stone slides on in its
// place. A moving stone that meets any other kind but BOUNCE breaks together with it. A BOUNCE
// stone breaks and throws the mover back, unless that is an invisible alien.
void BoardManager::HitStone(MovingTile& mover, TileObstacle& stone) {
    // Read first: once broken, the piece may come straight back from its pool as another stone.
    const OBSTACLE_TYPE kind = stone.ObstacleType();
    const auto pushOn = [&] { SetTileAsMovingObject(stone, mover.m_move, MOVING_OBJECT_STATUS::ON_HULK_CHAIN, false); };

    const Alien* alien = mover.AsAlien();
    if (alien != nullptr && kind == OBSTACLE_TYPE::NORMAL && alien->HasAlienPower(ALIEN_POWER_TYPE::HULK)) {
        PlaySound(Audio::TILE_OBSTACLE_1);
        return pushOn();
    }

    PlainPunch(mover);
    if (alien == nullptr && kind != OBSTACLE_TYPE::BOUNCE) {
        const bool passesOn = kind == OBSTACLE_TYPE::NORMAL && mover.m_status == MOVING_OBJECT_STATUS::ON_HULK_CHAIN;
        BreakObstacle(static_cast<TileObstacle&>(*mover.m_target), true, false);
        if (passesOn) return pushOn();
    }
    BreakObstacle(stone, true, false);
    if (kind == OBSTACLE_TYPE::BOUNCE && !mover.IsInvisibleAlien()) BounceOffStone(mover);
    // ResolveTileCollision leaves obstacles out of its count, so a broken stone is counted once,
    // here. A stone sent sliding by HULK has returned earlier and is not counted.
    if (mover.IsPlayerAlien()) IncreaseTravelledTiles(TILE_TYPE::OBSTACLE);
}

void BoardManager::FollowArrow(MovingTile& mover, const TileDirection& arrow) {
    const bool isRocket = mover.m_target->m_type == TILE_TYPE::ROCKET;
    Alien* alien = mover.AsAlien();
    mover.m_bounceSteps = 0;
    // A pushed stone earns the bonus for the player.
    if (!isRocket) (alien != nullptr ? alien : m_alien)->GainBonusDamage(m_alien->ArrowDamage());
    mover.Turn(GameUtils::GetMoveFromDirection(arrow.Direction()));

    mover.m_startDuration = mover.m_moveDuration;
    // Each arrow takes 0.02 off the previous target: 0.12 becomes 0.10, then 0.08, where it stays
    // because 0.06 is below the limit. Stones and rockets get ALIEN_START_DURATION instead.
    // EaseSpeed blends towards the target over the following frames.
    mover.m_targetDuration = alien != nullptr
                                 ? std::max(mover.m_targetDuration - ALIEN_DURATION_DECREMENT, ALIEN_MIN_DURATION)
                                 : ALIEN_START_DURATION;
    if (arrow.IsHover() && !isRocket) {
        mover.SetAsHover();
    } else if (mover.IsHovering()) {
        mover.RevertFromHover(false);
    }
}

void BoardManager::PassPortal(MovingTile& mover, PairedTile& exit) {
    RemoveTile(*mover.m_target);
    mover.m_target->SetGrid(exit.Grid());
    mover.EmergeAt(exit.Position());
    // Tells EnterCell that the piece already has its cell. Without it, EnterCell would put the
    // piece on the entrance's cell. CheckNextCell clears the flag before the next collision.
    mover.m_positionSet = true;
    DestroyTile(&exit, DESTROYED_EFFECT_TYPE::COLLECT);
}

void BoardManager::StartJump(MovingTile& mover, PairedTile& landing) {
    Tile& piece = *mover.m_target;
    RemoveTile(piece);
    // In this state AdvanceMover leaves the piece alone, so the tween can move it. The mover stays
    // listed with its target set, which keeps UpdateMovingTiles from ending the turn in mid-air.
    mover.m_state = MOVING_OBJECT_STATE::STOP_STATE;
    mover.m_status = MOVING_OBJECT_STATUS::ON_JUMP;
    mover.m_bounceSteps = 0;
    mover.StopMovingObject();
    piece.SetSpriteFacing(DIRECTION::TOTAL);
    if (Alien* alien = mover.AsAlien()) alien->ClearAlienTrail();

    static_cast<TileJumper&>(landing).SetIsActivating(true);
    RemoveTile(landing);
    const Tween jump = EffectManager::JumpTileToTarget(piece, landing.Grid(), JUMP_DURATION);
    Start(OnMovingTileJumpEndedCoroutine(jump, mover.shared_from_this(), &landing));
}

Routine BoardManager::OnMovingTileJumpEndedCoroutine(Tween jump, std::shared_ptr<MovingTile> mover, Tile* landing) {
    co_await WaitSeconds(JUMP_DURATION);
    jump.Complete();
    const Vec2i cell = landing->Grid();
    DestroyTile(landing, DESTROYED_EFFECT_TYPE::NONE);
    // The target is cleared if the piece was given a new mover during the jump. The landing tile
    // is destroyed before this test because StartJump has already taken it out of the grid.
    if (mover->m_target == nullptr) co_return;

    // The next frame ends the step there.
    mover->m_target->SetGrid(cell, true);
    mover->AimAtOwnCell();
    // A time of 1 in LAST_STATE takes AdvanceMover to its step-end branch; in FIRST_STATE it would
    // check a next cell instead. AtFreeCell then leads EndStep into SeekFreeCell, which deals with
    // whatever occupies the landing cell.
    mover->m_time = 1;
    mover->m_isEnd = SlideEnd::AtFreeCell;
    mover->m_state = MOVING_OBJECT_STATE::LAST_STATE;

    const bool struck = StrikeAroundLanding(*mover->m_target);
    PlaySound(Audio::TILE_JUMP_LAND);
    Effects().ShowFX(FX::TILE_DESTROYED, GameUtils::GetTilePosition(cell));
    if (struck) {
        Effects().ShakeCamera(125, 125);
    } else {
        Effects().ShakeCamera();
    }
}

}  // namespace mv
