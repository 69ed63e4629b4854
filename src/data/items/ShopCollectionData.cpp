/*
 * Answers lookups in the shop table and decides which texts a bundle shows and whether it is
 * offered now. Lookups walk the table's vectors and hand out pointers into them, so a result holds
 * only while those vectors stay unchanged. Text goes through Language, while unlocks, purchases,
 * running events and offer windows come from the shared PlayerQueries instance. The time check can
 * also write there, as it may open an offer window.
 */
#include "data/items/ShopCollectionData.h"

#include <spdlog/spdlog.h>

#include "data/PlayerQueries.h"
#include "data/TableEntry.h"
#include "foundation/Enum.h"
#include "foundation/Language.h"

namespace mv {
namespace {

// ALIEN_POWER_SUIT is the one type with texts. Any other logs a warning and yields an empty
// string, so a new unique item needs its own case here.
std::string UniqueItemText(UNIQUE_ITEM_TYPE type, std::string_view powerSuitKey) {
    if (type == UNIQUE_ITEM_TYPE::ALIEN_POWER_SUIT) return Language::Get(powerSuitKey, "Common");
    spdlog::warn("{} not found!", EnumName(type));
    return "";
}

// A tutorial key takes the place of the level condition: with a key set, zone, difficulty and
// level are ignored. Levels are counted from 1 in the table but from 0 in the query, so
// m_unlockedLevel 5 asks about level 4.
bool IsUnlocked(const ShopBundleData& bundle, const PlayerQueries& player) {
    if (!bundle.m_unlockAfterTutorialKey.empty()) return player.IsTutorialCompleted(bundle.m_unlockAfterTutorialKey);
    return player.IsLevelCompleted(bundle.m_unlockedZone, bundle.m_unlockedDifficulty, bundle.m_unlockedLevel - 1);
}

// The ordinary bundles are searched first, so an id present in both lists yields the ordinary
// bundle.
const ShopBundleData* FindBundle(const ShopCollectionData& shop, std::string ShopBundleData::*member,
                                 std::string_view value) {
    const ShopBundleData* const bundle = FindEntry(shop.m_bundleList, member, value);
    return bundle != nullptr ? bundle : FindEntry(shop.m_eventBundleList, member, value);
}

}  // namespace

std::string ShopCurrencyData::GetShopItemStatusSpriteName(SHOP_ITEM_STATUS status) {
    switch (status) {
        case SHOP_ITEM_STATUS::POPULAR:
        case SHOP_ITEM_STATUS::POPULAR_2: return "iap_tag_02";
        case SHOP_ITEM_STATUS::BEST_DEAL: return "iap_tag_01";
        case SHOP_ITEM_STATUS::RECOMMENDED: return "iap_tag_03";
        default: return "";
    }
}

std::string ShopBundleData::GetUniqueItemName(UNIQUE_ITEM_TYPE type) { return UniqueItemText(type, "ui_alien_suit"); }

std::string ShopBundleData::GetUniqueItemDescription(UNIQUE_ITEM_TYPE type) {
    return UniqueItemText(type, "ui_alien_suit_desc");
}

// While an event runs, an event bundle's key gets the event's type in lower case after an
// underscore; with no event running it falls back to the plain title key.
std::string ShopBundleData::GetBundleTitle() const {
    const auto event = IsEventBundle() ? PlayerQueries::Instance().GetRunningEvent() : std::nullopt;
    return Language::Get(event ? m_title + "_" + LowerEnumName(event->m_type) : m_title, "Shop");
}

std::string ShopBundleData::GetBundleDescription() const {
    return m_customBundleDesc.empty() ? "" : Language::Get(m_customBundleDesc, "Shop");
}

// The order matters because OpenOffer changes the player record: a locked or used-up bundle must
// return before it. Event bundles follow the running event alone and never reach the purchase
// limit or the window.
bool ShopBundleData::IsBundleWithinTime(DateTime now) const {
    if (m_alwaysAvailable) return true;
    const PlayerQueries& player = PlayerQueries::Instance();
    if (!IsUnlocked(*this, player)) return false;
    if (IsEventBundle()) {
        const auto event = player.GetRunningEvent();
        return event && event->m_id == m_eventId;
    }
    // A bundle with the default maximum of 0 stops here even with no purchases, since 0 >= 0.
    if (player.GetPurchaseCount(m_bundleId) >= m_maxPurchaseCount) return false;
    // The end itself is outside the window.
    if (const auto end = player.GetOfferEnd(m_bundleId)) return now < *end;
    player.OpenOffer(*this);
    return true;
}

std::string ShopBundleData::ToString() const { return fmt::format("Title: {}, ID: {}", m_title, m_identifier); }

const ShopCurrencyData* ShopCollectionData::GetCurrencyData(std::string_view identifier) const {
    return FindEntry(m_currencyList, &ShopCurrencyData::m_identifier, identifier);
}

const ShopCurrencyData* ShopCollectionData::GetCurrencyData(SHOP_ITEM_STATUS status, bool isGem) const {
    for (const ShopCurrencyData* row : GetCurrencyDataList(isGem)) {
        if (row->m_status == status) return row;
    }
    return nullptr;
}

// The gem shop is recognised by its payment: its rows cost MONEY, while the other rows cost GEM.
std::vector<const ShopCurrencyData*> ShopCollectionData::GetCurrencyDataList(bool isGemShop) const {
    const auto currency = isGemShop ? SHOP_CURRENCY_TYPE::MONEY : SHOP_CURRENCY_TYPE::GEM;
    std::vector<const ShopCurrencyData*> rows;
    for (const ShopCurrencyData& row : m_currencyList) {
        if (row.m_currencyType == currency) rows.push_back(&row);
    }
    return rows;
}

const ShopBundleData* ShopCollectionData::GetBundleDataByIdentifier(std::string_view identifier) const {
    return FindBundle(*this, &ShopBundleData::m_identifier, identifier);
}

const ShopBundleData* ShopCollectionData::GetBundleDataByBundleId(std::string_view bundleId) const {
    return FindBundle(*this, &ShopBundleData::m_bundleId, bundleId);
}

// Event bundles are not searched, and the first match in table order wins.
const ShopBundleData* ShopCollectionData::GetUniqueBundleDataByUniqueItemType(UNIQUE_ITEM_TYPE type) const {
    for (const ShopBundleData& bundle : m_bundleList) {
        if (bundle.m_iapType == IAP_ITEM_TYPE::UNIQUE_ITEM && bundle.m_uniqueItemType == type) return &bundle;
    }
    return nullptr;
}

std::vector<const ShopBundleData*> ShopCollectionData::GetPromoBundleDataList() const {
    std::vector<const ShopBundleData*> bundles;
    for (const ShopBundleData& bundle : m_bundleList) {
        if (!bundle.m_alwaysAvailable && bundle.m_subscriptionDays <= 0) bundles.push_back(&bundle);
    }
    return bundles;
}

}  // namespace mv
