/*
 * Turns a card's stats into badges with an icon and a signed value, reusing the badges already in
 * the layout.
 */
#include "collection/cards/PowerCardStat.h"

#include <fmt/format.h>

#include "data/cards/PowerCardData.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace mv {

MV_NODE_TYPE(PowerCardStat);

std::string PowerCardStat::ValueText(const CardStatData& stat) {
    // The percent types must stay together at the end of the enum, since all from HP_PERCENT on
    // get the sign.
    return fmt::format("+{}{}", stat.GetTotalValue(), stat.GetStatType() >= CARD_STAT_TYPE::HP_PERCENT ? "%" : "");
}

void PowerCardStat::ShowAll(Node& root, const PowerCardData& card) {
    const auto badges = root.NumberedChildren<PowerCardStat>("Stat");
    for (std::size_t i = 0; i < badges.size(); ++i) {
        // The layout sets the limit: stats beyond the last badge are not shown.
        badges[i]->SetActive(i < card.m_statList.size());
        if (badges[i]->IsActive()) badges[i]->SetStat(*card.m_statList[i]);
    }
}

void PowerCardStat::SetStat(const CardStatData& stat) {
    Child<Sprite>("Icon").SetSprite(CardStatData::GetSpriteName(stat.GetStatType()));
    Child<Label>("Value").SetText(ValueText(stat));
}

}  // namespace mv
