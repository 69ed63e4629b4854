#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/enums/WorldEnums.h"
#include "data/items/ShopItem.h"
#include "engine/core/DateTime.h"

namespace mv {

// One row of the gem, gold or guild shop.
struct ShopCurrencyData {
    // Empty for a row without a tag.
    static std::string GetShopItemStatusSpriteName(SHOP_ITEM_STATUS status);

    int m_price = 0;
    int m_extra = 0;
    std::string m_identifier;
    std::string m_iconName;
    ShopItemPtr m_item = std::make_shared<ShopItem>();
    SHOP_ITEM_STATUS m_status = SHOP_ITEM_STATUS::NONE;
    SHOP_CURRENCY_TYPE m_currencyType = SHOP_CURRENCY_TYPE::MONEY;
};

// A bundle of items, with the conditions and the time window in which it is offered.
struct ShopBundleData {
    static std::string GetUniqueItemName(UNIQUE_ITEM_TYPE type);
    static std::string GetUniqueItemDescription(UNIQUE_ITEM_TYPE type);

    std::string GetBundleTitle() const;
    // Empty for a bundle without one.
    std::string GetBundleDescription() const;
    bool HasReferencePriceId() const { return !m_refIdentifier.empty(); }
    bool IsEventBundle() const { return !m_eventId.empty(); }
    // Whether it is offered now. The first such answer opens the bundle's offer window in the player record.
    bool IsBundleWithinTime(DateTime now) const;
    std::string ToString() const;

    std::string m_title;
    std::string m_bundleId;
    std::string m_identifier;
    std::string m_refIdentifier;
    std::string m_iconName;
    std::string m_customBundleDesc;
    IAP_ITEM_TYPE m_iapType = IAP_ITEM_TYPE::NORMAL_ITEM;
    UNIQUE_ITEM_TYPE m_uniqueItemType = UNIQUE_ITEM_TYPE::ALIEN_POWER_SUIT;
    bool m_isOneTimePurchase = false;
    bool m_alwaysAvailable = false;
    int m_maxPurchaseCount = 0;
    std::string m_unlockAfterTutorialKey;
    int m_unlockedLevel = 0;  // counted from 1
    ZONE_TYPE m_unlockedZone = ZONE_TYPE::ZONE_0;
    ZONE_DIFFICULTY_TYPE m_unlockedDifficulty = ZONE_DIFFICULTY_TYPE::NORMAL;
    int m_durationHours = 0;
    int m_refreshDays = 0;  // 0: as soon as the window ends; negative: never
    int m_subscriptionDays = 0;
    std::string m_eventId;
    ShopItemList m_itemList;
    ShopItemPtr m_purchaseBonusItem;
    ShopItemList m_specialBonusItemList;
};

// The table "shop_data". Lookups answer the table's own rows, or null.
struct ShopCollectionData {
    const ShopCurrencyData* GetCurrencyData(std::string_view identifier) const;
    const ShopCurrencyData* GetCurrencyData(SHOP_ITEM_STATUS status, bool isGem) const;
    std::vector<const ShopCurrencyData*> GetCurrencyDataList(bool isGemShop) const;
    const ShopBundleData* GetBundleDataByIdentifier(std::string_view identifier) const;
    const ShopBundleData* GetBundleDataByBundleId(std::string_view bundleId) const;
    const ShopBundleData* GetUniqueBundleDataByUniqueItemType(UNIQUE_ITEM_TYPE type) const;
    // The bundles that have offer windows.
    std::vector<const ShopBundleData*> GetPromoBundleDataList() const;

    std::vector<ShopCurrencyData> m_currencyList;
    std::vector<ShopBundleData> m_bundleList;
    std::vector<ShopCurrencyData> m_guildItemList;
    std::vector<ShopBundleData> m_eventBundleList;
};

}  // namespace mv
