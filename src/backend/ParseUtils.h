// The columns of a player's row and of the request rows that players and staff send. It works on any player's row, and
// never saves.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "account/PlayerName.h"
#include "backend/ParseResult.h"
#include "backend/RecordEntries.h"
#include "backend/RecordRow.h"
#include "data/enums/WorldEnums.h"

namespace mv {

class ShopItem;

class ParseUtils {
    using Json = parse::Json;
    using Row = parse::Object;
    using RowPtr = parse::ObjectPtr;

public:
    static constexpr const char* CURRENT_USER_VERSION = "2.11.2";
    // The power pages that the record keeps, and so the most that a player may buy up to.
    static constexpr int STORED_POWER_PAGES = 6;
    // The "Item" of a notice or staff gift without a reward.
    static constexpr const char* EMPTY_NOTICE_REWARD = "NONE";

    // Replaces all progress by a new player's. An empty name keeps the stored one.
    static void InitDefaultUserData(RecordRow user, const std::string& version, const std::string& playerName);

    // Keys and stored texts. The levels' statuses of a zone and difficulty, the packs and bundles bought, by their
    // ids.
    static constexpr DataFamily LEVEL_STATUSES{"lvl_"};
    static constexpr DataFamily PACKS_BOUGHT{"buy_card_"};
    static constexpr DataFamily BUNDLES_BOUGHT{"iap_"};
    // The zone and difficulty, as the key of their levels' statuses names them after LEVEL_STATUSES.
    static std::string GetZoneKey(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty);
    static DataEntryKey GetLevelKey(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty) {
        return LEVEL_STATUSES.KeyOf(GetZoneKey(zone, difficulty));
    }
    // The key of the zone before.
    static DataEntryKey GetOldLevelKey(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty);
    static DataEntryKey GetIAPKey(const std::string& bundleId) { return BUNDLES_BOUGHT.KeyOf(bundleId); }
    // Empty for a guest.
    static std::string GetLoginKey(LOGIN_TYPE type);
    // The column of the record that mirrors the login's id; none for a guest.
    static std::optional<ColumnName> GetLoginColumn(LOGIN_TYPE type);
    static LOGIN_TYPE GetGameServiceType() { return LOGIN_TYPE::GOOGLE_PLAY; }
    static USER_STATUS GetUserStatus(const std::string& text);
    static std::string GetUserStatusString(USER_STATUS status);
    // A friend code is the plain user id.
    static std::string GetEncryptedUserId(const std::string& userId) { return userId; }
    static std::string GetDescryptedUserId(const std::string& code) { return code; }

    // A player's columns. A missing one reads as 0, false or empty unless stated.
    static int GetUserGold(const Row& user) { return user.GetInt("Gold"); }
    static int GetUserGem(const Row& user) { return user.GetInt("Gem"); }
    static int GetUserSpirit(const Row& user) { return user.GetInt("Spirit"); }
    static int GetUserStamina(const Row& user) { return user.GetInt("Stamina"); }
    static int GetUserVIPLevel(const Row& user) { return user.GetInt("VIPLevel"); }
    static int GetUserBoltSpark(const Row& user) { return user.GetInt("BoltSpark"); }
    // Between 1 and the top player level, whatever an older row holds.
    static int GetUserLevel(const Row& user);
    static int GetUserGuildCoins(const Row& user) { return user.GetInt("GuildCoin"); }
    static double GetUserTotalPlayTime(const Row& user) { return user.GetDouble("TotalPlayTime"); }
    static std::string GetUserName(const Row& user) { return user.GetString("PlayerName"); }
    static bool GetIsUserNameCreated(const Row& user) { return IsPlayerNameValid(GetUserName(user)); }
    static std::string GetUserVersion(const Row& user) { return user.GetString("UserVersion", CURRENT_USER_VERSION); }
    // The default is no roster id, so whoever looks it up falls back to the first alien.
    static std::string GetUserEquippedAlien(const Row& user) { return user.GetString("EquippedAlien", "Strike"); }
    // The big picture of a player's alien: the first alien's when the record names none of the roster.
    static std::string GetUserAlienSpriteName(const Row& user);
    static std::string GetUserLoginID(const Row& user, LOGIN_TYPE type) { return user.GetString(GetLoginKey(type)); }
    static std::optional<DateTime> GetUserVIPExpiryDate(const Row& user);
    // These four always have their full length.
    static std::vector<int> GetUserDNA(const Row& user);
    static std::vector<int> GetUserSmallSparks(const Row& user);
    static std::vector<int> GetUserBigSparks(const Row& user);
    static std::vector<int> GetUserSupremeSparks(const Row& user);
    static const Json& GetUserAliensLevelDict(const Row& user) { return user.Get("AliensLevel"); }
    static const Json& GetUserAliensStarDict(const Row& user) { return user.Get("AliensStar"); }
    static const Json& GetUserDataDict(const Row& user) { return user.Get("DataDict"); }
    static const Json& GetUserTutorialDict(const Row& user) { return user.Get("TutorialDict"); }
    static const Json& GetUserTotalSessionDict(const Row& user) { return user.Get("TotalSessionDict"); }
    static std::vector<std::string> GetUserInventoryDataList(const Row& user);
    static std::vector<std::string> GetUserFriendIdList(const Row& user);
    static int GetUserTotalSessionValue(const Row& user, std::string_view key);
    static int GetUserTotalMonsterKills(const Row& user);
    static int GetUserTopMeleeDamage(const Row& user);
    static int GetUserTotalCoinCollected(const Row& user);
    static int GetUserTotalAlienHatched(const Row& user);
    static bool GetUserIsAdsRemoved(const Row& user);
    static int GetUserPowerPageCount(const Row& user);
    static int GetUserInventoryCap(const Row& user);
    static bool GetUserIsUniqueIAPPurchased(const Row& user, const std::string& bundleId);
    static AlienLevelInfo GetUserAlienLevelInfo(const Row& user, const std::string& alienId);
    // These three are of the equipped alien.
    static AlienLevelInfo GetUserAlienLevelInfo(const Row& user);
    static int GetUserAlienLevel(const Row& user) { return GetUserAlienLevelInfo(user).level; }
    static int GetUserAlienStar(const Row& user) { return GetUserAlienLevelInfo(user).star; }
    static int GetUserTotalLevelCompleted(const Row& user, ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty);
    static int GetUserTotalLevelCompleted(const Row& user);

    // Request rows
    static RowPtr GetSender(const Row& request) { return request.GetObject("Sender"); }
    static RowPtr GetReceiver(const Row& request) { return request.GetObject("Receiver"); }
    static REQUEST_STATE GetRequestState(const Row& request);
    static void SetRequestState(Row& request, REQUEST_STATE state);
    static std::string GetNoticeTitle(const Row& notice) { return notice.GetString("Title", "Title"); }
    static std::string GetNoticeMessage(const Row& notice) { return notice.GetString("Message", "Message"); }
    static std::string GetNoticeShortMessage(const Row& notice);
    // Null when there is no reward, or (with a warning) when the item could not be credited safely.
    static std::shared_ptr<ShopItem> GetGiftItem(const Row& request);
    // Why `item` cannot be credited; empty when it can.
    static std::string FindItemFault(const ShopItem& item);
    static bool IsNPC(const RowPtr& row) { return row && row->Has("IsNPC"); }
    static bool IsGMGift(const RowPtr& row) { return row && row->Has("IsClaimed"); }

    // New, unsaved rows
    static RowPtr CreateNewFriendRequest(const RowPtr& receiver);
    static RowPtr CreateDeleteFriendRequest(const RowPtr& receiver);
    static RowPtr CreateGiftRequest(const RowPtr& receiver, const std::shared_ptr<ShopItem>& item);
    // The non-player friend and its requests exist on the device only.
    static RowPtr CreateNPCUser();
    static RowPtr CreateNPCFriendRequest();
    static RowPtr CreateNPCGiftRequest(int spirits);
    static RowPtr CreateGMGiftRequest(const std::string& receiverId, const std::string& title,
                                      const std::string& shortMessage, const std::string& message,
                                      const std::shared_ptr<ShopItem>& item);
    static RowPtr CreateNoticeRequest(const std::string& title, const std::string& shortMessage,
                                      const std::string& message, const std::shared_ptr<ShopItem>& item,
                                      DateTime availableDate, int expiryDays);
    static RowPtr CreateBannedUserRequest(const std::string& userId);
    static RowPtr CreateNewParseUser(const std::string& id, const std::string& password);
    // A row out of a cloud function's reply.
    static RowPtr ConvertToParseObject(const Json& dictionary, const std::string& className);

    // A piece that is not a number counts as 0.
    static std::vector<int> ConvertToIntArray(std::string_view text, char separator);
    static std::vector<int> CastToIntArray(const Json& list) { return parse::ToIntList(list); }
};

}  // namespace mv
