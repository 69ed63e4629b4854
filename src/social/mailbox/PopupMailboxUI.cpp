/*
 * Shows the lists that FriendManager holds and runs the claims made from them. Choosing a tab
 * draws the list as last fetched, then starts a new fetch whose answer arrives in MailboxCallback
 * and draws it again. Claims, from a row or for all gifts, go through Claim, while notices open in
 * their own box; both end in a redraw and, if something was credited, in PresentRewards.
 */
#include "social/mailbox/PopupMailboxUI.h"

#include <spdlog/spdlog.h>

#include "engine/widgets/ToggleGroup.h"
#include "social/mailbox/MailboxContentUI.h"
#include "social/mailbox/PopupNoticeBox.h"
#include "social/service/SpiritGifts.h"
#include "ui/popup/PopupManager.h"
#include "ui/screens/PopupRewardUI.h"
#include "ui/widgets/PooledList.h"

namespace mv {

MV_NODE_TYPE(PopupMailboxUI);

void PopupMailboxUI::OnCreate() {
    PopupUIBase::OnCreate();
    m_scrollArea = &Child<PooledList>("List");
    m_scrollArea->RowCreated.Subscribe(this, [this](Node& node) {
        // The cast to a reference throws std::bad_cast if the list's rows are of another type.
        auto& row = dynamic_cast<MailboxContentUI&>(node);
        row.ClaimButtonClicked.Subscribe(this, [this](const parse::ObjectPtr& gift) { Start(Claim(gift)); });
        row.OpenButtonClicked.Subscribe(this, &PopupMailboxUI::OpenNotice);
    });
    m_tabGroup = &Child<ToggleGroup>("Tabs");
    m_tabGroup->Changed.Subscribe(this, [this](int tab) {
        ButtonClicked();
        SetViewType(tab);
    });
    BindButton("ClaimAll", &PopupMailboxUI::ClaimAllButtonClicked);
    FriendManager::Instance().MailboxCallback.Subscribe(this, &PopupMailboxUI::MailboxCallback);
}

void PopupMailboxUI::PopupAboutToShow() {
    PopupUIBase::PopupAboutToShow();
    // With tab 0 already selected, the view is set directly, so that each opening fetches again.
    // Otherwise the selection has to reach SetViewType through the Changed handler.
    m_tabGroup->Selected() == 0 ? SetViewType(0) : m_tabGroup->Select(0);
}

void PopupMailboxUI::SetViewType(int tabIndex) {
    FriendManager& friends = FriendManager::Instance();
    // The tab order must match the enum: tab 0 is GIFT and tab 1 is NOTICE.
    m_view = static_cast<MAILBOX_CONTENT_TYPE>(tabIndex);
    const bool showsGifts = m_view == MAILBOX_CONTENT_TYPE::GIFT;
    Child("ClaimAll").SetActive(showsGifts);
    Child("NoticeHint").SetActive(!showsGifts);
    m_scrollArea->SetValue(0);
    UpdateMailboxMenuUI();
    // Set before the fetch starts, so that even an answer raised at once finds it there to reset.
    // On a change of tab, emplace ends the previous scope and begins a new one.
    m_fetching.emplace();
    friends.Start(showsGifts ? friends.FetchGiftRequest() : friends.FetchNoticeRequest());
}

void PopupMailboxUI::MailboxCallback(MAILBOX_CONTENT_TYPE type, bool hasError) {
    // An answer for the other tab is dropped. If the player moves from gifts to notices while the
    // gifts are on their way, the GIFT answer leaves m_fetching set until the NOTICE one comes.
    if (!IsOpen() || type != m_view) return;
    m_fetching.reset();
    hasError ? spdlog::warn("ERROR CALLBACK") : UpdateMailboxMenuUI();
}

void PopupMailboxUI::UpdateMailboxMenuUI() {
    FriendManager& friends = FriendManager::Instance();
    // A copy, since a fetch can replace the list while the rows still scroll.
    const parse::ObjectList rows = m_view == MAILBOX_CONTENT_TYPE::GIFT ? friends.GiftList() : friends.NoticeList();
    // At most LIST_LIMIT rows are drawn: 63 entries give 50 rows, 12 give 12.
    m_scrollArea->SetEntries<MailboxContentUI>(
        std::min(static_cast<int>(rows.size()), FriendManager::LIST_LIMIT),
        [rows, type = m_view](MailboxContentUI& row, int index) { row.SetContentUIObject(rows[index], type); });
}

void PopupMailboxUI::ClaimAllButtonClicked() {
    if (FriendManager::Instance().GiftList().empty()) return m_manager->ShowMessage("msg_claimed_all");
    Start(Claim(nullptr));
}

Routine PopupMailboxUI::Claim(parse::ObjectPtr gift) {
    const BusyScope busy;
    const auto credited = std::make_shared<ShopNoticeData>();
    Routine claim = gift ? SpiritGifts::Claim({gift}, credited) : SpiritGifts::ClaimAll(credited);
    co_await std::move(claim);
    UpdateMailboxMenuUI();
    // Gifts that another copy of the game took were received there.
    if (credited->GetTotalTypes() > 0) PresentRewards(*credited);
}

// The box's word for an empty list waits until the rewards are put away: it lies where their plate and their "tap to
// continue" would cut it.
void PopupMailboxUI::PresentRewards(const ShopNoticeData& rewards) {
    if (Node* empty = m_scrollArea->FindChild("Empty")) empty->SetActive(false);
    PopupRewardUI::Present(*m_manager, rewards, this, [this] { UpdateMailboxMenuUI(); });
}

void PopupMailboxUI::OpenNotice(parse::ObjectPtr notice) {
    auto& box = m_manager->GetPopup<PopupNoticeBox>(POPUP_TYPE::NOTICE_BOX);
    box.SetNoticeObject(std::move(notice));
    // The box may still hold the handler from an earlier notice. Without this, one claim would
    // redraw the list and present its rewards once for each time a notice was opened.
    box.PopupUIButtonCallback.Unsubscribe(this);
    box.PopupUIButtonCallback.Subscribe(this, [this, &box](PopupUIBase&, bool isClaimed) {
        if (!isClaimed) return;
        UpdateMailboxMenuUI();
        if (box.NoticeData()) PresentRewards(*box.NoticeData());
    });
    m_manager->ShowPopup(box);
}

}  // namespace mv
