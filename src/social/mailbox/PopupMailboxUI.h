// The mailbox: the gifts of friends on one tab, notices and the staff's gifts on the other.
#pragma once

#include "social/service/FriendManager.h"
#include "ui/Busy.h"
#include "ui/popup/PopupUIBase.h"

namespace mv {

class PooledList;
struct ShopNoticeData;
class ToggleGroup;

class PopupMailboxUI : public PopupUIBase {
protected:
    void OnCreate() override;
    void PopupAboutToShow() override;
    void OnDisable() override { m_fetching.reset(); }

private:
    void SetViewType(int tabIndex);
    void MailboxCallback(MAILBOX_CONTENT_TYPE type, bool hasError);
    void UpdateMailboxMenuUI();
    void ClaimAllButtonClicked();
    // Null claims them all.
    Routine Claim(parse::ObjectPtr gift);
    void OpenNotice(parse::ObjectPtr notice);
    void PresentRewards(const ShopNoticeData& rewards);

    PooledList* m_scrollArea = nullptr;
    ToggleGroup* m_tabGroup = nullptr;
    MAILBOX_CONTENT_TYPE m_view = MAILBOX_CONTENT_TYPE::GIFT;
    std::optional<BusyScope> m_fetching;
};

}  // namespace mv
