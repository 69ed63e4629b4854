// The order in which tiles drop in a level: the first board, the refills, and what broken stones leave behind.
#pragma once

#include <vector>

#include "data/levels/LevelData.h"

namespace mv {

class DropQueues {
public:
    // The level must outlive the queues.
    DropQueues(const LevelData& level, int maxLootCount);

    // Starts that wave's queues; a wave without a drop set of its own goes on with the current ones.
    void UpdateDropsetData(int wave);
    DropTile NextInitial();
    DropTile NextRefill();
    DropTile NextItem();

private:
    struct Queue {
        std::vector<DropTile> drops;
        std::size_t next = 0;
        // How often it has been rebuilt in this wave.
        int pass = 0;

        DropTile Take();
        bool IsUsedUp() const { return next >= drops.size(); }
    };

    void BuildRefill(int pass);
    void BuildItems(int pass);
    void RemoveLootFromItems();

    const LevelData* m_level;
    int m_maxLootCount;
    int m_wave = 0;
    Queue m_initial;
    Queue m_refill;
    Queue m_items;
    int m_itemDropCount = 0;
    bool m_isItemDropFiltered = false;
};

}  // namespace mv
