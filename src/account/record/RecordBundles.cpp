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

// A bundle's window, by the bundle's id: when it closes, and when it opens again.
constexpr TimeFamily CLOSES{"expiry_iap_"};
constexpr TimeFamily OPENS_AGAIN{"refresh_iap_"};
constexpr DataFamily BOUGHT_AT{"iap_date_"};
// An event bundle's purchase, by the bundle's id, whose start the family's keys share.
constexpr TimeFamily EVENT_BUNDLE_BOUGHT{"event_"};

// Strips the family's start from the id, so that the key built from it does not carry that start
// twice: "event_ab" gives "ab", and an id without the start comes back as it is. The result is a
// view into bundleId, which must outlive it.
std::string_view AfterEventStart(std::string_view bundleId) {
    return bundleId.starts_with(EVENT_BUNDLE_BOUGHT.start) ? bundleId.substr(EVENT_BUNDLE_BOUGHT.start.size())
                                                           : bundleId;
}

// A positive m_refreshDays counts from the opening, not from the expiry: with 7, a window opened
// on Monday at 10:00 opens again the next Monday at 10:00, however long it stayed open. Zero means
// one second after the expiry, and a negative number means never, written as the greatest date.
DateTime NextWindowStart(const ShopBundleData& bundle, DateTime opening, DateTime expiry) {
    if (bundle.m_refreshDays > 0) return opening + TimeSpan::FromDays(bundle.m_refreshDays);
    return bundle.m_refreshDays == 0 ? expiry + TimeSpan::FromSeconds(1) : DateTime::Max();
}

}  // namespace

int PlayerRecord::GetIAPPurchaseCount(const std::string& bundleId) const {
    return parse::ToInt(Data(ParseUtils::BUNDLES_BOUGHT, bundleId));
}

void PlayerRecord::AddIAPPurchaseCount(const std::string& bundleId) {
    // In an assignment the right side is evaluated first, so the old count is read before EditData
    // hands out the entry to write.
    EditData(ParseUtils::BUNDLES_BOUGHT, bundleId) = GetIAPPurchaseCount(bundleId) + 1;
}

// Forgets both the count and the purchase date, so that no date is left behind for a bundle that
// counts as not bought.
void PlayerRecord::RemoveIAPPurchased(const std::string& bundleId) {
    EraseData(ParseUtils::BUNDLES_BOUGHT, bundleId);
    EraseData(BOUGHT_AT, bundleId);
}

void PlayerRecord::SetIAPExpiryRefreshDates(const ShopBundleData& bundle, DateTime currentDate) {
    // Event bundles get no window here. Theirs runs from the purchase date, which
    // ResetEventBundlePurchaseDate checks.
    if (bundle.IsEventBundle()) return;
    const DateTime expiry = currentDate + TimeSpan::FromHours(bundle.m_durationHours);
    const DateTime refresh = NextWindowStart(bundle, currentDate, expiry);
    EditTime(CLOSES, bundle.m_bundleId) = EncodeDate(expiry);
    EditTime(OPENS_AGAIN, bundle.m_bundleId) = EncodeDate(refresh);
    spdlog::info("Setting IAP: {} | Expire: {} | Refresh: {}", bundle.m_bundleId, expiry.ToIso(), refresh.ToIso());
}

std::optional<DateTime> PlayerRecord::GetIAPExpiryDate(const std::string& bundleId) const {
    return GetTimeObject(CLOSES, bundleId);
}

std::optional<DateTime> PlayerRecord::GetIAPRefreshDate(const std::string& bundleId) const {
    return GetTimeObject(OPENS_AGAIN, bundleId);
}

bool PlayerRecord::RefreshIAPExpiryDate() {
    const DateTime now = TimeManager::Instance().GetCurrentDate();
    bool reopened = false;
    for (const ShopBundleData* bundle : Global::ShopCollectionData->GetPromoBundleDataList()) {
        const auto refresh = GetIAPRefreshDate(bundle->m_bundleId);
        // A bundle without a stored date never had a window started, and this method does not
        // start one. At the exact moment of the refresh date the bundle does open again.
        if (!refresh || now < *refresh) continue;
        // A one-time bundle gets a new window too, but keeps its purchase count, so it still reads
        // as bought.
        if (!bundle->m_isOneTimePurchase) RemoveIAPPurchased(bundle->m_bundleId);
        // The new window starts from now and not from the stored date, so periods missed while the
        // player was away are not made up one by one.
        SetIAPExpiryRefreshDates(*bundle, now);
        reopened = true;
    }
    return reopened;
}

void PlayerRecord::SetEventBundlePurchaseDate(const std::string& bundleId, DateTime date) {
    EditTime(EVENT_BUNDLE_BOUGHT, AfterEventStart(bundleId)) = date.ToIso();
}

bool PlayerRecord::ResetEventBundlePurchaseDate(const std::string& bundleId, DateTime newDate) {
    const auto purchased = GetTimeObject(EVENT_BUNDLE_BOUGHT, AfterEventStart(bundleId));
    // Exactly one day is still too early: a purchase on Monday at 10:00 stays on Tuesday at 10:00
    // and goes a second later. A bundle without a purchase date has nothing to reset.
    if (!purchased || newDate - *purchased <= TimeSpan::FromDays(1)) return false;
    EraseTime(EVENT_BUNDLE_BOUGHT, AfterEventStart(bundleId));
    // The count is kept under the full id, while the date above is kept under the id without its
    // start.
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

void PlayerRecord::SetIsAdsRemoved(bool removed) { EditData("ads_removed") = removed; }

// Ending VIP only clears the expiry date and leaves m_vipLevel alone. Each call that grants VIP
// raises the level by one, also when VIP was still running, so call it once for each grant.
void PlayerRecord::SetIsVIP(bool isVip, int days) {
    if (!isVip) return Record().Set("VIPExpiryDate", nullptr);
    const DateTime expiry = TimeManager::Instance().CreateNextDate(days);
    Record().Set("VIPExpiryDate", EncodeDate(expiry));
    ++m_vipLevel;
    spdlog::info("VIP Expiry Date: {} | VIP Level: {}", expiry.ToIso(), m_vipLevel);
}

std::optional<DateTime> PlayerRecord::GetVIPExpiryDate() const { return ParseUtils::GetUserVIPExpiryDate(User()); }

bool PlayerRecord::GetIsVIPRewarded() const { return parse::ToBool(Data("vip_rewarded")); }

void PlayerRecord::SetIsVIPRewarded(bool rewarded) { EditData("vip_rewarded") = rewarded; }

}  // namespace mv
