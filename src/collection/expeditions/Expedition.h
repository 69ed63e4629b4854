// The rules that the expedition popups share: who is on board, and how much the craft brings back.
#pragma once

#include <string>
#include <vector>

#include "account/record/PlayerRecord.h"

namespace mv {

// One expedition's crew, as the player's record holds it now.
class ExpeditionCrew {
public:
    explicit ExpeditionCrew(const ExpeditionData& data);

    const std::vector<ExpeditionAlien>& Aliens() const { return m_aliens; }
    const std::vector<std::string>& BonusAliens() const { return m_bonusAliens; }
    int Count() const { return static_cast<int>(m_aliens.size()); }
    bool Has(const std::string& alienId) const;
    int TotalLevel() const;
    // The expedition has bonus aliens, and all of them are on board.
    bool EarnsBonus() const;

private:
    std::vector<ExpeditionAlien> m_aliens;
    std::vector<std::string> m_bonusAliens;
};

std::string GetExpeditionName(const ExpeditionData& data);
// Credits the loot of a craft that has returned, and readies it for the next trip. Nothing is saved.
ShopNoticeData CollectExpeditionLoot(const ExpeditionData& data);

}  // namespace mv
