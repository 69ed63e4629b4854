// The rows that players and staff send each other, and the check of the items inside them.
#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>

#include "backend/ParseUtils.h"
#include "data/cards/CardPackCollectionData.h"
#include "data/items/ShopItem.h"
#include "foundation/Enum.h"
#include "foundation/FileUtils.h"
#include "foundation/Global.h"
#include "parse/Users.h"

namespace mv {

namespace {

using parse::Object;
using parse::ObjectPtr;

// Far above any real reward. Sparks and cards are drawn one by one, so their limits are lower.
constexpr int MAX_AMOUNT = 100'000'000;
constexpr int MAX_SPARKS = 1'000'000;
constexpr int MAX_CARDS = 1000;

// A request names the player by a pointer alone: it never holds the player's own row, which only the record writes.
void SetPlayer(Object& request, const std::string& column) {
    // With no current player the column is left unset, so a request can still be built but names
    // nobody in that place.
    if (const std::shared_ptr<const Object> player = parse::Users::Current()) request.Set(column, player->Pointer());
}

// A null receiver leaves out the "Receiver" column. The receiver goes in as an object through
// SetObject, while the sender, the current player, goes in as a pointer.
ObjectPtr CreateRequest(const char* className, const ObjectPtr& receiver, REQUEST_STATE state) {
    ObjectPtr request = Object::Create(className);
    if (receiver) request->SetObject("Receiver", receiver);
    SetPlayer(*request, "Sender");
    ParseUtils::SetRequestState(*request, state);
    return request;
}

// The roles are turned round here: the current player is the receiver, and the sender is a new NPC
// user made for this one request. "IsNPC" is set on the request as well as on that user, so the
// row can be told apart without reading its sender.
ObjectPtr CreateRequestFromNPC(const char* className) {
    ObjectPtr request = Object::Create(className);
    SetPlayer(*request, "Receiver");
    request->SetObject("Sender", ParseUtils::CreateNPCUser());
    ParseUtils::SetRequestState(*request, REQUEST_STATE::NEW);
    request->Set("IsNPC", true);
    return request;
}

// A null item is written as the marker EMPTY_NOTICE_REWARD and the column is not left out, because
// GetGiftItem reads the two differently: the marker gives null, a missing column gives a default
// item.
void SetItem(Object& row, const ShopItemPtr& item) {
    row.Set("Item", item ? FileUtils::ConvertToJSON(item) : ParseUtils::EMPTY_NOTICE_REWARD);
}

ObjectPtr CreateMessage(const char* className, const std::string& title, const std::string& shortMessage,
                        const std::string& message, const ShopItemPtr& item) {
    ObjectPtr row = Object::Create(className);
    row->Set("Title", title);
    row->Set("ShortMessage", shortMessage);
    row->Set("Message", message);
    SetItem(*row, item);
    return row;
}

// `kinds` is the TOTAL of the spark's enum and so the first tag refused: with 5 kinds, tag 4
// passes and tag 5 does not. The amount is tested first, so an item with both faults is reported
// for its amount.
std::string FindSparkFault(const ShopItem& item, int kinds) {
    if (item.Value > MAX_SPARKS) return "too many sparks";
    return item.Tag >= kinds ? "no such kind of spark" : "";
}

std::string FindColorSparkFault(const ShopItem& item) {
    const auto* sparks = dynamic_cast<const ShopItemColorSpark*>(&item);
    // ItemType is a field of the item and need not agree with the object's class. The pointer cast
    // gives null on a mismatch, which must be caught before the fields of the derived class are
    // read.
    if (!sparks) return "its class does not fit its type";
    const bool isSane = sparks->Value <= MAX_SPARKS && sparks->MinBigSparkCount >= 0 &&
                        sparks->MinBigSparkCount <= MAX_SPARKS && sparks->MaxBigSparkCount <= MAX_SPARKS;
    return isSane ? "" : "too many sparks";
}

std::string FindCardFault(const ShopItem& item) {
    const auto* cards = dynamic_cast<const ShopItemPowerCard*>(&item);
    if (!cards) return "its class does not fit its type";
    // An item not of a single rarity is judged here by its pack id alone; the tag, rarity, stat
    // and power are tested only for the other kind.
    if (!cards->IsSingleRarity) {
        return Global::CardPackCollectionData->GetCardPackData(cards->CardPackId) ? "" : "no such pack";
    }
    if (cards->Value > MAX_CARDS) return "too many cards";
    // TOTAL passes beside the real values. The lambda is generic so that each enum is compared
    // with its own TOTAL.
    const auto isValueOrTotal = [](auto value) { return IsRealValue(value) || value == decltype(value)::TOTAL; };
    // PowerId may be -1 or an index into the power list: with 40 powers, -1 to 39 pass and 40
    // fails. The signed std::ssize matters, since against an unsigned size -1 would turn into a
    // huge number and be refused.
    const bool exists = cards->Tag <= ToInt(POWER_CARD_COLOR::TOTAL) && isValueOrTotal(cards->Rarity) &&
                        isValueOrTotal(cards->m_firstStat) && cards->PowerId >= -1 &&
                        cards->PowerId < std::ssize(Global::PlayerPowerList);
    return exists ? "" : "no such card";
}

}  // namespace

REQUEST_STATE ParseUtils::GetRequestState(const Row& request) {
    // A request without a state reads as CLOSED, so an incomplete row is not taken for a new one.
    return static_cast<REQUEST_STATE>(request.GetInt("RequestState", ToInt(REQUEST_STATE::CLOSED)));
}

void ParseUtils::SetRequestState(Row& request, REQUEST_STATE state) { request.Set("RequestState", state); }

std::string ParseUtils::GetNoticeShortMessage(const Row& notice) {
    return notice.GetString("ShortMessage", "ShortMessage");
}

// Callers must expect null, which stands both for a row marked as having no item and for an item
// that was refused; only the refusal is logged.
ShopItemPtr ParseUtils::GetGiftItem(const Row& request) {
    if (!request.Has("Item")) return std::make_shared<ShopItem>();
    const std::string text = request.GetString("Item");
    // The marker is tested before parsing, so that an ordinary row without an item does not end in
    // the warning below.
    if (text == EMPTY_NOTICE_REWARD) return nullptr;
    ShopItemPtr item = FileUtils::ParseDataFromJSON<ShopItem>(text);
    // FindItemFault takes a reference, so a null parse result has to be sorted out first.
    const std::string fault = item ? FindItemFault(*item) : "it is not an item";
    if (fault.empty()) return item;
    spdlog::warn("Ignoring the item of {} {}: {}", request.ClassName(), request.ObjectId(), fault);
    return nullptr;
}

// An empty string means that no fault was found. The common range, 0 to 100,000,000 inclusive, is
// tested first, which is why the helpers check Value only against their own upper limits.
std::string ParseUtils::FindItemFault(const ShopItem& item) {
    if (item.Value < 0 || item.Value > MAX_AMOUNT) return "its amount is out of range";
    switch (item.ItemType) {
        case SHOP_ITEM_TYPE::SMALL_SPARK:
        case SHOP_ITEM_TYPE::BIG_SPARK: return FindSparkFault(item, ToInt(POWER_CARD_COLOR::TOTAL));
        case SHOP_ITEM_TYPE::SUPREME_SPARK: return FindSparkFault(item, ToInt(SUPREME_SPARK_TYPE::TOTAL));
        case SHOP_ITEM_TYPE::COLOR_SPARK: return FindColorSparkFault(item);
        case SHOP_ITEM_TYPE::POWER_CARD: return FindCardFault(item);
        // The other types have no check beyond the amount; a new type whose tag or class matters
        // needs its own case here.
        default: return {};
    }
}

ObjectPtr ParseUtils::CreateNewFriendRequest(const RowPtr& receiver) {
    return CreateRequest("FriendRequest", receiver, REQUEST_STATE::NEW);
}

// Ending a friendship is a further "FriendRequest" row that differs from a new one by its state;
// no earlier request is looked up or changed.
ObjectPtr ParseUtils::CreateDeleteFriendRequest(const RowPtr& receiver) {
    return CreateRequest("FriendRequest", receiver, REQUEST_STATE::DELETED);
}

ObjectPtr ParseUtils::CreateGiftRequest(const RowPtr& receiver, const ShopItemPtr& item) {
    ObjectPtr request = CreateRequest("GiftRequest", receiver, REQUEST_STATE::NEW);
    SetItem(*request, item);
    return request;
}

ObjectPtr ParseUtils::CreateNPCUser() {
    ObjectPtr user = Object::Create(parse::USER_CLASS);
    user->Set("IsNPC", true);
    return user;
}

ObjectPtr ParseUtils::CreateNPCFriendRequest() { return CreateRequestFromNPC("FriendRequest"); }

ObjectPtr ParseUtils::CreateNPCGiftRequest(int spirits) {
    ObjectPtr request = CreateRequestFromNPC("GiftRequest");
    SetItem(*request, ShopItem::Create(SHOP_ITEM_TYPE::SPIRIT, spirits));
    return request;
}

// The receiver is named by a plain id, not by an object as in CreateGiftRequest, and progress is
// kept in "IsClaimed", since no RequestState is set.
ObjectPtr ParseUtils::CreateGMGiftRequest(const std::string& receiverId, const std::string& title,
                                          const std::string& shortMessage, const std::string& message,
                                          const ShopItemPtr& item) {
    ObjectPtr row = CreateMessage("GMGiftRequest", title, shortMessage, message, item);
    row->Set("ReceiverId", receiverId);
    row->Set("IsClaimed", false);
    return row;
}

ObjectPtr ParseUtils::CreateNoticeRequest(const std::string& title, const std::string& shortMessage,
                                          const std::string& message, const ShopItemPtr& item, DateTime availableDate,
                                          int expiryDays) {
    ObjectPtr row = CreateMessage("NoticeRequest", title, shortMessage, message, item);
    row->Set("AvailableDate", EncodeDate(availableDate));
    // The expiry counts from the available date, not from the moment of creation: a notice
    // available on 10 March with 7 days expires on 17 March at the same time of day.
    row->Set("ExpiryDate", EncodeDate(availableDate + TimeSpan::FromDays(expiryDays)));
    return row;
}

// This builds a separate row that refers to the user by id; the user's own row is not touched.
ObjectPtr ParseUtils::CreateBannedUserRequest(const std::string& userId) {
    ObjectPtr row = Object::Create("BannedUser");
    row->Set("UserId", userId);
    row->Set("UserStatus", GetUserStatusString(USER_STATUS::BANNED));
    return row;
}

// The lower-case names are the account's own columns, as ACCOUNT_COLUMNS lists them. No column of
// the player's record is filled in here.
ObjectPtr ParseUtils::CreateNewParseUser(const std::string& id, const std::string& password) {
    ObjectPtr user = Object::Create(parse::USER_CLASS);
    user->Set("username", id);
    user->Set("password", password);
    return user;
}

ObjectPtr ParseUtils::ConvertToParseObject(const Json& dictionary, const std::string& className) {
    return Object::Decode(className, dictionary);
}

}  // namespace mv
