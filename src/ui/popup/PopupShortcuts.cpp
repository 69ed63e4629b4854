// The popup manager's ready-made message boxes and ways into the shops.
#include <fmt/format.h>

#include "backend/ParseManager.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/UIUtils.h"
#include "ui/popup/PopupManager.h"
#include "ui/popup/PopupMessageBox.h"
#include "ui/popup/ShopRoles.h"
#include "ui/widgets/PriceLabel.h"

namespace mv {
namespace {

// The ready-made texts come from one sheet, so the callers in here pass bare keys.
std::string Message(std::string_view key) { return Language::Get(key, "Message"); }

}  // namespace

// The message boxes in this file start here, with the type set before the labels because a pooled
// box needs its type first. An empty title falls back to the text of "msg_title". The returned box
// is not on screen yet, which leaves room for an action or a subscriber.
PopupMessageBox& PopupManager::MakeBox(MESSAGE_BOX_TYPE type, const std::string& title, const std::string& desc,
                                       bool showTimer) {
    auto& box = GetPopup<PopupMessageBox>(POPUP_TYPE::MESSAGE_BOX);
    box.SetMessageBoxType(type, /*confirmButtonOnLeft=*/false, showTimer);
    box.SetContentLabels(title.empty() ? Message("msg_title") : title, desc);
    return box;
}

// Expects a box that is filled but not shown. The action goes in before the box appears, so the
// first tap on confirm already finds it.
void PopupManager::ShowErrorBox(PopupMessageBox& box, MESSAGE_BOX_ACTION action, std::function<void()> callback) {
    box.SetMessageAction(action, std::move(callback));
    // The optional argument stays empty and is passed only to reach the last flag.
    ShowPopup(box, /*showBlocker=*/true, /*animated=*/true, std::nullopt, /*errorPopup=*/true);
}

void PopupManager::ShowBasicMessagePopup(const std::string& desc, const std::string& title, bool showBlocker,
                                         bool showTimer) {
    ShowPopup(MakeBox(MESSAGE_BOX_TYPE::BASIC, title, desc, showTimer), showBlocker);
}

void PopupManager::ShowMessage(std::string_view key) { ShowBasicMessagePopup(Message(key)); }

PopupMessageBox& PopupManager::AskYesNo(const Tracked& asker, const std::string& title, const std::string& question,
                                        std::function<void()> onYes, std::function<void()> onNo) {
    // The title may be empty here too, and then becomes the standard one.
    auto& box = MakeBox(MESSAGE_BOX_TYPE::YES_NO, title, question);
    // A box leaves the pool without subscribers, so these handlers do not hear the answers to the
    // next question asked through it.
    box.PopupUIButtonCallback.Subscribe(&asker,
                                        [onYes = std::move(onYes), onNo = std::move(onNo)](PopupUIBase&, bool yes) {
                                            // Either handler may be empty, and that answer then
                                            // does nothing here. Both operands are captured
                                            // functions, so the reference binds to one without
                                            // copying it.
                                            if (const auto& answer = yes ? onYes : onNo) answer();
                                        });
    ShowPopup(box);
    return box;
}

void PopupManager::ShowErrorMessagePopup(const std::string& desc, const std::string& title, MESSAGE_BOX_ACTION action) {
    ShowErrorBox(MakeBox(MESSAGE_BOX_TYPE::BASIC, title, desc), action, {});
}

void PopupManager::ShowMaintenanceNoticePopup(DateTime maintenanceDate, DateTime endDate,
                                              std::function<void()> callback) {
    constexpr const char* PATTERN = "%Y-%m-%d %H:%M";
    // Start and end stand on separate lines with a bar between them, such as 08:00, then the bar,
    // then 10:00, each with its day in front.
    const auto period = fmt::format("{} \n|\n{}", maintenanceDate.FormatLocal(PATTERN), endDate.FormatLocal(PATTERN));
    const auto text = UIUtils::FillPlaceholder(Message("msg_maintenance_notice"), period);
    ShowErrorBox(MakeBox(MESSAGE_BOX_TYPE::BASIC, {}, text), MESSAGE_BOX_ACTION::MAINTENANCE_NOTICE,
                 std::move(callback));
}

// The three callbacks belong to three ways out of the box: confirm, decline and the back key. They
// are all in place before it is shown.
void PopupManager::ShowRetryMessagePopup(std::function<void()> callback, std::string_view messageKey,
                                         std::function<void()> onDecline, std::function<void()> onPutAside) {
    auto& box = MakeBox(MESSAGE_BOX_TYPE::YES_NO, {}, Message(messageKey));
    box.SetYesNoLabels(Language::Get("ui_yes"), Language::Get("ui_no"));
    box.SetDeclineCallback(std::move(onDecline));
    box.SetPutAsideCallback(std::move(onPutAside));
    ShowErrorBox(box, MESSAGE_BOX_ACTION::RETRY_SAVE, std::move(callback));
}

void PopupManager::ShowGoldShop(int cost) {
    auto& popup = GetPopup(POPUP_TYPE::GOLD_SHOP);
    if (auto* shop = dynamic_cast<CurrencyShop*>(&popup)) {
        // When the call comes from `CanPayOrOfferShop`, the cost is above the balance and this is
        // the shortfall: a cost of 500 with 120 gold gives 380. A popup without this role still
        // opens, just without an amount.
        shop->SetValueNeeded(std::abs(cost - ParseManager::Instance().GetGold()));
    }
    ShowPopup(popup);
}

// Takes nothing from the balance, so a caller that gets true still has to charge. On false it must
// not go on, since the shop has only been opened and nothing is bought yet. Currencies other than
// gold and gems are refused without a popup.
bool PopupManager::CanPayOrOfferShop(SHOP_ITEM_TYPE currency, int cost) {
    if (GetBalance(currency) >= cost) return true;
    if (currency == SHOP_ITEM_TYPE::GOLD) ShowGoldShop(cost);
    if (currency == SHOP_ITEM_TYPE::GEM) ShowMessage("msg_no_gems");
    return false;
}

void PopupManager::ShowMainShop(SHOP_ITEM_TYPE currency) {
    // The lock is checked before the shop is fetched, so a locked shop leaves just the message.
    if (!ParseManager::Instance().IsTutorialCompleted(Global::KEY_UNLOCK_SHOP)) {
        ShowMessage("msg_shop_locked");
        return;
    }
    auto& popup = GetPopup(POPUP_TYPE::SHOP_ALL);
    if (auto* shop = dynamic_cast<MainShop*>(&popup)) {
        // Any currency other than gold leads to the gems. The jump comes before the popup is
        // shown.
        currency == SHOP_ITEM_TYPE::GOLD ? shop->JumpToGold() : shop->JumpToGem();
    }
    ShowPopup(popup);
}

}  // namespace mv
