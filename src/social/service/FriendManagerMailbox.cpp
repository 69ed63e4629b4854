#include <algorithm>

#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>
#include <set>
#include <typeinfo>

#include "account/TimeManager.h"
#include "backend/ParseManager.h"
#include "backend/ParseUtils.h"
#include "data/GameData.h"
#include "data/items/ShopItem.h"
#include "data/items/ShopNoticeData.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "parse/Query.h"
#include "social/service/FriendManager.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/NotificationManager.h"

namespace mv {
namespace {

// Players can give each other plain amounts only, so a row holding a card or a spark draw was written by hand.
bool IsGiftAPlayerCanSend(const ShopItemPtr& item) {
    if (!item) return false;
    const ShopItem& gift = *item;
    return typeid(gift) == typeid(ShopItem) && gift.Value > 0;
}

}  // namespace

Routine FriendManager::InitNotificationList() {
    if (HasNPCFriend()) {
        co_await FetchFriendRequestReceived();
        co_await FetchGiftRequest();
        co_await FetchNoticeRequest();
    }
    FriendManagerNotificationCallback.Raise();
}

// The badges count what the lists would show if fetched now: the non-player friend's gift may have come or gone since
// the gifts were fetched.
void FriendManager::UpdateBadges() {
    ListTheGamesGift();
    NotificationManager::Instance().NotiftySocialUpdate(GetFriendReceivedCount(), GetGiftCount(), GetNoticeCount());
}

// The non-player friend gives its gift of the day once the player has met it, first in the list.
void FriendManager::ListTheGamesGift() {
    const auto isTheGames = [](const parse::ObjectPtr& row) { return ParseUtils::IsNPC(row); };
    if (!HasNPCFriend() || ParseManager::Instance().IsNPCGiftReceived()) {
        std::erase_if(m_giftList, isTheGames);
    } else if (std::ranges::none_of(m_giftList, isTheGames)) {
        m_giftList.insert(m_giftList.begin(), ParseUtils::CreateNPCGiftRequest(Global::GameData->SEND_SPIRITS_COUNT));
    }
}

int FriendManager::GetNoticeCount() const {
    const auto isUnread = [](const parse::ObjectPtr& row) { return !ParseManager::Instance().IsInNoticeList(*row); };
    return static_cast<int>(std::ranges::count_if(m_noticeList, isUnread));
}

Routine FriendManager::FetchGiftRequest() {
    spdlog::info("Querying gift request...");
    const auto gifts = parse::Query("GiftRequest")
                           .WhereEqualTo("Receiver", ParseManager::Instance().User().Pointer())
                           .WhereEqualTo("RequestState", ToInt(REQUEST_STATE::NEW))
                           .Include("Sender")
                           .OrderByDescending("createdAt")
                           .Limit(LIST_LIMIT)
                           .Find();
    co_await Await(gifts, "FetchGiftRequest");
    if (gifts.Succeeded()) ListGifts(gifts.Result());
    MailboxCallback.Raise(MAILBOX_CONTENT_TYPE::GIFT, !gifts.Succeeded());
    UpdateBadges();
}

// A friend's gift counts once a day; their others are deleted unseen.
void FriendManager::ListGifts(const parse::ObjectList& rows) {
    const ParseManager& player = ParseManager::Instance();
    m_giftList.clear();
    std::set<std::string> senders;
    parse::ObjectList surplus;
    for (const parse::ObjectPtr& row : rows) {
        const parse::ObjectPtr sender = ParseUtils::GetSender(*row);
        if (!sender || !IsGiftAPlayerCanSend(ParseUtils::GetGiftItem(*row))) continue;
        const bool isFirst = !player.IsGiftReceivedFromUser(*sender) && senders.insert(sender->ObjectId()).second;
        (isFirst ? m_giftList : surplus).push_back(row);
    }
    DeleteInBackground(surplus);
    ListTheGamesGift();
    spdlog::info("Successfully query gift request: {}", m_giftList.size());
}

// The fetch belongs to the manager, so that it still answers when the screen that asked for it has gone.
Routine FriendManager::FetchNoticeRequest() {
    if (m_noticeFetch.IsRunning()) co_return;
    m_noticeFetch = Start(QueryNotices());
    co_await m_noticeFetch;
}

Routine FriendManager::QueryNotices() {
    spdlog::info("Querying notice request...");
    const parse::Json now = EncodeDate(TimeManager::Instance().GetCurrentDate());
    const auto notices = parse::Query("NoticeRequest")
                             .WhereGreaterThan("ExpiryDate", now)
                             .WhereLessThanOrEqualTo("AvailableDate", now)
                             .OrderByDescending("createdAt")
                             .Find();
    const auto staffGifts = parse::Query("GMGiftRequest")
                                .WhereContains("ReceiverId", ParseManager::Instance().GetUserId())
                                .WhereEqualTo("IsClaimed", false)
                                .OrderByDescending("createdAt")
                                .Find();
    co_await Await(notices, "FetchNoticeRequest");
    co_await Await(staffGifts, "FetchGMNoticeRequest");
    m_noticeList = notices.Result();
    if (notices.Succeeded()) spdlog::info("Successfully query notice request: {}", m_noticeList.size());
    std::ranges::copy(staffGifts.Result(), std::back_inserter(m_noticeList));
    if (staffGifts.Succeeded()) spdlog::info("Successfully query gm gift request: {}", m_noticeList.size());
    MailboxCallback.Raise(MAILBOX_CONTENT_TYPE::NOTICE, !notices.Succeeded());
    UpdateBadges();
}

}  // namespace mv
