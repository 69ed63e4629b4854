// Which cells a power would act on. What is highlighted while aiming is exactly what the power then hits.
#include "board/BoardManager.h"
#include "board/tiles/CollectibleTiles.h"
#include "data/powers/Power.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"
#include "units/powers/PowerManager.h"

namespace mv {
namespace {

using TileTest = std::function<bool(const Tile&)>;

// Every cell of the range goes into m_allGrids, but m_gridList takes only the cells that hold a
// tile passing isChosen. A cell without a tile can therefore be shown as part of the area and
// never be acted on. The range is laid out from the target cell and turned to the way the user
// faces.
PowerTarget TargetInArea(const BoardManager& board, const Power& power, const TileTest& isChosen) {
    const RangeExtend& range = *power.m_powerAtt->GetTargetRange();
    PowerTarget target;
    target.m_allGrids =
        BoardManager::GetGridList(range, power.GetTargetGrid(), power.GetUser()->Facing(), range.m_includeSelf);
    // Zero marks an area that is not random. Otherwise this is the number of cells asked for, and
    // it may be larger than m_gridList; DrawCells in TilePowers.cpp does the actual draw.
    target.m_randomCount = range.m_isRandom ? range.m_randomRange : 0;
    for (const Vec2i& cell : target.m_allGrids) {
        const Tile* tile = board.TileAt(cell);
        if (tile && isChosen(*tile)) target.m_gridList.push_back(cell);
    }
    return target;
}

// ALL_TILES stands for everything but the units.
bool IsOfKind(const Tile& tile, TILE_TYPE kind) {
    return kind == TILE_TYPE::ALL_TILES ? !tile.IsUnit() : tile.TileType() == kind;
}

// A destroy power takes the tiles of its own kind and, if its health change is aimed at monsters,
// the monsters in the area too. Such monsters are accepted even though their tile type is not the
// one the power names.
PowerTarget GetDestroyTarget(const BoardManager& board, const Power& power, const BoardPowerAtt& att) {
    const bool hurtsMonsters = att.m_affectHP && att.m_unitStatValue.m_targetUser == USER_TYPE::MONSTER;
    // A monster that answers for several cells is the same Tile at each of them, so this list lets
    // it in at the first cell only. The lambda holds it by reference, which works because
    // TargetInArea has finished calling the test before it returns.
    std::vector<const Tile*> met;
    return TargetInArea(board, power, [&](const Tile& tile) {
        if (IsOfKind(tile, att.m_tileType)) return true;
        if (!hurtsMonsters || tile.TileType() != TILE_TYPE::MONSTER || std::ranges::count(met, &tile) > 0) return false;
        met.push_back(&tile);
        return true;
    });
}

// The cast is unchecked and relies on GetPowerTarget coming here for BOARD_POWER only. SHUFFLE,
// DEJAVU and FOUR_RIDERS have no case because they work on the board as a whole, so their target
// stays empty.
PowerTarget GetBoardPowerTarget(const BoardManager& board, const Power& power) {
    const auto& att = static_cast<const BoardPowerAtt&>(*power.m_powerAtt);
    switch (att.m_boardType) {
        case BOARD_POWER_TYPE::DESTROY: return GetDestroyTarget(board, power, att);
        case BOARD_POWER_TYPE::COLLECT:
            // The type is compared directly and not through IsOfKind, so ALL_TILES is no wildcard
            // for collecting or revealing.
            return TargetInArea(board, power, [&](const Tile& tile) {
                return tile.TileType() == att.m_tileType && tile.IsTransformable();
            });
        case BOARD_POWER_TYPE::REVEAL:
            return TargetInArea(board, power, [&](const Tile& tile) { return tile.TileType() == att.m_tileType; });
        default: return {};
    }
}

// Any tile that is neither a weapon nor a potion fails both casts and gives false, so a
// modification never picks it.
bool IsBasicItem(const Tile& tile) {
    if (const auto* weapon = dynamic_cast<const TileWeapon*>(&tile)) return weapon->WeaponType() == WEAPON_TYPE::BASIC;
    const auto* potion = dynamic_cast<const TilePotion*>(&tile);
    return potion && potion->PotionType() == POTION_TYPE::BASIC;
}

PowerTarget GetModificationPowerTarget(const BoardManager& board, const Power& power) {
    const TILE_TYPE kind = power.m_powerAtt->GetTargetTileType();
    return TargetInArea(board, power, [kind](const Tile& tile) {
        return tile.TileType() == kind && tile.IsTransformable() && IsBasicItem(tile);
    });
}

PowerTarget GetTransformationPowerTarget(const BoardManager& board, const Power& power) {
    const TILE_TYPE kind = power.m_powerAtt->GetTargetTileType();
    return TargetInArea(board, power,
                        [kind](const Tile& tile) { return IsOfKind(tile, kind) && tile.IsTransformable(); });
}

// No range is used here: each selectable monster is a candidate. All of them are targets too,
// unless the power picks a single one, in which case m_gridList holds at most the monster under
// the aimed cell.
PowerTarget GetRobotPowerTarget(const BoardManager& board, const Power& power) {
    const bool picksOne = power.m_powerAtt->m_selectionType == POWER_SELECTION_TYPE::SINGLE_SPECIFIC_TARGET;
    PowerTarget target;
    for (const TileMonster* monster : board.m_monsterManager->GetSelectableMonsters()) {
        target.m_allGrids.push_back(monster->Grid());
        // Tiles are compared, not cells, so aiming at any cell that leads to this monster selects
        // it, while the cell stored is the monster's own.
        if (!picksOne || board.TileAt(power.GetTargetGrid()) == monster) target.m_gridList.push_back(monster->Grid());
    }
    return target;
}

}  // namespace

PowerTarget PowerManager::GetPowerTarget(const Power& power) const {
    PowerTarget target;
    switch (power.m_powerAtt->m_powerType) {
        case POWER_ATT_TYPE::BOARD_POWER: target = GetBoardPowerTarget(*m_boardManager, power); break;
        case POWER_ATT_TYPE::TRANSFORMATION_POWER: target = GetTransformationPowerTarget(*m_boardManager, power); break;
        case POWER_ATT_TYPE::ROBOT_POWER: target = GetRobotPowerTarget(*m_boardManager, power); break;
        case POWER_ATT_TYPE::MODIFICATION_POWER: target = GetModificationPowerTarget(*m_boardManager, power); break;
        default: break;
    }
    // This has to follow the switch, since each case replaces the whole target and would wipe a
    // type set earlier. A power type without a case still reports its selection type, with no
    // cells.
    target.m_type = power.m_powerAtt->m_selectionType;
    return target;
}

}  // namespace mv
