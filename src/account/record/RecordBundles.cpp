// The record's purchase counts, offer windows and VIP status.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "account/TimeManager.h"
#include "account/record/PlayerRecord.h"
#include "backend/ParseUtils.h"
#include "data/items/ShopCollectionData.h"
#include "foundation/Global.h"

namespace mv {

namespace {

std::string ExpiryKey(const std::string& bundleId) { return "expiry_iap_" + bundleId; }

std::string RefreshKey(const std::string& bundleId) { return "refresh_iap_" + bundleId; }

DateTime NextWindowStart(const ShopBundleData& bundle, DateTime opening, DateTime expiry) {
    if (bundle.m_refreshDays > 0) return opening + TimeSpan::FromDays(bundle.m_refreshDays);
    return bundle.m_refreshDays == 0 ? expiry + TimeSpan::FromSeconds(1) : DateTime::Max();
}

}  // namespace

int PlayerRecord::GetIAPPurchaseCount(const std::string& bundleId) const {
    return parse::ToInt(Data(ParseUtils::GetIAPKey(bundleId)));
}

void PlayerRecord::AddIAPPurchaseCount(const std::string& bundleId) {
    EditDataDict()[ParseUtils::GetIAPKey(bundleId)] = GetIAPPurchaseCount(bundleId) + 1;
}

void PlayerRecord::RemoveIAPPurchased(const std::string& bundleId) {
    EditDataDict().erase(ParseUtils::GetIAPKey(bundleId));
    EditDataDict().erase("iap_date_" + bundleId);
}

void PlayerRecord::SetIAPExpiryRefreshDates(const ShopBundleData& bundle, DateTime currentDate) {
    if (bundle.IsEventBundle()) return;
    const DateTime expiry = currentDate + TimeSpan::FromHours(bundle.m_durationHours);
    const DateTime refresh = NextWindowStart(bundle, currentDate, expiry);
    EditTimeDict()[ExpiryKey(bundle.m_bundleId)] = EncodeDate(expiry);
    EditTimeDict()[RefreshKey(bundle.m_bundleId)] = EncodeDate(refresh);
    spdlog::info("Setting IAP: {} | Expire: {} | Refresh: {}", bundle.m_bundleId, expiry.ToIso(), refresh.ToIso());
}

std::optional<DateTime> PlayerRecord::GetIAPExpiryDate(const std::string& bundleId) const {
    return GetTimeObject(ExpiryKey(bundleId));
}

std::optional<DateTime> PlayerRecord::GetIAPRefreshDate(const std::string& bundleId) const {
    return GetTimeObject(RefreshKey(bundleId));
}

bool PlayerRecord::RefreshIAPExpiryDate() {
    const DateTime now = TimeManager::Instance().GetCurrentDate();
    bool reopened = false;
    for (const ShopBundleData* bundle : Global::ShopCollectionData->GetPromoBundleDataList()) {
        const auto refresh = GetIAPRefreshDate(bundle->m_bundleId);
        if (!refresh || now < *refresh) continue;
        if (!bundle->m_isOneTimePurchase) RemoveIAPPurchased(bundle->m_bundleId);
        SetIAPExpiryRefreshDates(*bundle, now);
        reopened = true;
    }
    return reopened;
}

void PlayerRecord::SetEventBundlePurchaseDate(const std::string& bundleId, DateTime date) {
    EditTimeDict()[bundleId] = date.ToIso();
}

bool PlayerRecord::ResetEventBundlePurchaseDate(const std::string& bundleId, DateTime newDate) {
    const auto purchased = GetTimeObject(bundleId);
    if (!purchased || newDate - *purchased <= TimeSpan::FromDays(1)) return false;
    EditTimeDict().erase(bundleId);
    RemoveIAPPurchased(bundleId);
    return true;
}

bool PlayerRecord::IsBundlePromotionShown(const std::string& promoId) const {
    return std::ranges::count(m_shownPromoBundleList, promoId) > 0;
}

void PlayerRecord::AddShownPromotionBundle(const std::string& promoId) {
    if (!IsBundlePromotionShown(promoId)) m_shownPromoBundleList.push_back(promoId);
}

bool PlayerRecord::GetIsAdsRemoved() const { return ParseUtils::GetUserIsAdsRemoved(User()); }

void PlayerRecord::SetIsAdsRemoved(bool removed) { EditDataDict()["ads_removed"] = removed; }

void PlayerRecord::SetIsVIP(bool isVip, int days) {
    if (!isVip) return User().Set("VIPExpiryDate", nullptr);
    const DateTime expiry = TimeManager::Instance().CreateNextDate(days);
    User().Set("VIPExpiryDate", EncodeDate(expiry));
    ++m_vipLevel;
    spdlog::info("VIP Expiry Date: {} | VIP Level: {}", expiry.ToIso(), m_vipLevel);
}

std::optional<DateTime> PlayerRecord::GetVIPExpiryDate() const { return ParseUtils::GetUserVIPExpiryDate(User()); }

bool PlayerRecord::GetIsVIPRewarded() const { return parse::ToBool(Data("vip_rewarded")); }

void PlayerRecord::SetIsVIPRewarded(bool rewarded) { EditDataDict()["vip_rewarded"] = rewarded; }

}  // namespace mv
