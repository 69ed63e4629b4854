// Spawning, the lists of robots, and their attack.
#include "units/monsters/MonsterManager.h"

#include <spdlog/spdlog.h>

#include <glm/geometric.hpp>

#include "account/session/UserPlayer.h"
#include "board/BoardManager.h"
#include "data/levels/LevelData.h"
#include "data/levels/LootCollectionData.h"
#include "data/powers/MonsterPower.h"
#include "data/units/MonsterData.h"
#include "foundation/Global.h"
#include "game/effects/EffectManager.h"
#include "units/alien/Alien.h"
#include "units/monsters/TileMonster.h"

namespace mv {
namespace {

using Monsters = MonsterManager::Monsters;

const MonsterData& MonsterRow(int index) {
    const auto& table = Global::MonsterDataList;
    // Negative indices are caught as well as those past the end. `std::ssize` is signed, so the
    // comparison with an `int` behaves for both.
    if (index >= 0 && index < std::ssize(table)) return table[index];
    // A level from the server may be newer than its monster table; it stays playable with the common robot.
    spdlog::warn("Monster: {} not found!", index);
    return table.at(LevelData::COMMON_MONSTER_INDEX);
}

// An empty name means no loot and passes silently; an unknown one is logged. Both answer null, so
// a misnamed loot set does not stop the robot from being set up.
const LootSet* LootSetNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    const LootSet* loot = Global::LootCollectionData->FindLootSet(name);
    if (!loot) spdlog::warn("Loot: {} not found!", name);
    return loot;
}

template <class Test>
Monsters Where(Monsters monsters, Test test) {
    std::erase_if(monsters, [&](const TileMonster* monster) { return !test(*monster); });
    return monsters;
}

TileMonster* FindSpawn(const Monsters& list, TileMonster* monster, int uniqueObjectId) {
    // Compares addresses first and reads the id only from a listed robot, so a null or stale
    // pointer simply answers null. The id then tells apart two uses of one object: a caller that
    // remembers id 7 gets null once the object has been set up again as 12.
    const bool isListed = std::ranges::find(list, monster) != list.end();
    return isListed && monster->UniqueObjectId() == uniqueObjectId ? monster : nullptr;
}

}  // namespace

// Turns a table row and the level's settings into a ready robot. It does not list the robot; that
// is left to `AddMonster`.
void MonsterManager::AssignMonsterProperties(TileMonster& monster, const LevelMonsterData& levelMonsterData,
                                             int monsterHp, int monsterAtk, bool reset) {
    if (reset) monster.Reset();
    const MonsterData& row = MonsterRow(levelMonsterData.m_monsterIndex);
    // A percentage is taken from the player's health, so attack scales with the player: 15 percent
    // of 200 health gives 30.
    const int attack = levelMonsterData.m_isAtkPercentage
                           ? GameUtils::GetStatPercentage(UserPlayer::Instance().UnitStat().m_hp, monsterAtk)
                           : monsterAtk;
    // The counter advances with every set-up, even of the same object, which is what `FindSpawn`
    // relies on to recognise an earlier use.
    monster.SetMonsterData(row, monsterHp, attack, LootSetNamed(levelMonsterData.m_lootName),
                           m_monsterSpawnIdCounter++);

    monster.SetActivePower(row.m_hasActivePower ? MonsterActivePower::Find(row.m_activePowerIndex) : nullptr);
    // The power may be null, either because the row has none or because the look-up found none.
    // The level's turn range is set before the restart so that the restart happens with it in
    // place.
    if (MonsterActivePower* power = monster.ActivePower()) {
        power->SetActivateTurnRange(levelMonsterData.m_activePowerTurnRange);
        monster.RestartActivePower();
    }
    monster.SetPassivePower(row.m_hasPassivePower ? MonsterPassivePower::Find(row.m_passivePowerIndex) : nullptr);
    // Must follow `SetPassivePower`, since it asks the robot which passive it has.
    StartPassivePower(monster);
}

void MonsterManager::StartPassivePower(TileMonster& monster) {
    if (monster.HasPassivePower(PASSIVE_MONSTER_POWER_TYPE::TRAPPER)) {
        monster.SetEquipmentSprite(&EffectManager::Instance().GetTrapperShock());
        monster.SetSpriteFacing(GameUtils::GetRandomDirection());
        m_boardManager->AddTrapperMonster(monster);
    } else if (monster.HasPassivePower(PASSIVE_MONSTER_POWER_TYPE::DISABLE_CRYSTAL)) {
        monster.SetMonsterAnim("idle_anim");
        m_boardManager->Start(m_boardManager->SetCrystalsDisabledCoroutine(true));
    }
}

bool MonsterManager::RemoveMonster(TileMonster& monster) {
    // Clears the target before the robot leaves the list, so that its mark is removed and
    // `m_weaponTargetMonster` does not go on pointing at it. A robot that becomes a core passes
    // through here too.
    if (&monster == m_weaponTargetMonster) SetWeaponTargetMonster(nullptr);
    return std::erase(m_monsterList, &monster) > 0;
}

bool MonsterManager::RemoveLifecoreMonster(TileMonster& monster) {
    return std::erase(m_lifecoreMonsterList, &monster) > 0;
}

bool MonsterManager::CleanDeadMonsters() {
    const Monsters dead = Where(m_monsterList, std::mem_fn(&TileMonster::IsDied));
    if (dead.empty()) return false;
    // Nothing is erased here; removal is up to the listeners. They receive a separate list, so
    // they may call `RemoveMonster` while going through it.
    MonstersRemoveCallback.Raise(dead);
    return true;
}

Monsters MonsterManager::GetSelectableMonsters() const {
    return Where(m_monsterList, std::mem_fn(&TileMonster::IsSelectable));
}

Monsters MonsterManager::LivingAndFallen() const {
    // Living robots first, then the fallen cores. It is a fresh copy, so callers may change either
    // list during their loop.
    Monsters all = m_monsterList;
    all.insert(all.end(), m_lifecoreMonsterList.begin(), m_lifecoreMonsterList.end());
    return all;
}

// Compares addresses without dereferencing, so null or a robot already gone answers false.
bool MonsterManager::IsLiving(const TileMonster* monster) const {
    return std::ranges::find(m_monsterList, monster) != m_monsterList.end();
}

int MonsterManager::GetTotalMonstersDamage() const {
    int total = 0;
    for (const TileMonster* monster : m_monsterList) total += monster->Damage();
    return total;
}

TileMonster* MonsterManager::FindMonster(TileMonster* monster, int uniqueObjectId) const {
    return FindSpawn(m_monsterList, monster, uniqueObjectId);
}

TileMonster* MonsterManager::FindLifecoreMonster(TileMonster* monster, int uniqueObjectId) const {
    return FindSpawn(m_lifecoreMonsterList, monster, uniqueObjectId);
}

TileMonster* MonsterManager::FindMonsterByTag(int tag) const {
    // With several robots of the same tag, the one that arrived first is found.
    const auto found = std::ranges::find(m_monsterList, tag, &TileMonster::MonsterTag);
    if (found != m_monsterList.end()) return *found;
    spdlog::warn("Couldn't find any monsters which matches the Tag");
    return nullptr;
}

TileMonster* MonsterManager::GetNearestMonster(Vec2i from) const {
    const Monsters candidates = GetSelectableMonsters();
    // `std::ranges::min` needs at least one element, so the empty case has to leave first.
    if (candidates.empty()) return nullptr;
    return std::ranges::min(candidates, {}, [from](const TileMonster* monster) {
        const Vec2i offset = monster->Grid() - from;
        // The squared distance is enough for comparing and needs no root. Offsets of (3, 0) and
        // (2, 2) give 9 and 8, so the diagonal one is nearer. On a tie the earlier robot wins.
        return offset.x * offset.x + offset.y * offset.y;
    });
}

TileMonster* MonsterManager::GetOtherMonster(const TileMonster* excluded) const {
    Monsters others = GetSelectableMonsters();
    std::erase(others, excluded);
    // The count covers all living robots, selectable or not, so a lone robot is not picked even
    // when `excluded` is null or unlisted.
    return MonsterCount() < 2 || others.empty() ? nullptr : GameUtils::PickRandom(others);
}

void MonsterManager::SetWeaponTargetMonster(TileMonster* monster) {
    // The old target loses its mark before the new one gets it, so one robot at most is marked
    // through here. Passing null just clears the target.
    if (m_weaponTargetMonster) m_weaponTargetMonster->RemoveStatusEffect(STATUS_EFFECT_TYPE::TARGETED_BY_WEAPON);
    m_weaponTargetMonster = monster;
    if (monster) monster->AddStatusEffect({STATUS_EFFECT_TYPE::TARGETED_BY_WEAPON, 1}, /*stackable=*/false);
}

void MonsterManager::ResetAllMonstersValidatedByDejavuState() {
    for (TileMonster* monster : LivingAndFallen()) monster->SetIsValidatedByDejavu(false);
}

Monsters MonsterManager::GetAllMonstersFailedToValidateByDejavu() const {
    // Fallen cores are checked as well, matching the reset above, which clears the flag on both
    // lists.
    return Where(LivingAndFallen(), std::not_fn(&TileMonster::IsValidatedByDejavu));
}

void MonsterManager::UpdateMonstersStatusEffectStep() {
    for (TileMonster* monster : LivingAndFallen()) monster->UpdateStatusEffectsStep();
}

float MonsterManager::FlightTime(const TileMonster& monster, Vec2i target) {
    // Straight-line distance in cells: an offset of (3, 4) is 5 cells and takes 0.3 seconds. The
    // conversion to `Vec2` keeps the fractions of diagonal shots.
    return BULLET_SPEED * glm::distance(Vec2(monster.Grid()), Vec2(target));
}

float MonsterManager::ShootMonsterBulletEffect(const TileMonster& monster, const TileUnit& target, bool isBigBullet) {
    const float flight = FlightTime(monster, target.Grid());
    EffectManager::Instance().ShootMonsterBullet(monster.Position(), target.Position(), flight, isBigBullet);
    return flight;
}

MonsterManager::Volley MonsterManager::ActivateMonsterAttack() {
    Alien* alien = m_boardManager->m_alien;
    Volley volley;
    // Needs a second living robot, as a confused one alone has nobody else to hit.
    volley.hasConfusedShots = MonsterCount() > 1 && std::ranges::any_of(m_monsterList, &TileMonster::IsConfused);
    const Monsters shooters = Where(m_monsterList, std::mem_fn(&TileMonster::IsNormal));
    for (TileMonster* monster : shooters) {
        const float flight = ShootMonsterBulletEffect(*monster, *alien, /*isBigBullet=*/false);
        // Bullets fly at the same time, so the caller has the longest flight to wait for, not
        // their sum.
        volley.longestFlight = std::max(volley.longestFlight, flight);
        After(flight, [this, monster, alien] { MonsterAttackAlienCallback.Raise(monster, alien, true); });
    }
    // Raised at once with a null robot, because without a shot no callback would report that the
    // attack is over.
    if (shooters.empty()) MonsterAttackAlienCallback.Raise(nullptr, alien, true);
    return volley;
}

void MonsterManager::ActivateRemainingMonsterAttack(float delay) {
    After(delay, [this] {
        // The confused robots are collected after the delay, not before, so those that died or
        // left the list in the meantime do not shoot.
        for (TileMonster* monster : Where(m_monsterList, std::mem_fn(&TileMonster::IsConfused))) {
            Start(ShootAtOtherMonster(monster, GetOtherMonster(monster), monster == m_monsterList.back()));
        }
    });
}

Routine MonsterManager::ShootAtOtherMonster(TileMonster* attacker, TileMonster* receiver, bool end) {
    co_await NextFrame();
    // Without a receiver there is no flight, but the callback below is still raised, so listeners
    // hear of every attacker.
    if (receiver) co_await WaitSeconds(ShootMonsterBulletEffect(*attacker, *receiver, /*isBigBullet=*/false));
    // Another stray shot may have finished the receiver meanwhile.
    MonsterAttackMonsterCallback.Raise(attacker, IsLiving(receiver) ? receiver : nullptr, end);
}

Monsters MonsterManager::GetActivePowerMonsters() {
    Monsters queue;
    Monsters early;
    for (TileMonster* monster : Where(m_monsterList, std::mem_fn(&TileMonster::IsNormal))) {
        // `ChargeActivePower` comes first because its result guards the access to `ActivePower`,
        // and because it must run for every normal robot.
        const bool actsLate = monster->ChargeActivePower() && !monster->ActivePower()->m_isDynamic;
        (actsLate ? queue : early).push_back(monster);
    }
    // The early group goes to the back, where the board takes from. With A and C charged and not
    // dynamic and D dynamic, arriving as A, D, C, the queue is A, C, D and D acts first.
    queue.insert(queue.end(), early.begin(), early.end());
    return queue;
}

}  // namespace mv
