#pragma once

#include <string>
#include <vector>

#include "data/enums/ItemEnums.h"
#include "data/enums/WorldEnums.h"

namespace mv {

// One promotion button of the main menu.
struct PromotionData {
    std::string m_promoId;
    PROMOTION_TYPE m_promotionType = PROMOTION_TYPE::IAP;
    std::string m_iconName;
    // The id of the bundle that it offers, if any.
    std::string m_stringData;
    int m_hours = 0;
    int m_mins = 0;
    bool m_autoPopup = false;
    int m_priority = 0;
    // The level, counted from 1, after which a VIP or FREE_GEM promotion shows.
    ZONE_TYPE m_zoneType = ZONE_TYPE::ZONE_0;
    ZONE_DIFFICULTY_TYPE m_difficultyType = ZONE_DIFFICULTY_TYPE::NORMAL;
    int m_level = 0;
};

// The table "promo_data".
struct PromotionCollectionData {
    std::vector<PromotionData> m_promotionDataList;
};

}  // namespace mv
