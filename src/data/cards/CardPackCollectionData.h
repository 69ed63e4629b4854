#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/enums/CardEnums.h"

namespace mv {

// A group of a pack's cards with one rarity distribution, in percent. Legendary is whatever the other rates leave.
struct CardPackDropData {
    int m_count = 0;
    int m_commonDropRate = 0;
    int m_rareDropRate = 0;
    int m_epicDropRate = 0;
    int m_legendaryDropRate = 0;
};

struct CardPackData {
    int GetTotalCardsCount() const;

    std::string m_id;
    int m_price = 0;
    int m_voidRate = 0;
    CARD_PACK_CURRENCY m_currency = CARD_PACK_CURRENCY::GEM;
    std::vector<CardPackDropData> m_cardDropDataList;
};

// The table "card_pack_balance": the packs of the card shop.
struct CardPackCollectionData {
    // Null, or 0, for an unknown id.
    const CardPackData* GetCardPackData(std::string_view id) const;
    int GetCardPackPrice(std::string_view id) const;

    std::vector<CardPackData> m_cardPackList;
    int m_maxVoidRate = 20;
    POWER_CARD_RARITY m_maxVoidRarity = POWER_CARD_RARITY::RARE;
};

}  // namespace mv
