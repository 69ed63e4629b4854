/*
 * Reads an expedition's crew from the player's record and turns a finished trip into loot.
 * ExpeditionCrew takes its lists once, in its constructor, and answers from them.
 * CollectExpeditionLoot sums the levels, picks a capacity by whether the bonus is earned, and
 * credits coins and items inside ClaimExpeditionLoot.
 */
#include "collection/expeditions/Expedition.h"

#include <algorithm>

#include "backend/ParseManager.h"
#include "data/items/ShopNoticeData.h"
#include "data/missions/ExpeditionCollectionData.h"
#include "foundation/Language.h"

namespace mv {

ExpeditionCrew::ExpeditionCrew(const ExpeditionData& data)
    : m_aliens(ParseManager::Instance().GetExpeditionAlienDict(data.m_expeditionId)),
      m_bonusAliens(ParseManager::Instance().GetExpeditionBonusAliens(data.m_expeditionId)) {}

bool ExpeditionCrew::Has(const std::string& alienId) const {
    return std::any_of(m_aliens.begin(), m_aliens.end(), [&](const auto& alien) { return alien.id == alienId; });
}

int ExpeditionCrew::TotalLevel() const {
    int total = 0;
    for (const ExpeditionAlien& alien : m_aliens) total += alien.level;
    return total;
}

bool ExpeditionCrew::EarnsBonus() const {
    // all_of is true for an empty list, so without the first test an expedition with no bonus
    // aliens would earn the bonus.
    return !m_bonusAliens.empty() &&
           std::all_of(m_bonusAliens.begin(), m_bonusAliens.end(), [this](const auto& id) { return Has(id); });
}

std::string GetExpeditionName(const ExpeditionData& data) {
    return Language::Get("ui_expedition_" + data.m_expeditionId);
}

ShopNoticeData CollectExpeditionLoot(const ExpeditionData& data) {
    const ExpeditionCrew crew(data);
    const int levels = crew.TotalLevel();
    const int capacity = crew.EarnsBonus() ? data.GetTotalCapacity(levels) : data.GetBaseCapacity(levels);

    auto& player = ParseManager::Instance();
    return player.ClaimExpeditionLoot(data.m_expeditionId, [&] {
        player.SetGold(data.m_minCoinReward, /*relative=*/true);
        ShopNoticeData loot = player.ReceiveItems(data.GetExpeditionRewardList(capacity));
        // The coins were credited apart from the items, so the notice needs them added: 100 coins
        // and items that report 20 gold show as 120.
        loot.m_gold += data.m_minCoinReward;
        return loot;
    });
}

}  // namespace mv
