// A mover against a monster: the alien's strike with all that follows from it, a pushed stone, and a jump's landing.
#include <algorithm>

#include "account/session/GameSession.h"
#include "board/BoardFeedback.h"
#include "board/BoardManager.h"
#include "data/powers/PowerAtt.h"
#include "data/powers/RangeExtend.h"
#include "game/effects/RobotLinkController.h"
#include "units/alien/Alien.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"
#include "units/powers/PowerManager.h"

namespace mv {
namespace {

// The combo strengthens the camera's punch up to this.
constexpr int MAX_KILL_CAM_SHAKE_MULTIPLIER = 2;

// Asked after the strike has been resolved, so a blow that leaves the monster stunned or frozen
// also prevents the push.
bool PushesBack(const TileMonster& monster, const Alien& alien) {
    return monster.HasPassivePower(PASSIVE_MONSTER_POWER_TYPE::PUSH_ALIEN) && !monster.IsStunned() &&
           !monster.IsFrozen() && !alien.IsInvisible();
}

void PushBack(MovingTile& mover, Alien& alien, TileMonster& monster) {
    PlaySound(Audio::ROBOT_PUNCHBOT);
    EffectManager::WobbleSprite(monster);
    monster.ActivatingPassivePower();
    alien.SetIsBeingPushed(true);
    // With this status ResolveNextCell uses ResolveSpecialMovementCollision, so the cells checked
    // on the way back are not collected or counted.
    mover.m_status = MOVING_OBJECT_STATUS::ON_PUSH;
    mover.Rebound();
}

void ThrowFist(const Tile& from, const Tile& monster, Vec2 offset) {
    Sprite& fist = PlacedAt(Effects().GetTileJumpHitSprite(), from.Position());
    fist.SetRotation(AngleOf(offset) - 90);
    Tweens::Move(fist, monster.Position() + offset * (GameUtils::BOARD_WIDTH * 3.f), 0.4f);
    Effects().FadeOutSprite(fist, true, 0.28f, 0.24f);
}

}  // namespace

BoardManager::Collision BoardManager::HitMonster(MovingTile& mover, TileMonster& monster) {
    if (mover.m_justRecoveredFromHover) return {};
    if (Alien* alien = mover.AsAlien()) return StrikeMonster(mover, *alien, monster);

    // The stone strikes with the damage of the player's alien but names no attacker. If the
    // monster survives, the stone is refused the cell, its slide ends and StopMover breaks it.
    const bool killed = m_monsterManager->ResolveMonsterBeingAttacked(monster, m_alien->Damage(), nullptr,
                                                                      DAMAGE_TYPE::EFFECT, DAMAGE_EFFECT_TYPE::MELEE);
    return {.entered = FinishHit(mover, monster, killed)};
}

BoardManager::Collision BoardManager::StrikeMonster(MovingTile& mover, Alien& alien, TileMonster& monster) {
    // This monster was already struck and survived, so it blocks without being hurt again. The
    // list has to be kept, or the next contact would strike it.
    if (std::ranges::find(m_hitMonsterList, &monster) != m_hitMonsterList.end())
        return {.entered = false, .keepsHitList = true};

    const bool wasLinked = monster.IsRobotLinked();
    bool killed = m_monsterManager->ResolveMonsterBeingAttacked(monster, alien, DAMAGE_TYPE::MELEE,
                                                                DAMAGE_EFFECT_TYPE::MELEE, !alien.IsClone());
    if (PushesBack(monster, alien)) PushBack(mover, alien, monster);
    // A monster that can no longer be selected skips the linked strikes and the alien's power, and
    // the hit is finished at once.
    if (!monster.IsSelectable()) return {.entered = FinishHit(mover, monster, killed)};

    if (wasLinked) StrikeLinkedMonsters(alien, monster);
    UseAlienPowerOnStrike(mover, alien, monster);
    // The loop walks a copy because destroying a monster may change the manager's list. The struck
    // monster is left out, since FinishHit deals with it and must not destroy it twice.
    for (TileMonster* other : std::vector(m_monsterManager->MonsterList())) {
        if (other != &monster && other->IsDied()) MonsterDestroyed(*other);
    }

    // What followed from the strike may have healed the monster again.
    if (!monster.IsLifeCore() && monster.Health() > 0) killed = false;
    const bool isLargeSurvivor = !monster.IsDied() && monster.SizeX() > 1;
    // A surviving monster two cells wide is recorded, so meeting its second cell next does no
    // further damage. A monster one cell wide is not, and can be struck again after a rebound.
    if (isLargeSurvivor) m_hitMonsterList.push_back(&monster);
    return {.entered = FinishHit(mover, monster, killed), .keepsHitList = isLargeSurvivor};
}

void BoardManager::StrikeLinkedMonsters(Alien& alien, const TileMonster& struck) {
    RobotLinkController::Instance().GlowRobotLinks();
    for (TileMonster* other : std::vector(m_monsterManager->MonsterList())) {
        if (other == &struck) continue;
        // The others take BaseDamage, not Damage. The result is ignored because StrikeMonster
        // afterwards looks through the list for those that died.
        m_monsterManager->ResolveMonsterBeingAttacked(*other, alien.BaseDamage(), &alien, DAMAGE_TYPE::EFFECT,
                                                      DAMAGE_EFFECT_TYPE::MELEE);
    }
}

void BoardManager::UseAlienPowerOnStrike(const MovingTile& mover, Alien& alien, const TileMonster& monster) {
    // A life core neither feeds LIFE_STEAL nor triggers an ON_ATTACK power. The DOUBLE_DAMAGE fist
    // below is shown even then.
    if (!monster.IsLifeCore()) {
        if (alien.HasAlienPower(ALIEN_POWER_TYPE::LIFE_STEAL)) {
            alien.Heal(PowerManager::GetValueByUnitStat(alien.AlienPower()->m_unitStatValue, alien), true);
            FlyToHud(monster, COLLECTIBLE_TYPE::POTION);
        } else {
            TriggerAlienPower(alien, monster.Grid(), TRIGGER_STATE::ON_ATTACK);
        }
    }
    if (alien.HasAlienPower(ALIEN_POWER_TYPE::DOUBLE_DAMAGE)) {
        Sprite& fist = PlacedAt(Effects().GetFistSprite(GameUtils::GetMoveDirection(mover.m_move)), alien.Position());
        Effects().MoveToAndFadeOut(fist, alien.Position() + Vec2(mover.m_move * GameUtils::TILE_SIZE));
    }
}

// A kill lets the mover through.
bool BoardManager::FinishHit(const MovingTile& mover, TileMonster& monster, bool killed) {
    if (killed) MonsterDestroyed(monster);
    // A combo of 1 gives 1, while 2 and 5 both give 2.
    const int combo = std::min(GameSession::Instance().GetCombo(), MAX_KILL_CAM_SHAKE_MULTIPLIER);
    Effects().PunchCamera(mover.m_move.x, mover.m_move.y, m_alien->BonusCount(), combo);
    return killed;
}

// A larger monster is hit once for each of its cells around the landing. Answers whether any was hit.
bool BoardManager::StrikeAroundLanding(const Tile& jumper) {
    bool struck = false;
    for (const Vec2i& cell : GetGridList({RANGE_TYPE::SQUARE, 1}, jumper.Grid(), DIRECTION::TOTAL, false)) {
        // Each cell is looked up when its turn comes, so the grid as earlier kills have left it
        // decides who is hit. Empty cells and other tiles are skipped.
        TileMonster* monster = AsMonster(TileAt(cell));
        if (monster == nullptr) continue;
        struck = true;
        ThrowFist(jumper, *monster, cell - jumper.Grid());
        if (m_monsterManager->ResolveMonsterBeingAttacked(*monster, m_alien->Damage(), m_alien, DAMAGE_TYPE::EFFECT,
                                                          DAMAGE_EFFECT_TYPE::MELEE)) {
            MonsterDestroyed(*monster);
        }
    }
    return struck;
}

}  // namespace mv
