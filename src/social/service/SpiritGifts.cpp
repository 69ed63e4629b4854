#include "social/service/SpiritGifts.h"

#include <spdlog/spdlog.h>

#include <string>
#include <utility>
#include <vector>

#include "account/session/SessionManager.h"
#include "backend/ParseManager.h"
#include "backend/ParseUtils.h"
#include "data/items/ShopItem.h"
#include "social/service/FriendManager.h"
#include "world/missions/AchievementManager.h"

namespace mv::SpiritGifts {

namespace {

// The non-player friend gives one gift a day.
constexpr const char* NPC_GIFT_CLAIM = "npc_gift";

}  // namespace

bool CanSendTo(const parse::ObjectPtr& user) {
    return !ParseUtils::IsNPC(user) && !ParseManager::Instance().IsGiftSentToUser(*user);
}

// The save that lists the friends among those given spirit today makes their gifts.
Routine Send(parse::ObjectList friends) {
    ParseManager& player = ParseManager::Instance();
    for (const parse::ObjectPtr& receiver : friends) {
        spdlog::info("Creating new gift");
        player.AddGiftSentUser(*receiver, [] { SessionManager::Instance().SetTotalSpiritSent(1); });
    }
    AchievementManager::Instance().CheckAchievementsByType(ACHIEVEMENT_TYPE::SPIRIT);
    AchievementManager::Instance().CheckAchievementsByType(ACHIEVEMENT_TYPE::ALL_DAILY_MISSION_COMPLETE);
    co_await player.SaveUser();
}

// A friend's gift is received once over every copy of the record, as a claim is. What the save took back, as another
// copy took it or the server refused it, is not shown as received.
Routine Claim(parse::ObjectList gifts, std::shared_ptr<ShopNoticeData> credited) {
    ParseManager& player = ParseManager::Instance();
    std::vector<ClaimCredit> received;
    for (const parse::ObjectPtr& gift : gifts) {
        const ShopItemPtr item = ParseUtils::GetGiftItem(*gift);
        if (item->ItemType == SHOP_ITEM_TYPE::SPIRIT) SessionManager::Instance().SetTotalSpiritReceived(1);
        if (ParseUtils::IsNPC(gift)) {
            player.SetNPCGiftReceived(true);
            const std::string claimId = player.DailyClaimId(NPC_GIFT_CLAIM);
            received.push_back({claimId, player.CreditOnceToday(claimId, [&] { return player.ReceiveItem(item); })});
        } else {
            received.push_back(player.CreditGiftFrom(*ParseUtils::GetSender(*gift), {item}));
        }
        std::erase(FriendManager::Instance().GiftList(), gift);
    }
    // The save that lists their senders deletes the gifts; had it been given up, they would still be there to claim.
    co_await player.SaveUser();
    for (const auto& [claimId, notice] : received) {
        if (player.IsCreditKept(claimId)) *credited += notice;
    }
    FriendManager::Instance().UpdateBadges();
    spdlog::info("Gift received");
}

Routine ClaimAll(std::shared_ptr<ShopNoticeData> credited) {
    parse::ObjectList spirits;
    for (const parse::ObjectPtr& gift : std::exchange(FriendManager::Instance().GiftList(), {})) {
        if (ParseUtils::GetGiftItem(*gift)->ItemType == SHOP_ITEM_TYPE::SPIRIT) {
            spirits.push_back(gift);
        } else {
            spdlog::warn("CLAIM ALL doesn't support other than SPIRIT type!");
        }
    }
    ParseManager::Instance().SetNPCGiftReceived(true);
    co_await Claim(std::move(spirits), credited);
}

}  // namespace mv::SpiritGifts
