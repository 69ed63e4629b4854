// One row of the mailbox: a friend's gift, a notice or a gift from the staff.
#pragma once

#include "social/service/FriendManager.h"
#include "ui/UIBase.h"

namespace mv {

class MailboxContentUI : public UIBase {
public:
    Event<parse::ObjectPtr> ClaimButtonClicked;
    Event<parse::ObjectPtr> OpenButtonClicked;

    void SetContentUIObject(parse::ObjectPtr request, MAILBOX_CONTENT_TYPE type);

protected:
    void OnCreate() override;

private:
    void ShowGift();
    void ShowNotice();

    parse::ObjectPtr m_request;
};

}  // namespace mv
