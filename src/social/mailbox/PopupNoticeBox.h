// One notice or staff gift in full. It answers yes once the player has claimed it and that is saved.
#pragma once

#include "data/items/ShopNoticeData.h"
#include "parse/Object.h"
#include "ui/popup/PopupUIBase.h"

namespace mv {

class PopupNoticeBox : public PopupUIBase {
public:
    void SetNoticeObject(parse::ObjectPtr notice);
    // What the claim credited; none for a notice without a reward.
    const std::optional<ShopNoticeData>& NoticeData() const { return m_noticeData; }
    void ConfirmButtonClicked() override { Start(Claim()); }

private:
    Routine Claim();

    parse::ObjectPtr m_noticeObj;
    std::optional<ShopNoticeData> m_noticeData;
};

}  // namespace mv
