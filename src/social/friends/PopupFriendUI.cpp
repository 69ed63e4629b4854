/*
 * Shows four tabs over one scroll area. Choosing a tab draws what FriendManager already holds and
 * starts a fetch if the tab has had none in this opening; FriendManagerCallback redraws when the
 * data arrives. Drawing has two stages: the lists become entries with fixed places, then
 * KeepRowsNearView lends row nodes to the entries near the view. A row belongs either to one entry
 * or to the free rows, and y falls from 0 downwards.
 */
#include "social/friends/PopupFriendUI.h"

#include <fmt/format.h>

#include "backend/ParseManager.h"
#include "backend/ParseUtils.h"
#include "data/GameData.h"
#include "data/missions/AchievementBase.h"
#include "engine/widgets/ScrollArea.h"
#include "engine/widgets/ToggleGroup.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "social/friends/UserInfoUI.h"
#include "ui/Busy.h"
#include "world/missions/AchievementManager.h"
#include "world/tutorial/TutorialMenuManager.h"

namespace mv {
namespace {

using View = FRIEND_MENU_VIEW_TYPE;

// The height an entry takes in the list; its row is placed at the middle of it.
constexpr float CONTENT_GAP = 100;
constexpr float TAG_GAP = 46;
constexpr int MAX_SUGGESTED_FRIENDS = 10;
constexpr int FRIENDS_FOR_SEND_ALL = 3;

struct RewardStep {
    int friends;
    // Null for the legendary card.
    const char* questId;
};
// The index of a step is also the number in its box's name, "Step0" to "Step3".
constexpr std::array<RewardStep, 4> FRIEND_REWARDS{
    {{5, "quest_29"}, {10, "quest_30"}, {30, "quest_31"}, {50, nullptr}}};

struct TabTexts {
    const char* hint;
    const char* empty;
    bool showsCount;
};
// In the order of the view types, without the invite tab. That tab hides the list frame and must
// not look itself up here, as at() would throw.
constexpr std::array<TabTexts, 3> TAB_TEXTS{{{"ui_spirit_sent_once", "ui_friend_none", true},
                                             {"ui_friend_fb_max", "ui_friend_fb_none", false},
                                             {"ui_friend_get_more", "ui_friend_no_requests", true}}};

// Sent invitations and suggestions share the invite tab, so both fall to the default.
View TabOf(FRIEND_CONTENT_TYPE type) {
    switch (type) {
        case FRIEND_CONTENT_TYPE::FRIENDLIST: return View::FRIENDLIST;
        case FRIEND_CONTENT_TYPE::FB_FRIEND: return View::FB_FRIEND;
        case FRIEND_CONTENT_TYPE::FRIEND_RECEIVED: return View::RECEIVED;
        default: return View::INVITE;
    }
}

// For invitations the list holds requests, and the player to show is the other side: the receiver
// of a sent one, the sender of a received one. In the other lists the row is the player and the
// request stays null, which the delete button relies on.
FriendEntry EntryOf(FRIEND_CONTENT_TYPE type, const parse::ObjectPtr& row) {
    if (type == FRIEND_CONTENT_TYPE::FRIEND_INVITED) return {type, ParseUtils::GetReceiver(*row), row};
    if (type == FRIEND_CONTENT_TYPE::FRIEND_RECEIVED) return {type, ParseUtils::GetSender(*row), row};
    return {type, row, nullptr};
}

}  // namespace

MV_NODE_TYPE(PopupFriendUI);

void PopupFriendUI::OnCreate() {
    PopupUIBase::OnCreate();
    m_scrollArea = &Child<ScrollArea>("List");
    m_friendTabGroup = &Child<ToggleGroup>("Tabs");
    m_friendTabGroup->Changed.Subscribe(this, [this](int tab) {
        ButtonClicked();
        SetViewType(tab);
    });
    BindButton("SendAll", &PopupFriendUI::SendAllButtonClicked);
    Child<UserInfoUI>("CodePanel").PlayerFound.Subscribe(this, [this](const parse::ObjectPtr& user) {
        Start(Invite(user));
    });
    FriendManager::Instance().FriendManagerCallback.Subscribe(this, &PopupFriendUI::FriendManagerCallback);
    FillRewards();
}

void PopupFriendUI::FillRewards() {
    for (int i = 0; i < FRIEND_REWARDS.size(); ++i) {
        const RewardStep& step = FRIEND_REWARDS[i];
        Node& box = Child(fmt::format("Step{}", i));
        box.Child<Label>("Goal").SetText(fmt::format("{} {}", step.friends, Language::Get("ui_friends")));
        // A quest that isn't found leaves the amount as the layout has it.
        if (!step.questId) {
            box.Child<Label>("Amount").SetText(Language::Get("ui_rarity_legendary"));
        } else if (const auto quest = AchievementManager::Instance().FindQuestAchievement(step.questId)) {
            box.Child<Label>("Amount").SetText(fmt::format("x{}", quest->GetRewardsCount()));
        }
    }
}

void PopupFriendUI::PopupAboutToShow() {
    PopupUIBase::PopupAboutToShow();
    Child<UserInfoUI>("CodePanel").SetUserId(ParseManager::Instance().GetUserId());
    // Lets each tab fetch again in this opening. It has to be cleared before the tab is chosen
    // below, since that may start the first fetch.
    m_isViewDataCached = {};
    // Takes the forced tab and clears it in one step, so the next opening starts at tab 0 again.
    const int tab = std::exchange(m_forceTabIndex, std::nullopt).value_or(0);
    // If the wanted tab is already selected, there is no change to hear of, so the view is set
    // directly. Otherwise the selection leads to SetViewType through the Changed handler.
    m_friendTabGroup->Selected() == tab ? SetViewType(tab) : m_friendTabGroup->Select(tab);
}

void PopupFriendUI::PopupAboutToHide() {
    PopupUIBase::PopupAboutToHide();
    AchievementManager::Instance().CheckAchievementsByType(ACHIEVEMENT_TYPE::INVITE_FRIEND);
}

void PopupFriendUI::CancelButtonClicked() {
    PopupUIBase::CancelButtonClicked();
    FriendMenuUIBackCallback.Raise();
}

void PopupFriendUI::SetViewType(int tabIndex) {
    m_view = static_cast<View>(tabIndex);
    const bool isInvite = m_view == View::INVITE;
    Child("CodePanel").SetActive(isInvite);
    Child("ListFrame").SetActive(!isInvite);
    const Node& room = Child(isInvite ? "InviteRoom" : "ListRoom");
    m_scrollArea->SetPosition(room.Position());
    m_scrollArea->SetSize(room.Size());
    // Reset here and not in UpdateFriendMenuUI, so that a redraw after an action doesn't send the
    // player back to the top.
    m_scrollArea->SetValue(0);
    // Shows the lists as they are now, without waiting for the fetch.
    UpdateFriendMenuUI();

    const bool canFetch = m_view != View::FB_FRIEND || FBManager::Instance().IsLoggedIn();
    // The login is tested first, so a visit to the Facebook tab while logged out doesn't use up
    // its fetch.
    if (canFetch && !std::exchange(m_isViewDataCached.at(tabIndex), true)) Start(Fetch(m_view));
}

Routine PopupFriendUI::Fetch(View view) {
    const BusyScope busy;
    FriendManager& friends = FriendManager::Instance();
    if (view == View::FRIENDLIST) co_await friends.InitFriendManager();
    if (view == View::FB_FRIEND) co_await friends.FetchFBFriendList();
    if (view == View::RECEIVED) co_await friends.FetchFriendRequestReceived();
    if (view == View::INVITE) {
        co_await friends.FetchFriendRequestSent();
        co_await friends.FetchSuggestedFriendList();
    }
}

// Also hears the fetches that the map started. A failed one leaves the list as it was drawn, but for the received
// requests, which keep the last fetched and bring the non-player friend's, where the tutorial points.
void PopupFriendUI::FriendManagerCallback(FRIEND_CONTENT_TYPE type, bool hasError) {
    if ((hasError && type != FRIEND_CONTENT_TYPE::FRIEND_RECEIVED) || !IsOpen()) return;
    // Copied even when another tab is open, because the check below would otherwise return first
    // and the invite tab would later draw an old list.
    if (type == FRIEND_CONTENT_TYPE::SUGGESTED_FRIEND) {
        m_suggestedList = FriendManager::Instance().GetSuggestedList(MAX_SUGGESTED_FRIENDS);
    }
    if (TabOf(type) != m_view) return;
    UpdateFriendMenuUI();
    if (m_view == View::RECEIVED) TriggerTutorial();
}

void PopupFriendUI::TriggerTutorial() const {
    if (m_tutorialMenuManager) m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::SOCIAL);
}

void PopupFriendUI::UpdateFriendMenuUI() {
    using enum FRIEND_CONTENT_TYPE;
    FriendManager& friends = FriendManager::Instance();
    // Entries hand back their rows before they are cleared, or those rows would stay on screen
    // with no owner. The rows stay active until KeepRowsNearView has reused some and hidden the
    // rest.
    for (Placed& placed : m_entries) {
        if (placed.row) m_freeRows.push_back(placed.row);
    }
    m_entries.clear();
    Child("InvitedTag").SetActive(false);
    Child("SuggestedTag").SetActive(false);
    float bottom = 0;
    if (m_view == View::FRIENDLIST) bottom = AddRows(FRIENDLIST, friends.FriendList(), 0);
    if (m_view == View::FB_FRIEND) bottom = AddRows(FB_FRIEND, friends.FBFriendList(), 0);
    if (m_view == View::RECEIVED) bottom = AddRows(FRIEND_RECEIVED, friends.ReceivedList(), 0);
    if (m_view == View::INVITE) {
        // Each part starts where the one above ended. With two sent invitations the first header
        // ends at -46, the rows lie at -96 and -196, and the second header starts at -246.
        bottom = AddRows(FRIEND_INVITED, friends.SentList(), AddHeader("InvitedTag", 0));
        bottom = AddRows(SUGGESTED_FRIEND, m_suggestedList, AddHeader("SuggestedTag", bottom));
    }
    // The bottom is zero or negative, and the length is its positive counterpart.
    m_scrollArea->SetContentLength(-bottom);
    KeepRowsNearView();
    if (m_view != View::INVITE) UpdateListFrame();
}

void PopupFriendUI::UpdateListFrame() {
    const TabTexts& texts = TAB_TEXTS.at(ToInt(m_view));
    const std::size_t count = FriendManager::Instance().FriendList().size();
    Child<Label>("Hint").SetText(Language::Get(texts.hint));
    Child<Label>("Empty/Text").SetText(Language::Get(texts.empty));
    Child("Empty").SetActive(m_entries.empty());
    Child("FriendCount").SetActive(texts.showsCount);
    Child<Label>("FriendCount")
        .SetText(fmt::format("{} {} / {}", Language::Get("ui_friends"), count, Global::GameData->MAX_FRIEND_COUNT));
    // Three friends bring the button for all; with fewer, or on another tab, the rewards take its
    // place.
    const bool offersSendAll = m_view == View::FRIENDLIST && count >= FRIENDS_FOR_SEND_ALL;
    Child("SendAll").SetActive(offersSendAll);
    Child("Rewards").SetActive(!offersSendAll);
}

float PopupFriendUI::AddHeader(std::string_view name, float top) {
    Node& header = Child(name);
    header.SetActive(true);
    // Centred in its gap: from a top of 0 the header lies at -23 and the rows begin at -46.
    header.SetY(top - TAG_GAP / 2);
    return top - TAG_GAP;
}

float PopupFriendUI::AddRows(FRIEND_CONTENT_TYPE type, const parse::ObjectList& list, float top) {
    for (const parse::ObjectPtr& each : list) {
        // Counts all entries placed so far, so on the invite tab the sent invitations and the
        // suggestions share one limit.
        if (m_entries.size() == FriendManager::LIST_LIMIT) break;
        m_entries.push_back({.entry = EntryOf(type, each), .y = top - CONTENT_GAP / 2});
        top -= CONTENT_GAP;
    }
    return top;
}

void PopupFriendUI::LateUpdate() {
    PopupUIBase::LateUpdate();
    // Checked each frame, as scrolling moves the view without a redraw. Only entries that come
    // near the view have their row filled.
    KeepRowsNearView();
}

void PopupFriendUI::KeepRowsNearView() {
    // One entry's height is added at both ends, so a row is ready before it scrolls into sight. At
    // offset 0 with a visible length of 500, the range is -100 to 600 and holds the entries at -50
    // to -550, six rows.
    const float from = m_scrollArea->Offset() - CONTENT_GAP;
    const float to = m_scrollArea->Offset() + m_scrollArea->VisibleLength() + CONTENT_GAP;
    for (Placed& placed : m_entries) {
        const bool isNear = -placed.y > from && -placed.y < to;
        if (!isNear && placed.row) m_freeRows.push_back(std::exchange(placed.row, nullptr));
    }
    // A second pass, so that rows freed by the first can be used again at once instead of new ones
    // being made. The index also counts entries without a row, which keeps each name tied to the
    // entry's place in the list.
    for (std::size_t index = 0; Placed & placed : m_entries) {
        const bool isNear = -placed.y > from && -placed.y < to;
        if (isNear && !placed.row) {
            placed.row = &TakeRow();
            placed.row->SetName(fmt::format("Entry{}", index));
            // The tutorial points at the first entry's button.
            placed.row->Child("Accept").SetTag(index == 0 ? "SocialAccept" : "");
            placed.row->SetY(placed.y);
            placed.row->SetContentUIObject(placed.entry);
        }
        ++index;
    }
    // Hidden last, since a row freed above may have been taken again in the meantime.
    for (FriendContentUI* row : m_freeRows) row->SetActive(false);
}

FriendContentUI& PopupFriendUI::TakeRow() {
    // Subscribed only when the row is made. A reused row keeps its handlers, and subscribing again
    // would run an action twice for one press.
    if (m_freeRows.empty()) {
        auto& row = m_scrollArea->Content().Instantiate<FriendContentUI>("social/Pieces#FriendRow");
        row.InviteButtonClicked.Subscribe(this, &PopupFriendUI::InviteButtonClicked);
        row.AcceptButtonClicked.Subscribe(this, &PopupFriendUI::AcceptButtonClicked);
        row.DeleteButtonClicked.Subscribe(this, &PopupFriendUI::DeleteButtonClicked);
        row.SpiritButtonClicked.Subscribe(this, [this](const FriendEntry& entry) { Start(SendSpirit({entry.user})); });
        return row;
    }
    FriendContentUI& row = *m_freeRows.back();
    m_freeRows.pop_back();
    row.SetActive(true);
    return row;
}

}  // namespace mv
