#include "social/mailbox/PopupNoticeBox.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "backend/ParseManager.h"
#include "backend/ParseUtils.h"
#include "data/items/ShopItem.h"
#include "engine/widgets/ScrollArea.h"
#include "foundation/Language.h"
#include "foundation/UIUtils.h"
#include "social/service/FriendManager.h"
#include "ui/Busy.h"

namespace mv {

namespace {

constexpr float MESSAGE_MARGIN = 20;

}  // namespace

MV_NODE_TYPE(PopupNoticeBox);

void PopupNoticeBox::SetNoticeObject(parse::ObjectPtr notice) {
    m_noticeObj = std::move(notice);
    m_noticeData.reset();
    auto& message = Child<Label>("Message");
    auto& page = Child<ScrollArea>("Page");
    message.SetText(ParseUtils::GetNoticeMessage(*m_noticeObj));
    // A short message sits in the middle of its page; a long one starts at the top and scrolls.
    const float margin = std::max(MESSAGE_MARGIN, (page.VisibleLength() - message.TextSize().y) / 2);
    message.SetY(-margin);
    page.SetContentLength(message.TextSize().y + 2 * margin);
    page.SetValue(0);

    const ShopItemPtr item = ParseUtils::GetGiftItem(*m_noticeObj);
    const bool isClaimed = item && ParseManager::Instance().IsInNoticeList(*m_noticeObj);
    Child("Reward").SetActive(item != nullptr);
    Child("Letter").SetActive(item == nullptr);
    if (item) {
        Child<Sprite>("Reward/Icon").SetSprite(item->GetIconName());
        Child<Label>("Reward/Label").SetText("x" + UIUtils::ConvertToValueLabel(item->Value));
    }
    Child<Label>("Confirm/Label").SetText(Language::Get(!item ? "ui_ok" : isClaimed ? "ui_claimed" : "ui_claim"));
    UIUtils::SetButtonEnabled(*m_confirmBtn, !isClaimed);
}

// A claim is the save that credits it: the record lists the notice, which for a staff gift also marks the gift taken.
Routine PopupNoticeBox::Claim() {
    const BusyScope busy;
    ParseManager& player = ParseManager::Instance();
    FriendManager& friends = FriendManager::Instance();
    const std::string id = m_noticeObj->ObjectId();
    if (!player.HoldsClaim(id)) {
        const ShopItemPtr item = ParseUtils::GetGiftItem(*m_noticeObj);
        const ShopNoticeData received = player.CreditClaim(id, item ? ShopItemList{item} : ShopItemList{});
        co_await player.SaveUser();
        if (item && !player.IsCreditedElsewhere(id)) m_noticeData = received;
    }
    if (ParseUtils::IsGMGift(m_noticeObj)) std::erase(friends.NoticeList(), m_noticeObj);
    friends.UpdateBadges();
    Close();
    TriggerCallback(true);
}

}  // namespace mv
