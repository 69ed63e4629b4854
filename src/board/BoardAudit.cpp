/*
 * Compares the different records a board keeps of the same pieces and writes a sentence for each
 * disagreement. The grid is held against the pieces' own cells and parents, then against the lists
 * by kind, the links between partners and the slots of the pair numbers; the walls get the same
 * treatment at the end. The checks only read the board and add to one shared list of faults, so
 * none depends on another having passed, and one mistake can show up in several sentences.
 */
#include "board/BoardAudit.h"

#include <fmt/format.h>

#include <algorithm>

#include "board/tiles/SpecialTiles.h"
#include "foundation/Enum.h"
#include "units/alien/Alien.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"

namespace mv {
namespace {

// Less than this may be the shake of a hit.
constexpr float HALF_CELL = GameUtils::TILE_SIZE / 2.f;

// Captures the type by value, so the returned test stays valid after this call has ended.
auto IsOfType(TILE_TYPE type) {
    return [type](const Tile& tile) { return tile.m_type == type; };
}

}  // namespace

// The audit object lives for this one call and collects the faults of all the checks.
std::vector<std::string> BoardAudit::FindFaults(const BoardManager& board) {
    BoardAudit audit(board);
    audit.CheckFootprints();
    audit.CheckStrays();
    audit.CheckLists();
    audit.CheckPairs(board.m_portals);
    audit.CheckPairs(board.m_jumpers);
    audit.CheckWalls();
    return audit.m_faults;
}

// The text must start with a verb, since it continues a sentence that opens with the tile's kind
// and cell. It is built by the caller even when the rule holds.
void BoardAudit::Expect(bool holds, const Tile& tile, std::string_view otherwise) {
    if (!holds)
        m_faults.push_back(fmt::format("{} at ({}, {}) {}", EnumName(tile.m_type), tile.m_x, tile.m_y, otherwise));
}

void BoardAudit::CheckFootprints() {
    for (const Vec2i& cell : BoardManager::AllCells()) {
        const Tile* tile = m_board.TileAt(cell);
        if (tile == nullptr) continue;
        // Found by scanning the whole grid, not by asking the piece, so cells it holds by mistake
        // turn up too.
        const GridList held = BoardManager::CellsWhere([&](Vec2i other) { return m_board.TileAt(other) == tile; });
        // A piece is judged only at the first cell that holds it, which reports a large one once.
        if (cell != held.front()) continue;
        // Both lists run by rows from the bottom, so they can be compared directly: a 2x2 piece at
        // (3, 4) must give (3, 4), (4, 4), (3, 5), (4, 5).
        Expect(held == BoardManager::Footprint(tile->Grid(), tile->m_size), *tile,
               "does not stand in exactly its footprint");
        Expect(tile->IsInPlay() && tile->Parent() == m_board.m_tileRoot, *tile, "is both pooled and in play");
        // A piece under a tween may be anywhere; one without must be shown less than half a cell
        // from its place.
        Expect(Tweens::IsTweening(*tile) || glm::distance(tile->Position(), tile->GridPosition()) < HALF_CELL, *tile,
               "is shown away from its cell");
    }
}

// Starts from the nodes under the tile root, because a piece that no cell holds cannot be met by
// walking the grid.
void BoardAudit::CheckStrays() {
    for (const Tile* tile : m_board.m_tileRoot->FindAll<Tile>()) {
        Expect(!tile->IsInPlay() || m_board.TileAt(tile->Grid()) == tile, *tile, "is in play but not in the grid");
    }
}

// Checks both directions: what is listed must belong and stand in the grid, and what belongs must
// be listed.
template <class Piece>
void BoardAudit::CheckList(const std::vector<Piece*>& list, const std::function<bool(Tile&)>& belongs,
                           std::string_view name) {
    for (Piece* piece : list) {
        Expect(m_board.TileAt(piece->Grid()) == piece && belongs(*piece), *piece,
               fmt::format("is wrongly among the {}", name));
    }
    // Exactly one entry is asked for, so a missing piece (0) and one listed twice (2) both count
    // as faults.
    for (Tile* tile : m_board.AllTiles()) {
        Expect(!belongs(*tile) || std::ranges::count(list, tile) == 1, *tile,
               fmt::format("is not once among the {}", name));
    }
}

void BoardAudit::CheckLists() {
    const auto hasPassive = [](Tile& tile, PASSIVE_MONSTER_POWER_TYPE type) {
        return AsMonster(&tile) != nullptr && AsMonster(&tile)->HasPassivePower(type);
    };
    // This is a copy, so appending the life cores leaves the manager's own list alone. Both have
    // the tile type MONSTER and must be checked together, or each list would seem to lack the
    // other's pieces.
    std::vector<TileMonster*> monsters = m_board.m_monsterManager->MonsterList();
    std::ranges::copy(m_board.m_monsterManager->LifecoreMonsterList(), std::back_inserter(monsters));

    CheckList(monsters, IsOfType(TILE_TYPE::MONSTER), "monsters");
    CheckList(m_board.m_portals.list, IsOfType(TILE_TYPE::PORTAL), "portals");
    CheckList(m_board.m_jumpers.list, IsOfType(TILE_TYPE::JUMP), "jumpers");
    CheckList(m_board.m_tileMimicList, IsOfType(TILE_TYPE::MIMIC), "mimics");
    CheckList(m_board.m_towerList, IsOfType(TILE_TYPE::TOWER), "towers");
    // Trappers are told by a passive power, as their tile type is that of any monster.
    CheckList(
        m_board.m_trapperList, [&](Tile& tile) { return hasPassive(tile, PASSIVE_MONSTER_POWER_TYPE::TRAPPER); },
        "trappers");

    const bool hasDisabler = std::ranges::any_of(
        monsters, [&](Tile* monster) { return hasPassive(*monster, PASSIVE_MONSTER_POWER_TYPE::DISABLE_CRYSTAL); });
    // Works both ways: a crystal must be disabled while such a monster is there, and enabled when
    // none is.
    for (const Tile* crystal : m_board.GetTilesByType(TILE_TYPE::CRYSTAL)) {
        Expect(crystal->IsDisabled() == hasDisabler, *crystal, "disagrees with the monsters about being cracked");
    }
}

void BoardAudit::CheckPairs(const BoardManager::PairedTiles& pairs) {
    for (const PairedTile* tile : pairs.list) {
        const PairedTile* partner = tile->Partner();
        // Pairs beyond the free numbers are linked without one.
        Expect(partner == nullptr || (partner->Partner() == tile && partner->Pair() == tile->Pair()), *tile,
               "disagrees with its partner");
    }
    // A free number must have no pieces and a taken one exactly two. A lone portal with pair 1
    // passes the loop above when its partner is null, but its count of 1 is reported here.
    for (int pair = 0; pair < pairs.slots.Count(); ++pair) {
        if (std::ranges::count(pairs.list, pair, &PairedTile::Pair) == (pairs.slots.IsFree(pair) ? 0 : 2)) continue;
        m_faults.push_back(fmt::format("{} pair {} disagrees with its slot", EnumName(pairs.type), pair));
    }
}

void BoardAudit::CheckWalls() {
    std::vector<int> portalPairs;
    for (const WallBase* wall : m_board.AllWalls()) {
        const auto [side, index] = wall->Slot();
        // The wall names its slot, and the board must find that same wall there.
        bool isSound = m_board.GetWall(side, index) == wall && wall->IsActive();
        if (const auto* portal = dynamic_cast<const WallPortal*>(wall)) {
            const WallPortal* partner = portal->LinkedWallPortal();
            isSound &= portal->AttachedWall() != nullptr && partner != nullptr && partner->LinkedWallPortal() == portal;
            // Collected even from an unsound portal, so that the count below covers every wall
            // portal found.
            portalPairs.push_back(portal->PortalPair());
        }
        if (!isSound)
            m_faults.push_back(fmt::format("the wall at {} {} is misplaced or unlinked", EnumName(side), index));
    }
    // Wall portals number their pairs in slots of their own, apart from those of the portal tiles.
    const PairSlots& slots = m_board.m_wallPortalPairStatus;
    for (int pair = 0; pair < slots.Count(); ++pair) {
        if (std::ranges::count(portalPairs, pair) == (slots.IsFree(pair) ? 0 : 2)) continue;
        m_faults.push_back(fmt::format("wall portal pair {} disagrees with its slot", pair));
    }
}

}  // namespace mv
