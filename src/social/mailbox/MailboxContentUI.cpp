/*
 * Fills a mailbox row from a request object and passes the row's button clicks on together with
 * that object. SetContentUIObject stores the request first, since ShowGift and ShowNotice read it
 * from m_request. A row can be filled again with another entry, so a click reports the object held
 * at that moment.
 */
#include "social/mailbox/MailboxContentUI.h"

#include "backend/ParseManager.h"
#include "backend/ParseUtils.h"
#include "data/GameData.h"
#include "data/items/ShopItem.h"
#include "foundation/Global.h"
#include "foundation/UIUtils.h"
#include "social/PlayerPlate.h"

namespace mv {

MV_NODE_TYPE(MailboxContentUI);

void MailboxContentUI::OnCreate() {
    BindButton("Claim", [this] { ClaimButtonClicked.Raise(m_request); });
    BindButton("Open", [this] { OpenButtonClicked.Raise(m_request); });
}

void MailboxContentUI::SetContentUIObject(parse::ObjectPtr request, MAILBOX_CONTENT_TYPE type) {
    m_request = std::move(request);
    const bool isGift = type == MAILBOX_CONTENT_TYPE::GIFT;
    Child("Gift").SetActive(isGift);
    Child("Notice").SetActive(!isGift);
    // Looked up for both types, since a notice can carry a gift too.
    const ShopItemPtr item = ParseUtils::GetGiftItem(*m_request);
    Child<Sprite>("Item").SetSprite(item ? item->GetIconName() : "");
    isGift ? ShowGift() : ShowNotice();
}

void MailboxContentUI::ShowGift() {
    const parse::ObjectPtr sender = ParseUtils::GetSender(*m_request);
    // The non-player friend's stars come from the game data, not from its sender object.
    const int stars = ParseUtils::IsNPC(sender) ? Global::GameData->NPC_RANK : ParseUtils::GetUserAlienStar(*sender);
    Child<PlayerPlate>("Player").Show(sender);
    Child<Label>("Stars").SetText(std::to_string(stars));
}

void MailboxContentUI::ShowNotice() {
    const bool isRead = ParseManager::Instance().IsInNoticeList(*m_request);
    Child<Label>("Subject").SetText(ParseUtils::GetNoticeTitle(*m_request));
    Child<Label>("Summary").SetText(ParseUtils::GetNoticeShortMessage(*m_request));
    // A read notice turns grey, but its button stays enabled so that it can be opened again.
    UIUtils::SetButtonEnabled(Child<Button>("Open"), true, isRead ? BUTTON_STYLE::LIGHT_GREY : BUTTON_STYLE::BLUE);
}

}  // namespace mv
