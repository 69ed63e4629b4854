#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "data/powers/PowerAtt.h"
#include "engine/core/Math.h"

namespace mv {

class TileUnit;

struct PowerInfo {
    int m_manaCost = 0;
    int m_powerIndex = 0;
    // Whether its slot can be used only once per turn.
    bool m_isLimitedUse = false;
    POWER_TIER m_powerTier = POWER_TIER::TIER_1;
};

// The cells that one use of a power aims at.
struct PowerTarget {
    // Whether dropping the card now would do anything.
    bool HasTarget() const;

    int m_randomCount = 0;
    std::vector<Vec2i> m_allGrids;  // the candidates
    std::vector<Vec2i> m_gridList;  // the chosen cells
    POWER_SELECTION_TYPE m_type = POWER_SELECTION_TYPE::ALIEN_ONLY;
};

// What a power card does on the board: a row of the table "power_player", or the copy that one power slot plays with.
class Power {
public:
    TileUnit* GetUser() const { return m_user; }
    void SetUser(TileUnit* user) { m_user = user; }
    // Null while the power is not aimed.
    PowerTarget* GetPowerTarget() { return m_powerTarget ? &*m_powerTarget : nullptr; }
    const PowerTarget* GetPowerTarget() const { return m_powerTarget ? &*m_powerTarget : nullptr; }
    void SetPowerTarget(std::optional<PowerTarget> target) { m_powerTarget = std::move(target); }
    Vec2i GetTargetGrid() const { return m_targetGrid; }
    void SetTargetGrid(Vec2i grid) { m_targetGrid = grid; }
    void SetTargetGrid(int x, int y) { m_targetGrid = {x, y}; }
    int GetManaCost() const { return m_manaCost; }
    void SetManaCost(int cost) { m_manaCost = cost; }
    bool GetIsBoardRecordDisabled() const { return m_powerAtt->GetIsBoardRecordDisabled(); }

    PowerInfo m_powerInfo;
    std::shared_ptr<PowerAttBase> m_powerAtt;

private:
    // Set anew before every aim and activation.
    TileUnit* m_user = nullptr;
    int m_manaCost = 0;
    Vec2i m_targetGrid{0, 0};
    std::optional<PowerTarget> m_powerTarget;
};

}  // namespace mv
