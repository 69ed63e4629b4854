#include "social/service/SpiritGifts.h"

#include <spdlog/spdlog.h>

#include "account/session/SessionManager.h"
#include "backend/ParseManager.h"
#include "backend/ParseUtils.h"
#include "data/GameData.h"
#include "data/items/ShopItem.h"
#include "foundation/Global.h"
#include "social/service/FriendManager.h"
#include "world/missions/AchievementManager.h"

namespace mv::SpiritGifts {

bool CanSendTo(const parse::ObjectPtr& user) {
    return !ParseUtils::IsNPC(user) && !ParseManager::Instance().IsGiftSentToUser(*user);
}

Routine Send(parse::ObjectList friends) {
    ParseManager& player = ParseManager::Instance();
    const ShopItemPtr spirit = ShopItem::Create(SHOP_ITEM_TYPE::SPIRIT, Global::GameData->SEND_SPIRITS_COUNT);
    parse::ObjectList gifts;
    for (const parse::ObjectPtr& receiver : friends) {
        spdlog::info("Creating new gift");
        gifts.push_back(ParseUtils::CreateGiftRequest(receiver, spirit));
        player.AddGiftSentUser(*receiver);
    }
    player.Start(player.SaveAllObjects(std::make_shared<ParseResult>(), gifts, /*autoHandleError=*/true));
    SessionManager::Instance().SetTotalSpiritSent(static_cast<int>(gifts.size()));
    AchievementManager::Instance().CheckAchievementsByType(ACHIEVEMENT_TYPE::SPIRIT);
    AchievementManager::Instance().CheckAchievementsByType(ACHIEVEMENT_TYPE::ALL_DAILY_MISSION_COMPLETE);
    co_await player.SaveUser();
}

Routine Claim(parse::ObjectList gifts, std::shared_ptr<ShopNoticeData> credited) {
    ParseManager& player = ParseManager::Instance();
    ShopItemList items;
    parse::ObjectList stored;
    for (const parse::ObjectPtr& gift : gifts) {
        const ShopItemPtr& item = items.emplace_back(ParseUtils::GetGiftItem(*gift));
        if (item->ItemType == SHOP_ITEM_TYPE::SPIRIT) SessionManager::Instance().SetTotalSpiritReceived(1);
        if (ParseUtils::IsNPC(gift)) {
            player.SetNPCGiftReceived(true);
        } else {
            player.AddGiftReceivedUser(*ParseUtils::GetSender(*gift));
            stored.push_back(gift);
        }
        std::erase(FriendManager::Instance().GiftList(), gift);
    }
    *credited = player.ReceiveItems(items);
    co_await player.SaveUser();
    // Only now: had the save been given up, the gifts would still be there to claim.
    FriendManager::DeleteInBackground(stored);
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
