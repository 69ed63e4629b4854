// What each of the robots' active powers does.
#include <spdlog/spdlog.h>

#include <optional>

#include "board/BoardManager.h"
#include "board/tiles/CollectibleTiles.h"
#include "data/powers/MonsterPower.h"
#include "foundation/AudioManager.h"
#include "foundation/Enum.h"
#include "game/effects/EffectManager.h"
#include "units/alien/Alien.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"

namespace mv {
namespace {

// The seconds that the board waits for a power; none when it found nothing to act on.
using Outcome = std::optional<float>;
using TileTest = std::function<bool(const Tile&)>;
using TileAction = std::function<void(Tile&)>;

constexpr float STANDARD_WAIT = 1.5f;
// Added once for each tile that `ShootTiles` fires at, on top of the flights themselves.
constexpr float WAIT_PER_SHOT = 0.1f;
constexpr float WAIT_AFTER_HIT = 0.4f;
constexpr float WAIT_AFTER_THORN = 1;
constexpr float HEALING_SECONDS = 1;
constexpr float JUMP_SECONDS = 0.4f;
constexpr float FLAME_HEIGHT = 30;
constexpr int MAX_WALL_DRAWS = 1000;
constexpr int LANDING_SOUND_COUNT = 3;

bool IsPoisonPotion(const Tile& tile) {
    const auto* potion = dynamic_cast<const TilePotion*>(&tile);
    return potion && potion->PotionType() == POTION_TYPE::POISON;
}

// Sealing, desertifying and poisoning share this test. Sealed tiles and poison potions are passed
// over, so no shot is spent on them.
bool IsLoosePickup(const Tile& tile) {
    return GameUtils::IsTileCollectible(&tile) && !tile.IsSealed() && !IsPoisonPotion(tile);
}

// One firing of a power. What it leaves to happen later refers to the board alone, since this object is short-lived.
class Firing {
public:
    // The power must already have a user, since its pointer is dereferenced here. All three
    // members are references, so the power, the robot and the board must outlive this object.
    Firing(const MonsterActivePower& power, BoardManager& board)
        : m_power(power), m_monster(*power.GetUser()), m_board(board) {}

    Outcome Fire() const;
    void LandJump() const;

private:
    // A boss's count is taken as it stands, so 0 gives no shots. For other robots a count of 0
    // still gives one.
    int TargetCount() const {
        return m_monster.IsBoss() ? m_power.m_bossBulletCount : std::max(m_power.m_bulletCount, 1);
    }
    // `m_value1` means something else in each power: a percentage of the robot's attack here, of
    // the alien's maximum health in `AlienHealthShare` and of the patient's in `HealWeakest`, but
    // also the burn of lava, the strength of a poison potion and the lowest factor of an amplified
    // shot.
    int AttackShare() const { return GameUtils::GetValueByPercentage(m_monster.Damage(), m_power.m_value1); }
    int AlienHealthShare() const {
        return GameUtils::GetValueByPercentage(m_board.m_alien->MaxHealth(), m_power.m_value1);
    }
    GridList Area() const;
    std::vector<Tile*> DrawTiles(const TileTest& test) const;
    float Shoot(Vec2i cell, Vec2 position, Audio landingSound, std::function<void()> land) const;
    Outcome ShootTiles(const TileTest& test, Audio landingSound, const TileAction& land) const;
    bool CanDrill(DIRECTION direction) const;

    Outcome SpitFire() const;
    Outcome TransformTiles() const;
    Outcome PoisonPotions() const;
    Outcome HealWeakest() const;
    Outcome Jump() const;
    Outcome Drill() const;
    Outcome FireAmplifiedShot() const;
    Outcome SpawnThorns() const;
    Outcome LaunchRocket() const;
    Outcome SpawnTowers() const;

    const MonsterActivePower& m_power;
    TileMonster& m_monster;
    BoardManager& m_board;
};

// Shuffling first and then taking the first direction that passes gives a random choice among the
// fitting ones. The answer is empty when none passes, so callers must check it before use.
std::optional<DIRECTION> DrawDirection(const std::function<bool(DIRECTION)>& test) {
    auto directions = EnumValues<DIRECTION>();
    Random::Shuffle(directions);
    const auto* const found = std::ranges::find_if(directions, test);
    return found == directions.end() ? std::nullopt : std::optional(*found);
}

// Starts the power and answers at once; whatever is shot takes effect later through callbacks on
// the board. An empty answer reaches the caller of `TriggerMonsterActivePower` as a wait of 0.
Outcome Firing::Fire() const {
    using enum ACTIVE_MONSTER_POWER_TYPE;
    switch (m_power.m_activeType) {
        case SPIT_FIRE: return SpitFire();
        case TRANSFORM_TILE: return TransformTiles();
        case ARROW_FREEZER:
            return ShootTiles(
                [](const Tile& tile) { return tile.TileType() == TILE_TYPE::DIRECTION && !tile.IsDisabled(); },
                Audio::POWER_FROST, [](Tile& arrow) { arrow.SetIsDisabled(true); });
        case HEALER: return HealWeakest();
        case SEAL_ITEM:
            return ShootTiles(IsLoosePickup, Audio::POWER_FROST,
                              [](Tile& tile) { tile.SetIsSealed(true, /*animated=*/false); });
        case POISON_POTION: return PoisonPotions();
        case DASH:
            PlaySound(Audio::ROBOT_DASHER);
            m_board.DashMonster(m_monster);
            return STANDARD_WAIT;
        case JUMP: return Jump();
        case DRILL: return Drill();
        case DESERTIFY:
            return ShootTiles(IsLoosePickup, Audio::POWER_TRANSFORM,
                              [&board = m_board](Tile& tile) { board.ModifyTile(tile.Grid(), TILE_TYPE::TILE, -1); });
        // A spawner only threatens.
        case SPAWN_MONSTER: return STANDARD_WAIT;
        case DAMAGE_AMPLIFIER: return FireAmplifiedShot();
        case SPAWN_WALL_THORN: return SpawnThorns();
        case ROCKET: return LaunchRocket();
        case SPAWN_TOWER: return SpawnTowers();
    }
    // A type without a case above ends here and counts as having found nothing to act on.
    return std::nullopt;
}

// Wide robots pass their size and the others their facing. The grid is read at each call, so
// `SpitFire` and `LandJump` work from wherever the robot stands at that moment.
GridList Firing::Area() const {
    if (m_monster.SizeX() > 1)
        return BoardManager::GetGridList(m_power.m_range, m_monster.Grid(), m_monster.m_size, false);
    return BoardManager::GetGridList(m_power.m_range, m_monster.Grid(), m_monster.Facing(), false);
}

// As many of the fitting tiles as the power has shots, or fewer.
std::vector<Tile*> Firing::DrawTiles(const TileTest& test) const {
    std::vector<Tile*> tiles = m_board.AllTiles();
    // Units and indestructible tiles are ruled out for every power that draws tiles, so the tests
    // passed in need not check for them.
    std::erase_if(tiles, [&](const Tile* tile) { return tile->IsUnit() || !tile->IsDestroyable() || !test(*tile); });
    Random::Shuffle(tiles);
    // Cutting a shuffled list gives a random sample without repeats. With 3 shots and 5 fitting
    // tiles 3 remain, with 2 fitting tiles both do, and a negative count becomes 0.
    tiles.resize(std::clamp(TargetCount(), 0, static_cast<int>(tiles.size())));
    return tiles;
}

// Answers the flight time.
float Firing::Shoot(Vec2i cell, Vec2 position, Audio landingSound, std::function<void()> land) const {
    const float flight = MonsterManager::FlightTime(m_monster, cell);
    EffectManager::Instance().ShootMonsterPower(m_monster.Position(), position, flight, m_monster.PowerShootType());
    // The effect and its sound wait for the flight to end. `land` is moved into the callback
    // because it has to outlive this call.
    m_board.After(flight, [landingSound, land = std::move(land)] {
        land();
        PlaySound(landingSound);
    });
    return flight;
}

Outcome Firing::ShootTiles(const TileTest& test, Audio landingSound, const TileAction& land) const {
    Outcome wait;
    for (Tile* tile : DrawTiles(test)) {
        // `land` is captured by copy: the caller's function object is a temporary that is gone
        // before the shot arrives.
        const float flight = Shoot(tile->Grid(), tile->Position(), landingSound, [tile, land] { land(*tile); });
        // The wait covers the longest flight so far and grows with each shot. Flights of 0.3, 0.6
        // and 0.2 seconds give 0.4, then 0.7, then 0.8. With no tiles it stays empty, which
        // reports that nothing was found.
        wait = std::max(wait.value_or(0), flight) + WAIT_PER_SHOT;
    }
    return wait;
}

Outcome Firing::SpitFire() const {
    auto& effects = EffectManager::Instance();
    Alien& alien = *m_board.m_alien;
    for (const Vec2i& cell : Area()) {
        // The alien is hurt only when it stands in the area, but the flames show on every cell and
        // the power counts as used either way.
        if (alien.IsOnSameGrid(cell))
            alien.TakeDamage(AttackShare(), nullptr, DAMAGE_TYPE::EFFECT, DAMAGE_EFFECT_TYPE::NONE);
        effects.ShowFX(FX::FIRE_BURN, Vec2(GameUtils::GetTilePosition(cell)) + Vec2(0, FLAME_HEIGHT));
    }
    effects.ShowFX(FX::SPIT_FIRE, m_monster.Position());
    PlaySound(Audio::ROBOT_SPITFIRE);
    return STANDARD_WAIT;
}

Outcome Firing::TransformTiles() const {
    const TILE_TYPE from = m_power.m_fromType;
    const TILE_TYPE to = m_power.m_toType;
    const auto fits = [from, to](const Tile& tile) {
        // `ALL_TILES` works as a wildcard that skips tiles already of the target type, so no shot
        // turns a tile into what it is. Otherwise the type must match exactly.
        const bool isOfKind = from == TILE_TYPE::ALL_TILES ? tile.TileType() != to : tile.TileType() == from;
        return isOfKind && tile.IsTransformable() && !IsPoisonPotion(tile);
    };
    // The lambda captures the board itself and copies of the values, not `this`, because it runs
    // after this `Firing` is gone.
    return ShootTiles(fits, Audio::POWER_TRANSFORM, [&board = m_board, to, burn = m_power.m_value1](Tile& tile) {
        // Lava goes through its own call because it carries the burn value, which `ModifyTile` has
        // no argument for here.
        if (to == TILE_TYPE::LAVA) {
            board.SpawnLavaTile(tile.Grid(), burn);
        } else {
            board.ModifyTile(tile.Grid(), to, -1);
        }
    });
}

Outcome Firing::PoisonPotions() const {
    // The type check is what permits the `static_cast` to `TilePotion` on landing, so it must stay
    // even though `IsLoosePickup` narrows the choice further.
    const auto fits = [](const Tile& tile) { return tile.TileType() == TILE_TYPE::POTION && IsLoosePickup(tile); };
    return ShootTiles(fits, Audio::TILE_POTION_POISON, [strength = m_power.m_value1](Tile& tile) {
        auto& potion = static_cast<TilePotion&>(tile);
        potion.SetValue(strength);
        potion.SetPotionType(POTION_TYPE::POISON, 0);
    });
}

Outcome Firing::HealWeakest() const {
    // A copy, so sorting and cutting leave the manager's order of arrival alone.
    MonsterManager::Monsters patients = m_board.m_monsterManager->MonsterList();
    // Weakest means the lowest percentage, not the fewest points: 30 of 100 comes before 20 of 40.
    // Robots with equal percentages keep their order of arrival.
    std::ranges::stable_sort(patients, {}, [](const TileMonster* monster) { return monster->HP().GetPercentInt(); });
    patients.resize(std::clamp(TargetCount(), 0, static_cast<int>(patients.size())));
    for (TileMonster* patient : patients) {
        EffectManager::Instance().ShootHealingWave(m_monster.Position(), patient->Position(), HEALING_SECONDS);
        // The amount is a share of the patient's own maximum, so a large robot gains more points
        // than a small one from the same power.
        patient->Heal(GameUtils::GetValueByPercentage(patient->MaxHealth(), m_power.m_value1), /*animated=*/true);
    }
    PlaySound(Audio::ROBOT_HEALING_WAVE);
    return HEALING_SECONDS;
}

// Only the leap starts here. The damage is dealt by `LandJump`, which
// `TriggerRemainingActivePower` calls separately.
Outcome Firing::Jump() const {
    const std::optional<Vec2i> landing = BoardManager::RandomCellWhere([this](Vec2i cell) {
        // Cells the robot already covers are excluded, and the whole footprint must fit at the
        // landing cell, not just one cell of it.
        return !m_monster.IsOnSameGrid(cell) && m_board.IsMoveable(&m_monster, cell, m_monster.m_size);
    });
    if (!landing) {
        spdlog::info("JUMP: no cell to land on");
        return std::nullopt;
    }
    m_board.JumpToTile(m_monster, *landing, JUMP_SECONDS);
    PlaySound(Audio::ROBOT_JUMPER_JUMP);
    return STANDARD_WAIT;
}

// Hurts the alien and destroys tiles in the area, but leaves other robots untouched. The smoke
// depends on being a boss, the strength of the shake on the robot's width.
void Firing::LandJump() const {
    for (const Vec2i& cell : Area()) {
        Tile* tile = m_board.TileAt(cell);
        if (tile == m_board.m_alien) {
            m_board.m_alien->TakeDamage(AttackShare(), nullptr, DAMAGE_TYPE::EFFECT, DAMAGE_EFFECT_TYPE::MELEE);
        } else if (!AsMonster(tile)) {
            m_board.DestroyTile(tile, DESTROYED_EFFECT_TYPE::DESTROY);
        }
    }
    auto& effects = EffectManager::Instance();
    effects.ShowFX(m_monster.IsBoss() ? FX::JUMP_LAND_BOSS_SMOKE : FX::JUMP_LAND_SMOKE, m_monster.Position());
    if (m_monster.SizeX() > 1) {
        effects.ShakeCamera(125, 125);
    } else {
        effects.ShakeCamera();
    }
    PlaySound(AudioManager::GetAudioVariation(Audio::ROBOT_JUMPER_LANDED_1, LANDING_SOUND_COUNT));
}

// Every cell that the robot would newly cover must hold something to drill through.
bool Firing::CanDrill(DIRECTION direction) const {
    const Vec2i anchor = m_monster.Grid() + GameUtils::GetMoveFromDirection(direction);
    return std::ranges::all_of(BoardManager::Footprint(anchor, m_monster.m_size), [this](Vec2i cell) {
        const Tile* tile = m_board.TileAt(cell);
        // The robot's own tile is accepted because the footprint after the step can overlap the
        // present one. A null tile, another unit or an indestructible tile blocks the direction.
        return tile == &m_monster || (tile && !tile->IsUnit() && tile->IsDestroyable());
    });
}

Outcome Firing::Drill() const {
    const auto direction = DrawDirection([this](DIRECTION candidate) { return CanDrill(candidate); });
    if (!direction) {
        spdlog::warn("DRILL: no direction to drill in");
        return std::nullopt;
    }
    // The facing and the move use the same drawn direction; drawing again could turn the robot one
    // way and move it another.
    m_monster.SetSpriteFacing(*direction);
    m_board.MoveToTargetTile(m_monster, m_monster.Grid() + GameUtils::GetMoveFromDirection(*direction),
                             /*animated=*/true);
    return STANDARD_WAIT;
}

Outcome Firing::FireAmplifiedShot() const {
    Alien& alien = *m_board.m_alien;
    const float flight = MonsterManager::ShootMonsterBulletEffect(m_monster, alien, /*isBigBullet=*/true);
    // The factor is fixed when the shot is fired, while the robot's damage is read on impact. A
    // factor of 3 and a damage of 20 at that moment make a hit of 60.
    const int factor = Random::Range(m_power.m_value1, m_power.m_value2 + 1);
    m_board.After(flight, [&alien, &monster = m_monster, factor] {
        alien.TakeDamage(factor * monster.Damage(), nullptr, DAMAGE_TYPE::EFFECT, DAMAGE_EFFECT_TYPE::WEAPON);
    });
    return flight + WAIT_AFTER_HIT;
}

Outcome Firing::SpawnThorns() const {
    float wait = STANDARD_WAIT;
    std::vector<WallBase*> chosen;
    for (int draws = 0; std::ssize(chosen) < TargetCount(); ++draws) {
        WallBase* wall = m_board.GetRandomWallForThorn();
        // A draw may bring up a wall that is already chosen, and such repeats use up draws too.
        // The limit is what ends the loop when there are fewer distinct walls than shots.
        if (!wall || draws == MAX_WALL_DRAWS) return std::nullopt;
        if (std::ranges::find(chosen, wall) != chosen.end()) continue;
        chosen.push_back(wall);
        // The thorn's damage is worked out now, from the alien's maximum health at firing time,
        // and carried along with the shot.
        wait = WAIT_AFTER_THORN +
               Shoot(wall->GetGrid(), wall->Position(), Audio::POWER_TRANSFORM,
                     [wall, damage = AlienHealthShare()] { BoardManager::SpawnWallThorn(*wall, damage); });
    }
    return wait;
}

Outcome Firing::LaunchRocket() const {
    const auto direction = DrawDirection([this](DIRECTION candidate) {
        // The neighbouring cell just has to lie on the board; unlike in `CanDrill`, what stands on
        // it does not matter.
        return GameUtils::IsTileWithinBoundary(m_monster.Grid() + GameUtils::GetMoveFromDirection(candidate));
    });
    if (!direction) return std::nullopt;
    m_board.LaunchRobotRocket(m_monster, *direction, AttackShare(), m_power.m_range, m_power.m_range2);
    return STANDARD_WAIT;
}

Outcome Firing::SpawnTowers() const {
    float wait = STANDARD_WAIT;
    const std::vector<Tile*> sites = DrawTiles([](const Tile& tile) { return tile.TileType() != TILE_TYPE::TOWER; });
    for (const Tile* site : sites) {
        // Keeps the cell rather than the tile, so building on landing does not depend on the tile
        // that stood there when the shot was fired.
        const auto build = [&board = m_board, cell = site->Grid(), damage = AlienHealthShare()] {
            board.SpawnRobotTower(cell, damage);
        };
        wait = WAIT_AFTER_HIT + Shoot(site->Grid(), site->Position(), Audio::POWER_TRANSFORM, build);
    }
    return std::ssize(sites) < TargetCount() ? std::nullopt : Outcome(wait);
}

}  // namespace

// The `Firing` lives for this one statement, which is why its delayed callbacks must not capture
// it.
float MonsterManager::TriggerMonsterActivePower(const MonsterActivePower& power) {
    const Outcome wait = Firing(power, *m_boardManager).Fire();
    if (wait) {
        spdlog::info("Activated {}", power.m_id);
    } else {
        spdlog::info("No power activated!");
    }
    return wait.value_or(0);
}

void MonsterManager::TriggerRemainingActivePower(const MonsterActivePower* power) {
    // Builds a new `Firing` from the same power, as the one that began the jump no longer exists.
    // Nothing is carried over from the take-off.
    if (power && power->m_activeType == ACTIVE_MONSTER_POWER_TYPE::JUMP) Firing(*power, *m_boardManager).LandJump();
}

}  // namespace mv
