// What the board does with its walls: their walk around it, wall portals, thorns, boosts and daggers.
#include <algorithm>

#include "account/session/UserPlayer.h"
#include "board/BoardFeedback.h"
#include "board/BoardManager.h"
#include "board/tiles/Dagger.h"
#include "board/tiles/SpecialTiles.h"
#include "board/walls/WallManager.h"
#include "engine/core/Time.h"
#include "foundation/Enum.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"

namespace mv {
namespace {

constexpr float DAGGER_CHARGE_DURATION = 0.6f;
// Seconds per cell on the way out; the way back is derived from it.
constexpr float DAGGER_MOVE_DURATION = 0.02f;
constexpr float DAGGER_STAY_DURATION = 0.5f;

void FlashWall(const WallBase& wall) {
    Sprite& flash = PlacedAt(Effects().GetWallPower(), wall.Position());
    flash.SetRotation(wall.Rotation());
    Effects().FlashSprite(flash);
}

// The blade's middle goes half a cell beyond the centre of the cell that it cuts.
void AimAtNextCell(MovingDagger& flight) {
    // From cell (3, 0) with move (0, 1) the target is (3, 1.5), while the cell being cut is (3,
    // 1).
    const Vec2 tip = Vec2(flight.m_dagger->Grid()) + 1.5f * Vec2(flight.m_move);
    flight.m_state = MOVING_OBJECT_STATE::FIRST_STATE;
    flight.m_targetPos = GameUtils::GetTilePosition(tip.x, tip.y);
}

// The first step starts at the dagger's launch position; later ones start where the previous step
// ended. A boosted dagger takes 0.01 s per cell instead of 0.02 s.
MovingDagger StartFlight(Dagger& dagger) {
    MovingDagger flight;
    flight.m_dagger = &dagger;
    flight.m_move = GameUtils::GetMoveFromDirection(dagger.MoveDirection());
    flight.m_moveDuration = dagger.IsBoosted() ? DAGGER_MOVE_DURATION / 2 : DAGGER_MOVE_DURATION;
    flight.m_startPos = dagger.Position();
    AimAtNextCell(flight);
    return flight;
}

// Called when a leg is complete. Each state prepares the next leg: cell by cell outwards, a pause,
// then one straight flight home.
void EndDaggerStep(MovingDagger& flight) {
    Dagger& dagger = *flight.m_dagger;
    flight.m_time = 0;
    flight.m_startPos = flight.m_targetPos;
    switch (dagger.DaggerState()) {
        case Dagger::State::FlyingOut:
            // The grid must advance before the next aim, which is computed from it.
            dagger.SetGrid(dagger.Grid() + flight.m_move);
            dagger.Step();
            if (!dagger.IsStepEnded()) return AimAtNextCell(flight);
            dagger.SetDaggerState(Dagger::State::Holding);
            // Start and target are now the same point, so this leg is a pause. The flight also
            // stays in LAST_STATE from here on, so nothing is cut while holding or returning.
            flight.m_moveDuration = DAGGER_STAY_DURATION;
            return;
        case Dagger::State::Holding:
            dagger.SetDaggerState(Dagger::State::FlyingBack);
            flight.m_targetPos = dagger.DefaultPosition();
            // The return is a single leg, timed by the cells covered. After 8 steps it takes 0.4
            // s, or 0.2 s when boosted, against 0.16 s and 0.08 s on the way out.
            flight.m_moveDuration =
                static_cast<float>(dagger.TotalSteps()) * DAGGER_MOVE_DURATION * (dagger.IsBoosted() ? 1.25f : 2.5f);
            return;
        case Dagger::State::FlyingBack:
            Effects().AddDaggerObjectToPool(dagger);
            // Only marks the flight as finished. UpdateDaggers is still looping over the list and
            // removes it afterwards.
            flight.m_dagger = nullptr;
            return;
    }
}

}  // namespace

// Returns the slot itself, so callers can assign to it. The slot must lie on the board; GetWall is
// the variant that answers null for a bad side or index.
WallBase*& BoardManager::WallAt(WallSlot slot) { return m_bounceWalls.at(ToIndex(slot.side)).at(slot.index); }

WallBase* BoardManager::GetWall(DIRECTION dir, int index) const {
    if (!IsRealValue(dir) || index < 0 || index >= GameUtils::BOARD_WIDTH) return nullptr;
    return m_bounceWalls.at(ToIndex(dir)).at(index);
}

// The result is a copy of the pointers, so callers may rearrange the edges while they walk through
// it.
std::vector<WallBase*> BoardManager::AllWalls() const {
    std::vector<WallBase*> walls;
    for (const auto& edge : m_bounceWalls) {
        std::ranges::copy_if(edge, std::back_inserter(walls), [](const WallBase* wall) { return wall != nullptr; });
    }
    return walls;
}

// A wall covered by a portal is out of its slot and so not listed: it is not boosted and launches
// no dagger.
std::vector<WallBounce*> BoardManager::BounceWalls() const {
    std::vector<WallBounce*> walls;
    for (WallBase* wall : AllWalls()) {
        if (auto* bounce = dynamic_cast<WallBounce*>(wall)) walls.push_back(bounce);
    }
    return walls;
}

WallBounce& BoardManager::AddBounceWall(WallSlot slot, int count) {
    WallBounce& wall = m_wallManager->GetWallBounceFromPool(slot, count);
    // Overwrites whatever the slot held without pooling it, so the slot is expected to be empty.
    WallAt(slot) = &wall;
    return wall;
}

void BoardManager::MoveBounceWalls(bool clockwise) {
    const std::vector<WallBase*> walls = AllWalls();
    // All slots are emptied first. Moving the walls one by one in place would overwrite a
    // neighbour that has not moved yet.
    m_bounceWalls = {};
    for (WallBase* wall : walls) {
        m_wallManager->PlaceWall(*wall, wall->Slot().Next(clockwise));
        WallAt(wall->Slot()) = wall;
    }
}

bool BoardManager::SpawnMissingWallPortals(int wanted) {
    bool spawned = false;
    std::vector<WallBounce*> free = BounceWalls();
    GameUtils::Shuffle(free);
    // Walls that are not bounce walls are portals, two to a pair: 12 walls with 8 bounce walls
    // make 2 pairs, so a wish for 3 adds one. It gets fewer when bounce walls or pair numbers run
    // out.
    for (int pairs = static_cast<int>(AllWalls().size() - free.size()) / 2; pairs < wanted; ++pairs) {
        if (free.size() < 2 || !m_wallPortalPairStatus.HasFree()) break;
        const int pair = m_wallPortalPairStatus.Take();
        for (int end = 0; end < 2; ++end) {
            FlashWall(CoverWithPortal(*free.back(), pair));
            // Taking from the end of the shuffled list gives random walls and never the same one
            // twice.
            free.pop_back();
        }
        spawned = true;
    }
    return spawned;
}

// The second portal of a pair is linked with the first.
WallPortal& BoardManager::CoverWithPortal(WallBounce& wall, int pair) {
    WallPortal& portal = m_wallManager->GetWallPortalFromPool(wall.Slot());
    // The covered wall is hidden but remembered, so that DestroyWallPortal can bring it back.
    portal.SetAttachedWall(&wall);
    portal.SetPortalPair(pair);
    wall.SetActive(false);
    // Runs before the new portal enters its slot, so it cannot find itself as its partner. The
    // first portal of a pair finds none and stays unlinked until the second arrives.
    for (WallBase* other : AllWalls()) {
        auto* partner = dynamic_cast<WallPortal*>(other);
        if (partner == nullptr || partner->PortalPair() != pair) continue;
        partner->SetLinkedWallPortal(&portal);
        portal.SetLinkedWallPortal(partner);
    }
    WallAt(wall.Slot()) = &portal;
    return portal;
}

// Expects a linked pair and removes both ends, whichever one is passed.
void BoardManager::DestroyWallPortal(WallPortal& wallPortal) {
    m_wallPortalPairStatus.SetFree(wallPortal.PortalPair(), true);
    for (WallPortal* portal : {&wallPortal, wallPortal.LinkedWallPortal()}) {
        // Takes the portal's slot, since MoveBounceWalls moves the portal but not the wall hidden
        // under it.
        m_wallManager->PlaceWall(*portal->AttachedWall(), portal->Slot());
        WallAt(portal->Slot()) = portal->AttachedWall();
        // Comes last because pooling resets the portal, whose slot and attached wall are needed
        // above.
        m_wallManager->AddWallToPool(*portal);
    }
}

WallBase* BoardManager::GetRandomWallForThorn() const {
    std::vector<WallBase*> walls = AllWalls();
    std::erase_if(walls, [](const WallBase* wall) { return wall->HasThorn(); });
    // Null when there are no walls or each of them already has a thorn.
    return walls.empty() ? nullptr : GameUtils::PickRandom(walls);
}

void BoardManager::BoostWallsBounce() {
    for (WallBounce* wall : BounceWalls()) {
        FlashWall(*wall);
        wall->SetIsBounceBoost(true);
    }
}

Routine BoardManager::LaunchWallDaggers() {
    if (!m_wallManager->HasWall()) co_return;
    for (const WallBounce* wall : BounceWalls()) FlashWall(*wall);
    co_await WaitSeconds(DAGGER_CHARGE_DURATION);

    // Half the base damage, rounded up: 7 gives 4.
    const int damage = CeilToInt(static_cast<float>(UserPlayer::Instance().UnitStat().m_baseDamage) / 2);
    // The walls are collected again, because the earlier list may be out of date after the wait.
    for (const WallBounce* wall : BounceWalls()) {
        Dagger& dagger = Effects().GetDagger();
        dagger.Launch(*wall, damage);
        m_movingObjectList.push_back(StartFlight(dagger));
    }
    m_isWallDaggerRefillTiles = false;
    // Entered only once the flights are listed; UpdateWallPower takes an empty list as the end of
    // the power.
    SetBoardState(BOARD_STATE::WALL_POWER);
}

void BoardManager::UpdateDaggers() {
    for (MovingDagger& flight : m_movingObjectList) {
        // Capped at 1, so a frame completes at most one step. Even a long frame passes the cut
        // below before the step ends, and no cell is skipped.
        flight.m_time = std::min(flight.m_time + Time::Delta() / flight.m_moveDuration, 1.f);
        if (flight.m_time >= 0.5f && flight.m_state == MOVING_OBJECT_STATE::FIRST_STATE) {
            CutCellAhead(*flight.m_dagger);
            // Makes the cut happen once per step; AimAtNextCell arms it again for the next cell.
            flight.m_state = MOVING_OBJECT_STATE::LAST_STATE;
        }
        flight.m_dagger->SetPosition(flight.CurrentPosition());
        if (flight.m_time >= 1) EndDaggerStep(flight);
    }
    std::erase_if(m_movingObjectList, [](const MovingDagger& flight) { return flight.m_dagger == nullptr; });
}

void BoardManager::CutCellAhead(Dagger& dagger) {
    Tile* tile = TileAt(dagger.Grid() + GameUtils::GetMoveFromDirection(dagger.MoveDirection()));
    if (auto* stone = dynamic_cast<TileObstacle*>(tile)) {
        BreakObstacle(*stone, false, false);
    } else if (TileMonster* monster = AsMonster(tile)) {
        // Each dagger hurts a monster once, even if it meets the same monster in several cells.
        if (dagger.IsMonsterInHitList(*monster)) return;
        dagger.AddMonsterToHitList(*monster);
        if (m_monsterManager->ResolveMonsterBeingAttacked(*monster, dagger.Damage(), nullptr, DAMAGE_TYPE::EFFECT,
                                                          DAMAGE_EFFECT_TYPE::MELEE)) {
            // Read by UpdateWallPower, which then refills the board once all daggers are gone.
            m_isWallDaggerRefillTiles = true;
            MonsterDestroyed(*monster);
        }
    } else if (tile != nullptr) {
        tile->SetIsSealed(false, true);
    }
}

}  // namespace mv
