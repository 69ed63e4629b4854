/*
 * Builds the column of promotion buttons and removes those whose condition no longer holds. At
 * start, each promotion is checked first against its stored expiry and then against
 * IsPromotionShouldShow, and one shown for the first time has its expiry written then. When a
 * popup is about to exit, only the condition is checked again, and buttons are removed but not
 * added.
 */
#include "collection/shop/PromotionUI.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>

#include "account/TimeManager.h"
#include "backend/ParseManager.h"
#include "data/items/PromotionCollectionData.h"
#include "engine/platform/KeyValueStore.h"
#include "foundation/Global.h"
#include "foundation/MultiLanguageSetting.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {

std::string GetPromoDataKey(const PromotionData& data) { return "promo_expiry_" + data.m_promoId; }

// A stored text that is no tick count, such as a date of the older form, is forgotten.
std::optional<std::int64_t> ReadExpiryTicks(const PromotionData& data) {
    const std::string text = KeyValueStore::GetString(GetPromoDataKey(data));
    if (text.empty()) return std::nullopt;
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text has to be a number. For "12:30" the parser reads 12 and stops at the colon,
    // so the entry is removed and the promotion counts as not yet shown.
    if (error == std::errc() && end == text.data() + text.size()) return ticks;
    KeyValueStore::Remove(GetPromoDataKey(data));
    KeyValueStore::Flush();
    return std::nullopt;
}

void SetPromoDataExpiryDate(const PromotionData& data) {
    // Negative parts count as 0. With 24 hours and 30 minutes the expiry lies 24.5 hours ahead;
    // with both at 0 it is already reached at the next start.
    const DateTime expiry = TimeManager::GetLocalDate() + TimeSpan::FromHours(std::max(data.m_hours, 0)) +
                            TimeSpan::FromMinutes(std::max(data.m_mins, 0));
    KeyValueStore::SetString(GetPromoDataKey(data), std::to_string(expiry.Ticks()));
    KeyValueStore::Flush();
    spdlog::info("Setting Promo Data {} expiry date: {}", data.m_promoId, expiry.FormatLocal("%F %T"));
}

// The other kinds offer bundles for money, which no screen sells.
bool IsPromotionShouldShow(const PromotionData& data) {
    auto& player = ParseManager::Instance();
    // The level before the promotion's own must be completed: for m_level 5 that is level 4 of the
    // same zone and difficulty.
    return data.m_promotionType == PROMOTION_TYPE::FREE_GEM &&
           player.IsLevelCompleted(data.m_zoneType, data.m_difficultyType, data.m_level - 1) &&
           !player.GetIsUserFollowedAll();
}

}  // namespace

MV_NODE_TYPE(PromotionUI);

void PromotionUI::OnStart() {
    InitPromotionUIItems();
    PopupManager::Of(*this).PopupUIAboutToExitCallback.Subscribe(this, &PromotionUI::UpdatePromotionUI);
}

void PromotionUI::InitPromotionUIItems() {
    for (const PromotionData& data : Global::PromotionCollectionData->m_promotionDataList) {
        const auto expiry = ReadExpiryTicks(data);
        // Expiry is tested first and the stored value is kept, so an expired promotion does not
        // return with a new period.
        if (expiry && TimeManager::GetLocalDate().Ticks() >= *expiry) {
            spdlog::info("Promo Data {} is expired", data.m_promoId);
        } else if (IsPromotionShouldShow(data)) {
            // Written only when none is stored, since renewing it at each start would keep pushing
            // the expiry back.
            if (!expiry) SetPromoDataExpiryDate(data);
            AddPromotionItem(data);
        }
    }
    UpdatePromotionItemPositions();
}

void PromotionUI::AddPromotionItem(const PromotionData& data) {
    Node& item = Instantiate("collection/ShopPieces#Promotion");
    item.SetName(data.m_promoId);
    auto& button = item.Child<Button>("Button");
    ToolkitExtension::SetLocalizedSprite(button, data.m_iconName);
    BindButton(button, [this] { PopupManager::Of(*this).ShowPopup(POPUP_TYPE::FOLLOW_US); });
    // Only a pointer to the promotion is kept, so the global list must not be rebuilt while
    // buttons exist.
    m_activePromoList.push_back({.node = &item, .data = &data});
}

void PromotionUI::UpdatePromotionUI() {
    // The predicate also destroys the node, just as its entry is dropped, so no entry is left
    // pointing to a destroyed button.
    std::erase_if(m_activePromoList, [](const PromotionItem& item) {
        if (IsPromotionShouldShow(*item.data)) return false;
        item.node->Destroy();
        return true;
    });
    UpdatePromotionItemPositions();
}

void PromotionUI::UpdatePromotionItemPositions() const {
    // With the default offset the buttons stand at 0, -100, -200 and so on, and a removal closes
    // the gap.
    float y = 0;
    for (const PromotionItem& item : m_activePromoList) {
        item.node->SetY(y);
        y += Layout().Float("m_offsetY", -100);
    }
}

}  // namespace mv
