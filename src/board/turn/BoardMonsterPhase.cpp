// The monsters' phase: their volley, then each one's move or power, then the towers. Also dashers and trappers.
#include <spdlog/spdlog.h>

#include <algorithm>

#include "board/BoardFeedback.h"
#include "board/BoardManager.h"
#include "board/tiles/SpecialTiles.h"
#include "data/powers/MonsterPower.h"
#include "foundation/Enum.h"
#include "units/alien/Alien.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"

namespace mv {
namespace {

constexpr float CONFUSED_SHOTS_DURATION = 0.6f;
constexpr float NO_ATTACK_DELAY = 0.4f;
constexpr float PAUSE_AFTER_MOVE = 0.25f;
constexpr float FAILED_POWER_DELAY = 0.3f;
constexpr float TOWER_CHARGE_DURATION = 0.4f;
constexpr float TOWER_SHOOT_DURATION = 0.2f;
constexpr float TOWER_MUZZLE_OFFSET = 30;

// Along one axis: towards the side with more cells.
DIRECTION TowardsMoreRoom(int position, int length, DIRECTION lower, DIRECTION higher) {
    // `position` is also the number of cells on the lower side. With length 7 and position 2 there
    // are 4 cells above and 2 below, so the higher side wins. Position 3 gives 3 and 3, and the
    // draw decides.
    const int room = length - 1 - position;
    if (room == position) return Random::Range(0, 2) == 0 ? lower : higher;
    return room > position ? higher : lower;
}

Vec2i CellAhead(const Tile& tile, DIRECTION dir) { return tile.Grid() + GameUtils::GetMoveFromDirection(dir); }

}  // namespace

void BoardManager::EnterMonsterAttack() {
    if (EndGameIfAlienDied()) return;
    m_isMonsterTurn = true;
    m_monsterAttackDelay = NO_ATTACK_DELAY;

    // A tower without any monster also takes this branch, because towers fire in the power state
    // that follows the volley.
    if (m_monsterManager->MonsterCount() > 0 || GetNextRobotTower() != nullptr) {
        const MonsterManager::Volley volley = m_monsterManager->ActivateMonsterAttack();
        m_monsterAttackDelay = volley.longestFlight + MonsterManager::NEXT_DELAY;
        if (!volley.hasConfusedShots) return;
        // The confused monsters' shots come on top of the volley, so the wait grows by their
        // duration before the next state may begin.
        m_monsterManager->ActivateRemainingMonsterAttack(volley.longestFlight);
        m_monsterAttackDelay += CONFUSED_SHOTS_DURATION;
    } else if (CheckNextWave() == WaveStatus::Continues) {
        // Only fallen life cores are left.
        NewTurn(true);
    }
}

void BoardManager::UpdateMonsterAttack() {
    if (!AdvancePhaseTimer(m_monsterAttackDelay)) return;
    m_time = 0;
    if (m_alien->IsDied()) return;
    // The queue is gathered after the volley's delay, and `EnterMonsterPower` then works through
    // it from the back.
    m_activePowerMonsterList = m_monsterManager->GetActivePowerMonsters();
    SetBoardState(BOARD_STATE::MONSTER_ACTIVATE_POWER);
}

void BoardManager::MonsterAttackAlienCallback(TileMonster* monster, bool end) {
    if (monster != nullptr && monster->Damage() > 0) {
        m_alien->TakeDamage(monster->Damage(), monster, DAMAGE_TYPE::WEAPON, DAMAGE_EFFECT_TYPE::WEAPON);
    }
    // The flag lets `UpdateMonsterPower` go on. It is set even when no monster is given or the
    // damage is zero, so an attack without effect cannot hold up the turn.
    if (end) m_isMonsterActionEnd = true;
}

void BoardManager::MonsterAttackMonsterCallback(TileMonster* attacker, TileMonster* receiver, bool end) {
    // An earlier hit may already have taken the receiver out of play, and it must not be damaged
    // or destroyed again.
    if (receiver != nullptr && receiver->IsInPlay()) {
        receiver->TakeDamage(attacker->Damage(), attacker, DAMAGE_TYPE::WEAPON, DAMAGE_EFFECT_TYPE::WEAPON);
        if (receiver->IsDied()) MonsterDestroyed(*receiver);
    }
    if (end) m_isMonsterActionEnd = true;
}

// In any other state the turn goes on until one of its own steps notices the death.
void BoardManager::AlienDiedCallback() {
    if (m_boardState != BOARD_STATE::MONSTER_ATTACK && m_boardState != BOARD_STATE::MONSTER_ACTIVATE_POWER) return;
    m_isMonsterActionEnd = false;
    // The exchange empties the member before the loop, so no queue is left when `GameOver` runs.
    // Monsters that had not acted yet are restarted as well.
    for (TileMonster* monster : std::exchange(m_activePowerMonsterList, {})) monster->RestartActivePower();
    GameOver(false);
}

// Each entry into this state starts one action: the monster at the back of the queue, or else the
// next waiting tower. `UpdateMonsterPower` waits for it and sets the same state again. With
// neither left, the zero tower delay tells it to close the phase.
void BoardManager::EnterMonsterPower() {
    if (!m_activePowerMonsterList.empty()) {
        m_monsterPowerDelay = StartMonsterAction(*m_activePowerMonsterList.back());
    } else if (TileTower* tower = GetNextRobotTower()) {
        Start(LaunchRobotTowerAttackCoroutine(tower));
        m_towerAttackDelay = TOWER_CHARGE_DURATION + TOWER_SHOOT_DURATION;
    } else {
        m_towerAttackDelay = 0;
    }
}

// Answers the seconds to wait for it.
float BoardManager::StartMonsterAction(TileMonster& monster) {
    // A late shot of a confused monster can kill one that is already in the queue.
    if (!monster.IsInPlay()) return 0;
    // An uncharged monster spends its action on moving. The wait is reckoned from the steps it
    // wants, even if the coroutine then finds room for only one step or none.
    if (!monster.IsActivePowerCharged()) {
        Start(MoveMonsterCoroutine(&monster, monster.MoveSteps(), monster.TakeMoveDirection()));
        return static_cast<float>(monster.MoveSteps()) * TILE_MOVE_DURATION + PAUSE_AFTER_MOVE;
    }
    // A failed power still uses up the action: `NextActivePowerMonster` restarts it if it is still
    // charged.
    if (GameUtils::IsMonsterActivePowerFailed(m_alien->GetRobotSkillFailRate(&monster))) {
        Effects().ShowFailLabel(monster.Position());
        spdlog::info("{} failed to activate its Active Power!", monster.MonsterName());
        return FAILED_POWER_DELAY;
    }
    return m_monsterManager->TriggerMonsterActivePower(*monster.ActivePower());
}

void BoardManager::UpdateMonsterPower() {
    if (!m_isMonsterActionEnd) return;
    // The acting monster stays in the queue until its delay is over, so a queue that is not empty
    // means that the monster timer is the one to run. The alien's death is checked only once that
    // time has passed.
    if (!m_activePowerMonsterList.empty()) {
        if (AdvancePhaseTimer(m_monsterPowerDelay) && !EndGameIfAlienDied()) NextActivePowerMonster();
    } else if (m_towerAttackDelay > 0) {
        if (AdvancePhaseTimer(m_towerAttackDelay) && !EndGameIfAlienDied())
            SetBoardState(BOARD_STATE::MONSTER_ACTIVATE_POWER);
    } else {
        m_time = 0;
        m_isMonsterActionEnd = false;
        if (!EndGameIfAlienDied() && CheckNextWave() == WaveStatus::Continues) NewTurn(true);
    }
}

void BoardManager::NextActivePowerMonster() {
    TileMonster* finished = m_activePowerMonsterList.back();
    // A monster that only moved because its power was uncharged is not restarted here.
    if (finished->IsActivePowerCharged()) finished->RestartActivePower();
    m_activePowerMonsterList.pop_back();
    SetBoardState(BOARD_STATE::MONSTER_ACTIVATE_POWER);
}

// The step of `dir`, or of a random direction, in which the monster can go that many cells.
std::optional<Vec2i> BoardManager::ChooseMonsterStep(const TileMonster& monster, int steps, DIRECTION dir) const {
    std::vector<Vec2i> open;
    for (const DIRECTION candidate : EnumValues<DIRECTION>()) {
        const Vec2i move = GameUtils::GetMoveFromDirection(candidate);
        // The test gets the cell where the anchor would end: two steps right from (3,4) ask about
        // (5,4). A fitting `dir` wins at once, otherwise the draw is among all directions that
        // fit.
        if (!IsMoveable(&monster, monster.Grid() + move * steps, monster.m_size)) continue;
        if (candidate == dir) return move;
        open.push_back(move);
    }
    if (open.empty()) return std::nullopt;
    return GameUtils::PickRandom(open);
}

Routine BoardManager::MoveMonsterCoroutine(TileMonster* monster, int steps, DIRECTION dir) {
    std::optional<Vec2i> move = ChooseMonsterStep(*monster, steps, dir);
    // A long move that fits nowhere shrinks to one step in any open direction. A one-step move
    // needs no second try, since the first call has already looked at every direction.
    if (!move && steps > 1) {
        steps = 1;
        move = ChooseMonsterStep(*monster, steps, DIRECTION::TOTAL);
    }
    if (!move) {
        spdlog::info("Monster has no place to move!");
        co_return;
    }

    Vec2i current = monster->Grid();
    const Vec2 destination = GameUtils::GetTilePosition(current + *move * steps, monster->m_size);
    // One glide covers the whole way, while the loop below clears the tiles cell by cell.
    Tweens::Move(*monster, destination, static_cast<float>(steps) * TILE_MOVE_DURATION);
    for (int step = 1; step <= steps; ++step) {
        current += *move;
        PlayAnyTake(Audio::ROBOT_MOVE_1, 4);
        DestroyTilesUnder(*monster, current);
        co_await WaitSeconds(static_cast<float>(step) * TILE_MOVE_DURATION);
        // The monster can leave play while the coroutine is suspended, and then it must not be
        // settled in the grid.
        if (!monster->IsInPlay()) co_return;
    }
    // The anchor changes only here, so until the move is over `Grid` still answers the starting
    // cell.
    monster->SetGrid(current);
    SettleInGrid(*monster);
    UpdateTilesSortingOrder();
}

void BoardManager::JumpToTile(Tile& tile, Vec2i targetGrid, float duration) {
    const Tween jump = EffectManager::JumpTileToTarget(tile, targetGrid, duration);
    After(duration, [this, &tile, targetGrid, jump] {
        // The piece may have been removed during the flight, in which case it neither lands nor
        // triggers the rest of its power.
        if (!tile.IsInPlay()) return;
        jump.Complete();
        MoveToTargetTile(tile, targetGrid, false);
        UpdateTileSortingOrder(tile);
        if (const TileMonster* monster = AsMonster(&tile))
            m_monsterManager->TriggerRemainingActivePower(monster->ActivePower());
    });
}

TileTower* BoardManager::GetNextRobotTower() const {
    const auto waiting = std::ranges::find(m_towerList, false, &TileTower::IsActivated);
    return waiting == m_towerList.end() ? nullptr : *waiting;
}

Routine BoardManager::LaunchRobotTowerAttackCoroutine(TileTower* tower) {
    // This is set before the first wait, so `GetNextRobotTower` passes over this tower from now on
    // and each one fires once.
    tower->SetIsActivated(true);
    for (const DIRECTION dir : EnumValues<DIRECTION>()) {
        // A direction without any cells, as at the board's edge, gets no laser.
        const int steps = GameUtils::GetMaxTileLength(tower->Grid(), dir, DIRECTION::UP);
        const Vec2 muzzle = tower->Position() + Vec2(GameUtils::GetMoveFromDirection(dir)) * TOWER_MUZZLE_OFFSET;
        if (steps > 0) Effects().ShootTowerLaser(muzzle, steps, dir, TOWER_CHARGE_DURATION, TOWER_SHOOT_DURATION);
    }
    co_await WaitSeconds(TOWER_CHARGE_DURATION);

    Effects().ShakeCamera();
    // The alien's place is read after the charge, so what counts is where it stands when the shot
    // goes off.
    if (GetDirectionFacingAlien(*tower) != DIRECTION::TOTAL) {
        m_alien->TakeDamage(tower->Damage(), nullptr, DAMAGE_TYPE::EFFECT, DAMAGE_EFFECT_TYPE::MELEE);
    }
}

// TOTAL unless the alien stands in one of the piece's columns or rows.
DIRECTION BoardManager::GetDirectionFacingAlien(const Tile& tile) const {
    const Vec2i alien = m_alien->Grid();
    // The clamp finds the footprint cell nearest to the alien, and a zero on either axis means
    // they are in line. For a 2x2 piece at (2,2), an alien at (3,6) gives (0,3), which is up. One
    // at (5,6) gives (2,3), so the answer is TOTAL.
    const Vec2i offset = alien - glm::clamp(alien, tile.Grid(), tile.LastGrid());
    return offset.x == 0 || offset.y == 0 ? GameUtils::GetMoveDirection(offset) : DIRECTION::TOTAL;
}

void BoardManager::DashMonster(TileMonster& monster) {
    DIRECTION dir = GetDirectionFacingAlien(monster);
    if (dir == DIRECTION::TOTAL) {
        // With no alien in line, the axis is drawn at random and the monster dashes to the roomier
        // side of it.
        dir = Random::Range(0, 2) == 1
                  ? TowardsMoreRoom(monster.m_x, GameUtils::BOARD_WIDTH, DIRECTION::LEFT, DIRECTION::RIGHT)
                  : TowardsMoreRoom(monster.m_y, GameUtils::BOARD_HEIGHT, DIRECTION::DOWN, DIRECTION::UP);
    }
    monster.SetDashTrail(true, dir);
    SetTileAsMovingObject(monster, GameUtils::GetMoveFromDirection(dir), MOVING_OBJECT_STATUS::DASH, true);
}

void BoardManager::UpdateTrappersFacing() {
    for (TileMonster* trapper : m_trapperList) {
        // The trapper makes at least one quarter turn, then skips directions that look off the
        // board. In the corner (0,0), one facing right passes over down and left and ends facing
        // up.
        DIRECTION dir = GameUtils::RotateDirectionCW(trapper->Facing());
        while (!GameUtils::IsTileWithinBoundary(CellAhead(*trapper, dir))) dir = GameUtils::RotateDirectionCW(dir);
        trapper->SetSpriteFacing(dir);
    }
}

void BoardManager::CheckTrappersCollisionWithTile(MOVING_OBJECT_STATUS status) {
    if (status == MOVING_OBJECT_STATUS::ON_JUMP || status == MOVING_OBJECT_STATUS::ON_HOVER) return;
    // The loop runs over a copy, so a change to `m_trapperList` while damage is dealt cannot upset
    // it.
    for (TileMonster* trapper : std::vector(m_trapperList)) {
        // TOTAL is no real direction, so such a trapper has no cell ahead to guard.
        if (trapper->Facing() == DIRECTION::TOTAL || !m_alien->IsOnSameGrid(CellAhead(*trapper, trapper->Facing())))
            continue;
        // The shock is a share of the trapper's own damage, with the percentage taken from its
        // passive power.
        const int damage = GameUtils::GetValueByPercentage(trapper->Damage(), trapper->PassivePower()->m_value1);
        m_alien->TakeDamage(damage, trapper, DAMAGE_TYPE::EFFECT, DAMAGE_EFFECT_TYPE::ELECTRIC);
        PlaySound(Audio::ROBOT_TRAPPER);
    }
}

}  // namespace mv
