/*
 * Hands out the level's drops one at a time from separate lists for the first board, the refills
 * and the items. Refills and items belong to a wave: when the last drop of a list is taken, the
 * list is built again at once with a higher pass number, which picks the special drops to insert.
 * The first board's list is built once and simply starts over. Loot among the items is counted,
 * and at the limit it is struck from the item list.
 */
#include "game/level/DropQueues.h"

#include <spdlog/spdlog.h>

#include "foundation/GameUtils.h"

namespace mv {
namespace {

using Drops = std::vector<DropTile>;

constexpr int MIN_ARROW_GAP = 2;
constexpr int MAX_ARROW_GAP = 4;
constexpr int MAX_ARROW_STEPS = 10000;

bool IsArrow(const DropTile& drop) { return drop.TileType == TILE_TYPE::DIRECTION; }

bool IsLoot(const DropTile& drop) { return GameUtils::IsLootItem(drop.TileType); }

// Levels also come from the server, so a list may lack the wave.
template <class Set>
Set SetOfWave(const std::vector<Set>& sets, int wave) {
    // The wave is -1 when the level has no refill sets at all, hence the lower bound.
    if (wave >= 0 && wave < std::ssize(sets)) return sets[wave];
    spdlog::warn("The level lacks a drop list for wave {}", wave);
    return {};
}

// Shuffles the drops, and sows the arrows among them a few drops apart, so that they seldom come in clusters.
Drops Mix(const DropSetData& set) {
    Drops drops;
    Drops arrows;
    for (const DropTile& drop : set.GetTiles()) (IsArrow(drop) ? arrows : drops).push_back(drop);
    GameUtils::Shuffle(drops);

    int position = 0;
    for (int step = 0; step < MAX_ARROW_STEPS && !arrows.empty(); ++step) {
        // Each gap is 2 to 4 drops. With 10 drops and gaps of 3 and 2, the first arrow lands at
        // index 3, the position moves on to 4, and the second lands at 6.
        position += Random::Range(MIN_ARROW_GAP, MAX_ARROW_GAP + 1);
        if (position < std::ssize(drops)) {
            drops.insert(drops.begin() + position++, arrows.back());
            arrows.pop_back();
        } else {
            // Past the end, sowing starts again from the front among the arrows already placed.
            // With fewer than three drops no position ever fits, and only the step limit ends the
            // loop.
            position = 0;
        }
    }
    if (!arrows.empty()) spdlog::warn("{} arrows found no place in the tile pool", arrows.size());
    return drops;
}

void InsertSpecialDrops(Drops& drops, const SpecialDropSetData& specials, int pass, const char* logLine) {
    for (const SpecialDropData& special : specials.GetSpecialDropDataList(pass)) {
        spdlog::info(logLine);
        for (int copy = 0; copy < special.m_dropData.m_count; ++copy) {
            const int size = static_cast<int>(drops.size());
            if (special.m_dropIndex > size)
                spdlog::warn("Special drop {} lies past the end of its list", special.m_dropIndex);
            // A negative index means a random place. Index 12 in a list of 10 is cut to 10, which
            // appends the drop; the size is read anew for each copy because the list grows.
            const int position = special.m_dropIndex < 0 ? Random::Range(0, size) : std::min(special.m_dropIndex, size);
            drops.insert(drops.begin() + position, special.m_dropData.ToDropTile());
        }
    }
}

}  // namespace

DropTile DropQueues::Queue::Take() {
    if (!IsUsedUp()) return drops[next++];
    spdlog::warn("A drop list of the level is empty");
    return {};
}

DropQueues::DropQueues(const LevelData& level, int maxLootCount) : m_level(&level), m_maxLootCount(maxLootCount) {
    const DropSetData& initial = level.m_initialDropset;
    m_initial.drops = initial.m_isFixedDropset ? initial.GetTiles() : Mix(initial);
    UpdateDropsetData(0);
}

void DropQueues::UpdateDropsetData(int wave) {
    m_wave = std::min(wave, static_cast<int>(m_level->m_dropsetList.size()) - 1);
    // With 3 sets, wave 5 is cut to 2 and the queues stay as they are; later rebuilds then draw on
    // set 2.
    if (m_wave != wave) return;
    BuildRefill(0);
    BuildItems(0);
    spdlog::info("Refresh Dropset... using wave {}", wave);
}

// A fixed set keeps its order for its first pass only.
void DropQueues::BuildRefill(int pass) {
    const DropSetData set = SetOfWave(m_level->m_dropsetList, m_wave);
    const bool isInOrder = set.m_isFixedDropset && pass == 0;
    m_refill = {isInOrder ? set.GetTiles() : Mix(set), 0, pass};
    if (!isInOrder)
        InsertSpecialDrops(m_refill.drops, SetOfWave(m_level->m_specialDropsetList, m_wave), pass,
                           "Adding Special Tiles");
}

void DropQueues::BuildItems(int pass) {
    const DropSetData set = SetOfWave(m_level->m_obstacleDropsetList, m_wave);
    m_items = {set.GetTiles(), 0, pass};
    // The rebuilt list contains loot again, so it has to be open to filtering once more. The loot
    // count is not reset.
    m_isItemDropFiltered = false;
    if (set.m_isFixedDropset && pass == 0) return;
    GameUtils::Shuffle(m_items.drops);
    InsertSpecialDrops(m_items.drops, SetOfWave(m_level->m_specialObstacleDropsetList, m_wave), pass,
                       "Adding Special Obstacle Drop");
}

DropTile DropQueues::NextInitial() {
    if (m_initial.IsUsedUp()) {
        spdlog::warn("The initial drop list is shorter than the board");
        m_initial.next = 0;
    }
    return m_initial.Take();
}

DropTile DropQueues::NextRefill() {
    const DropTile drop = m_refill.Take();
    if (m_refill.IsUsedUp()) BuildRefill(m_refill.pass + 1);
    return drop;
}

DropTile DropQueues::NextItem() {
    const DropTile drop = m_items.Take();
    if (m_items.IsUsedUp()) BuildItems(m_items.pass + 1);
    // Runs after the rebuild, so that the filter strikes the list the next drop comes from. With a
    // limit of 3, the third loot item is still handed out.
    if (IsLoot(drop) && ++m_itemDropCount >= m_maxLootCount && !m_isItemDropFiltered) RemoveLootFromItems();
    return drop;
}

void DropQueues::RemoveLootFromItems() {
    std::erase_if(m_items.drops, IsLoot);
    if (m_items.drops.empty()) {
        spdlog::info("ObstacleDropList is 0. Adding default drop");
        m_items.drops.push_back({TILE_TYPE::SMALL_GOLD});
    }
    // Erasing shifts the drops, so the old index could point past the end. Drops that were already
    // taken may come again.
    m_items.next = 0;
    m_isItemDropFiltered = true;
    spdlog::info("Loot reaches limit, only spawn Potion and Crystal");
}

}  // namespace mv
