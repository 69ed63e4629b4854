// What the power that the alien wears does during its move.
#include "board/BoardManager.h"
#include "board/WeaponManager.h"
#include "board/tiles/SpecialTiles.h"
#include "data/powers/PowerAtt.h"
#include "foundation/AudioManager.h"
#include "game/effects/EffectManager.h"
#include "units/alien/Alien.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"
#include "units/powers/PowerManager.h"

namespace mv {
namespace {

constexpr float THROW_SECONDS = 0.2f;
constexpr float SAW_SECONDS = 0.5f;
// The robots sit out this turn's attack and the next.
constexpr int FREEZE_TURNS = 2;

}  // namespace

// A power acts only in its own trigger state and on its own kind of tile. ALL_TILES lifts the
// second condition, so an area power can then fire from any cell, even one without a tile.
void PowerManager::TriggerAlienPower(const AlienPowerAtt& att, TRIGGER_STATE state, Vec2i cell) {
    if (state != att.m_triggerState) return;
    const Tile* tile = m_boardManager->GetTile(cell);
    const bool isTriggerTile = tile && tile->TileType() == att.m_triggerTileType;
    if (!isTriggerTile && att.m_triggerTileType != TILE_TYPE::ALL_TILES) return;

    // The area is a lambda so that it is worked out only for the three powers that use one. It is
    // centred on the trigger cell and follows the caster's facing at that moment.
    const auto area = [&] {
        return BoardManager::GetGridList(att.m_range, cell, Caster().Facing(), att.m_range.m_includeSelf);
    };
    switch (att.m_alienPowerType) {
        case ALIEN_POWER_TYPE::BOMB_ASSAULT: AssaultArea(att, area()); break;
        case ALIEN_POWER_TYPE::FROZEN: FreezeArea(att, area()); break;
        case ALIEN_POWER_TYPE::COLLECTOR: CollectArea(area()); break;
        default:
            if (isTriggerTile) StrikeFromTile(att, cell);
    }
}

// These powers need a trigger tile of their own kind: with ALL_TILES they never act.
void PowerManager::StrikeFromTile(const AlienPowerAtt& att, Vec2i cell) {
    auto& effects = EffectManager::Instance();
    const Vec2 origin = GameUtils::GetTilePosition(cell);
    const DIRECTION facing = Caster().Facing();
    // The amount is taken without a monster, unlike in AssaultArea, so one figure serves the whole
    // attack, or the healing.
    const int amount = Amount(att.m_unitStatValue);
    switch (att.m_alienPowerType) {
        case ALIEN_POWER_TYPE::BLADE:
            // The two blades are measured separately, because from a cell off the middle one side
            // is longer than the other.
            effects.ShootDoubleBlades(origin, facing, GameUtils::GetMaxTileLength(cell, DIRECTION::LEFT, facing),
                                      GameUtils::GetMaxTileLength(cell, DIRECTION::RIGHT, facing), THROW_SECONDS);
            // A reach of the board's width less one covers the row from any cell: on a board of 7
            // columns, the far edge is 6 cells from the near one.
            m_weaponManager->LaunchWeaponAreaEffectAttack({RANGE_TYPE::BESIDE, GameUtils::BOARD_WIDTH - 1}, cell,
                                                          amount);
            PlaySound(Audio::POWER_BLADE);
            break;
        case ALIEN_POWER_TYPE::BOMB:
            effects.ShootSpears(origin, THROW_SECONDS);
            m_weaponManager->LaunchWeaponAreaEffectAttack({RANGE_TYPE::SQUARE, 1}, cell, amount);
            PlaySound(Audio::POWER_SPEAR);
            break;
        case ALIEN_POWER_TYPE::BOLT:
            m_weaponManager->LaunchWeaponSingleEffectAttack(cell, amount);
            PlaySound(Audio::POWER_BOLT);
            break;
        case ALIEN_POWER_TYPE::HEAL:
            Caster().Heal(amount, /*animated=*/true);
            PlaySound(Audio::POWER_HEAL);
            break;
        // The other forms act through the alien's state and the board's rules.
        default: break;
    }
}

// Each cell gets the first treatment that fits: a monster is hurt, an obstacle broken, and any
// other sealed tile loses its seal. An obstacle is thus broken even if it is sealed, and an
// unsealed ordinary tile is left alone.
void PowerManager::AssaultArea(const AlienPowerAtt& att, const Cells& area) {
    Monsters unhit = m_monsterManager->MonsterList();
    for (const Vec2i& cell : area) {
        Tile* tile = m_boardManager->TileAt(cell);
        if (!tile) continue;
        if (TileMonster* monster = AsMonster(tile)) {
            // Erasing from the copied list succeeds once per monster, so one that fills several
            // cells of the area is hurt only once.
            if (std::erase(unhit, monster) > 0)
                Hurt(*monster, Amount(att.m_unitStatValue, monster), DAMAGE_EFFECT_TYPE::MELEE);
        } else if (auto* stone = dynamic_cast<TileObstacle*>(tile)) {
            m_boardManager->BreakObstacle(*stone, /*triggerExplosion=*/true, /*isStoneExplosion=*/false);
        } else if (tile->IsSealed()) {
            tile->SetIsSealed(false, /*animated=*/true);
        }
    }
    EffectManager::Instance().LaunchAlienSaw(Caster().Position(), SAW_SECONDS);
    PlaySound(Audio::POWER_METEOR_LANDED);
    m_monsterManager->CleanDeadMonsters();
}

// The method starts from the monsters and not from the cells, so a monster that touches several
// cells is still met once.
void PowerManager::FreezeArea(const AlienPowerAtt& att, const Cells& area) {
    Monsters met = m_monsterManager->GetSelectableMonsters();
    std::erase_if(met, [&area](const TileMonster* monster) {
        // A frozen monster is skipped, so a second trigger neither renews its freeze nor shows the
        // frost again.
        return monster->IsFrozen() || !GameUtils::IsTileInGridList(*monster, area);
    });
    for (TileMonster* monster : met) {
        EffectManager::Instance().ShowFX(FX::ICE_FROST, monster->Position());
        // The status keeps the address of att as its owner, so att must live at least as long as
        // the status. A boss gets the frost effect but then resists in Hinder.
        Hinder(*monster, {STATUS_EFFECT_TYPE::FREEZE, FREEZE_TURNS, 0, &att});
    }
    // One sound serves the whole group, and a trigger that meets no monster stays silent.
    if (!met.empty()) PlaySound(Audio::POWER_FROST);
}

void PowerManager::CollectArea(const Cells& area) {
    for (const Vec2i& cell : area) {
        Tile* tile = m_boardManager->TileAt(cell);
        // IsTileCollectible has to come first and must refuse a null tile, since IsSealed is
        // called on the same pointer. Sealed tiles stay where they are. There is no pause between
        // tiles here, unlike in PlayBoardPower.
        if (GameUtils::IsTileCollectible(tile) && !tile->IsSealed())
            m_boardManager->CollectTile(tile, /*instant=*/false);
    }
}

}  // namespace mv
