// The record's dictionaries and lists: flags, dates, tutorials, missions and friends.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "account/TimeManager.h"
#include "account/record/PlayerRecord.h"
#include "backend/ParseUtils.h"
#include "data/GameData.h"
#include "foundation/Enum.h"

namespace mv {

namespace {

using parse::At;
using parse::Json;

// The common robot needs no introduction.
constexpr int NEVER_NEW_MONSTER_ID = 21;
// The follow-us marks, by the kind's name.
constexpr DataFamily FOLLOWED{"follow_"};

// A column that is missing or is not a list holds nothing, so callers need not check that it
// exists.
bool Holds(const Json& list, const Json& value) {
    return list.is_array() && std::ranges::find(list, value) != list.end();
}

}  // namespace

Json& PlayerRecord::EditDictionary(ColumnName column) { return Record().EditDictionary(column); }

const Json& PlayerRecord::GetDataDict() const { return ParseUtils::GetUserDataDict(User()); }

const Json& PlayerRecord::DataEntry(std::string_view key) const { return At(GetDataDict(), key); }

// Reads go through User() and writes through Record(), so methods that only ask can stay const.
// The forms that take a family build the key from the family and the rest, and then work like
// those that take a whole key.
const Json& PlayerRecord::Data(DataKey key) const { return DataEntry(key.key); }

const Json& PlayerRecord::Data(DataFamily family, std::string_view rest) const { return DataEntry(family.KeyOf(rest)); }

Json& PlayerRecord::EditData(DataKey key) { return Record().Edit(key); }

Json& PlayerRecord::EditData(DataFamily family, std::string_view rest) { return Record().Edit(family.KeyOf(rest)); }

void PlayerRecord::EraseData(DataFamily family, std::string_view rest) { Record().Erase(family.KeyOf(rest)); }

const Json& PlayerRecord::GetTimeDict() const { return User().Get("TimeDict"); }

std::optional<DateTime> PlayerRecord::TimeEntry(std::string_view key) const {
    // The log is only a note and does not end the lookup. Callers get an optional and must decide
    // what no date means, as IsGuildDeckAvailable does with DateTime::Min().
    if (!GetTimeDict().contains(key)) spdlog::info("{} time object not found!", key);
    return DecodeDate(At(GetTimeDict(), key));
}

std::optional<DateTime> PlayerRecord::GetTimeObject(TimeKey key) const { return TimeEntry(key.key); }

std::optional<DateTime> PlayerRecord::GetTimeObject(TimeFamily family, std::string_view rest) const {
    return TimeEntry(family.KeyOf(rest));
}

Json& PlayerRecord::EditTime(TimeKey key) { return Record().Edit(key); }

Json& PlayerRecord::EditTime(TimeFamily family, std::string_view rest) { return Record().Edit(family.KeyOf(rest)); }

void PlayerRecord::EraseTime(TimeKey key) { Record().Erase(key); }

void PlayerRecord::EraseTime(TimeFamily family, std::string_view rest) { Record().Erase(family.KeyOf(rest)); }

std::optional<DateTime> PlayerRecord::GetLastStaminaSavedDate() const { return GetTimeObject("last_stamina_saved"); }

float PlayerRecord::GetLastStaminaTimer() const {
    // The fallback is -1, which a caller can tell from a timer saved at 0.
    return static_cast<float>(parse::ToDouble(At(GetTimeDict(), TimeKey("last_stamina_timer").key), -1));
}

// The timer is a state at a given moment, so both entries are written together. A new timer beside
// an old date would describe a moment that never was.
void PlayerRecord::SetLastSavedStamina(DateTime date, float staminaTimer) {
    EditTime("last_stamina_timer") = staminaTimer;
    EditTime("last_stamina_saved") = EncodeDate(date);
}

int PlayerRecord::GetExp() const { return parse::ToInt(Data("exp")); }

void PlayerRecord::SetExp(int exp, bool relative) { EditData("exp") = Changed(GetExp(), exp, relative); }

bool PlayerRecord::IsTutorialCompleted(std::string_view key) const {
    // The key alone counts, not its value: an entry that holds false would also read as completed.
    return ParseUtils::GetUserTutorialDict(User()).contains(key);
}

void PlayerRecord::AddCompletedTutorial(std::string_view key) {
    // A tutorial completed before does not raise the callback again, so listeners hear of each key
    // once while its entry stays.
    if (IsTutorialCompleted(key)) return;
    EditDictionary("TutorialDict")[key] = true;
    TutorialCompletedCallback.Raise(key);
}

std::optional<DateTime> PlayerRecord::GetPlanetSupplyTime() const { return GetTimeObject("last_planet_ads_time"); }

std::optional<DateTime> PlayerRecord::GetMapSupplyTime() const { return GetTimeObject("last_map_ads_time"); }

void PlayerRecord::SetPlanetSupplyTime(DateTime date) { EditTime("last_planet_ads_time") = EncodeDate(date); }

void PlayerRecord::SetMapSupplyTime(DateTime date) { EditTime("last_map_ads_time") = EncodeDate(date); }

// Goes through both supply dates and returns whether either was changed, so that one restarted
// cool-down does not hide the other.
bool PlayerRecord::RestartCoolDownsOfASetBackClock() {
    bool restarted = false;
    for (const TimeKey key : {TimeKey("last_planet_ads_time"), TimeKey("last_map_ads_time")}) {
        const std::optional<DateTime> taken = GetTimeObject(key);
        // CountFromOnDeviceClock gives back the same date when there is nothing to correct. Any
        // difference means that the stored date no longer fits the device's clock.
        if (!taken || TimeManager::CountFromOnDeviceClock(*taken) == *taken) continue;
        spdlog::info("The device's clock was set back since {}, whose cool-down starts again", key.key);
        // The cool-down then runs in full from the device's present time, which is the clock it is
        // measured against.
        EditTime(key) = EncodeDate(TimeManager::GetLocalDate());
        restarted = true;
    }
    return restarted;
}

std::optional<DateTime> PlayerRecord::GetGuildDeckRefreshTime() const {
    return GetTimeObject("guild_deck_refresh_time");
}

void PlayerRecord::SetGuildDeckRefreshTime(DateTime date) { EditTime("guild_deck_refresh_time") = EncodeDate(date); }

// The cool-down is named by the moment it ends, which the game at the deck's start set on every copy alike.
void PlayerRecord::EndGuildDeckCoolDownForGems(int gems) {
    // The id is made from the old refresh time before the purchase runs, and the purchase then
    // overwrites that time. With the time set to now, IsGuildDeckAvailable is true at once,
    // because it accepts the exact moment.
    BuyStateOnce(StateIdAt("guild-deck", GetGuildDeckRefreshTime()), gems,
                 [this] { SetGuildDeckRefreshTime(TimeManager::Instance().GetCurrentDate()); });
}

bool PlayerRecord::IsGuildDeckAvailable() const {
    // Without a stored date the deck is available, since the least date always lies in the past.
    return TimeManager::Instance().GetCurrentDate() >= GetGuildDeckRefreshTime().value_or(DateTime::Min());
}

DateTime PlayerRecord::GetLastLoginDate() const {
    // A player without a stored login gets the least date, so any real date counts as later.
    return DecodeDate(User().Get("LastLoginDate")).value_or(DateTime::Min());
}

void PlayerRecord::SetLastLoginDate(DateTime date) { Record().Set("LastLoginDate", EncodeDate(date)); }

double PlayerRecord::GetTotalPlayTime() const { return ParseUtils::GetUserTotalPlayTime(User()); }

void PlayerRecord::SetTotalPlayTime(double minutes, bool relative) {
    Record().Set("TotalPlayTime", relative ? GetTotalPlayTime() + minutes : minutes);
}

RATE_US_STATUS PlayerRecord::GetRateUsStatus() const {
    return static_cast<RATE_US_STATUS>(parse::ToInt(Data("rate_us_status")));
}

std::string PlayerRecord::GetLastRateUsVersion() const { return parse::ToString(Data("last_rate_us_version")); }

// Writes the status and the running version together, so that GetLastRateUsVersion tells in which
// version the status was last set.
void PlayerRecord::SetRateUsStatus(RATE_US_STATUS status) {
    EditData("rate_us_status") = status;
    EditData("last_rate_us_version") = ParseUtils::CURRENT_USER_VERSION;
}

FOLLOW_US_STATUS PlayerRecord::GetFollowUsStatus(FOLLOW_US_TYPE type) const {
    // The key comes from the enumerator's name, such as "follow_facebook" for FACEBOOK. Renaming
    // an enumerator would therefore lose the marks already stored.
    return static_cast<FOLLOW_US_STATUS>(parse::ToInt(Data(FOLLOWED, LowerEnumName(type))));
}

void PlayerRecord::SetFollowUsStatus(FOLLOW_US_TYPE type, FOLLOW_US_STATUS status) {
    EditData(FOLLOWED, LowerEnumName(type)) = status;
}

bool PlayerRecord::GetIsUserFollowedAll() const {
    using enum FOLLOW_US_TYPE;
    // Only the kinds listed here are asked for. A kind added to the enum does not count until it
    // is added here too.
    return std::ranges::all_of(std::array{FACEBOOK, TWITTER, YOUTUBE, INSTAGRAM},
                               [this](auto type) { return GetFollowUsStatus(type) == FOLLOW_US_STATUS::FOLLOWED; });
}

bool PlayerRecord::IsNPCGiftReceived() const { return parse::ToBool(Data("npc_gift_received")); }

void PlayerRecord::SetNPCGiftReceived(bool received) { EditData("npc_gift_received") = received; }

// Asking changes the record: the first call for an id enters it and returns true, and the next
// returns false. Call it once for each meeting and keep the answer.
bool PlayerRecord::GetIsNewMonster(int monsterId) {
    std::vector<int> known = parse::ToIntList(Data("new_monster_info"));
    // The common robot is answered before anything is entered, so its id never gets into the list
    // by this way.
    if (monsterId == NEVER_NEW_MONSTER_ID || std::ranges::count(known, monsterId) > 0) return false;
    known.push_back(monsterId);
    EditData("new_monster_info") = known;
    return true;
}

ACHIEVEMENT_STATUS PlayerRecord::GetQuestStatus(const std::string& id) const {
    return static_cast<ACHIEVEMENT_STATUS>(parse::ToInt(At(GetDoneQuestDict(), id)));
}

// A mission still to claim from an earlier day that another copy claimed on that day runs again, as claiming it here
// would have moved it on.
ACHIEVEMENT_STATUS PlayerRecord::GetDailyMissionStatus(const std::string& id) const {
    const auto status = static_cast<ACHIEVEMENT_STATUS>(parse::ToInt(At(GetDoneDailyDict(), id)));
    const bool isClaimedElsewhere = Holds(User().Get(DAILY_CLAIMS), CarriedDailyClaimId(id));
    // Only the answer changes here and the stored status stays. The claim alone is not enough: a
    // mission with any other status is returned as it is stored.
    return status == ACHIEVEMENT_STATUS::READY_TO_REFRESH && isClaimedElsewhere ? ACHIEVEMENT_STATUS::NONE : status;
}

int PlayerRecord::GetQuestLevel(const std::string& id) const {
    return parse::ToInt(At(User().Get("QuestLevelDict"), id));
}

void PlayerRecord::SetQuestStatus(const std::string& id, ACHIEVEMENT_STATUS status) {
    EditDictionary("DoneQuestDict")[id] = status;
}

void PlayerRecord::SetDailyMissionStatus(const std::string& id, ACHIEVEMENT_STATUS status) {
    EditDictionary("DoneDailyDict")[id] = status;
}

void PlayerRecord::SetQuestLevel(const std::string& id, int level) { EditDictionary("QuestLevelDict")[id] = level; }

const Json& PlayerRecord::GetDoneQuestDict() const { return User().Get("DoneQuestDict"); }

const Json& PlayerRecord::GetDoneDailyDict() const { return User().Get("DoneDailyDict"); }

const Json& PlayerRecord::GetDailySessionDict() const { return User().Get("DailySessionDict"); }

const Json& PlayerRecord::GetTotalSessionDict() const { return ParseUtils::GetUserTotalSessionDict(User()); }

Json& PlayerRecord::EditTotalStatistic(const StatisticEntryKey& key) {
    return Record().Edit(RecordRow::Statistics::TOTAL, key);
}

Json& PlayerRecord::EditDailyStatistic(const StatisticEntryKey& key) {
    return Record().Edit(RecordRow::Statistics::TODAY, key);
}

void PlayerRecord::ClearDailySessionDataDict() { Record().Empty("DailySessionDict"); }

// Moves the missions on to a new day. A claimed one starts over as NONE, and a completed but
// unclaimed one becomes READY_TO_REFRESH, so its reward can still be claimed. Other statuses stay,
// so a mission left unclaimed for several days remains READY_TO_REFRESH. A hard reset sets every
// mission to NONE, unclaimed rewards included.
void PlayerRecord::ResetDailyMissionDict(bool hardReset) {
    using enum ACHIEVEMENT_STATUS;
    // The loop variable must be a reference, since assigning to it is what changes the dictionary.
    for (Json& stored : EditDictionary("DoneDailyDict")) {
        const auto status = static_cast<ACHIEVEMENT_STATUS>(parse::ToInt(stored));
        if (hardReset || status == CLAIMED) {
            stored = NONE;
        } else if (status == COMPLETED) {
            stored = READY_TO_REFRESH;
        }
    }
    // The day's counts go together with the statuses. Left in place, yesterday's progress would
    // count towards the missions that have just started over.
    ClearDailySessionDataDict();
}

std::vector<std::string> PlayerRecord::GetFriendIdList() const { return ParseUtils::GetUserFriendIdList(User()); }

bool PlayerRecord::IsFriendWithUser(const std::string& userId) const { return Holds(User().Get("FriendIds"), userId); }

void PlayerRecord::AddFriend(const parse::Object& user) {
    // Checked first so that an id is not added a second time.
    if (IsFriendWithUser(user.ObjectId())) return spdlog::info("Already in friendlist!");
    Record().AddToList("FriendIds", user.ObjectId());
}

void PlayerRecord::RemoveFriend(const parse::Object& user) {
    std::vector<std::string> ids = GetFriendIdList();
    // Writes the list only if an id was really removed, so that a call for someone who is no
    // friend leaves the record unchanged. std::erase takes out every copy of the id.
    if (std::erase(ids, user.ObjectId()) > 0) Record().Set("FriendIds", ids);
}

std::vector<std::string> PlayerRecord::GetGiftSentIdList() const {
    return parse::ToStringList(User().Get("GiftSentIds"));
}

std::vector<std::string> PlayerRecord::GetGiftReceivedIdList() const {
    return parse::ToStringList(User().Get(GIFTS_RECEIVED));
}

bool PlayerRecord::IsGiftSentToUser(const parse::Object& user) const {
    return Holds(User().Get("GiftSentIds"), user.ObjectId());
}

bool PlayerRecord::IsGiftReceivedFromUser(const parse::Object& user) const {
    return Holds(User().Get(GIFTS_RECEIVED), user.ObjectId());
}

// The callback is handed on to Credit and is not called here, so a caller should not count the
// gift itself as soon as this returns.
void PlayerRecord::AddGiftSentUser(const parse::Object& user, const std::function<void()>& counted) {
    Record().Credit("GiftSentIds", user.ObjectId(), counted);
}

// Sets an empty list instead of removing the column, so that later reads still find an array.
void PlayerRecord::ResetGiftSentIdList() { Record().Set("GiftSentIds", Json::array()); }

void PlayerRecord::ResetGiftReceivedIdList() { Record().Set(GIFTS_RECEIVED, Json::array()); }

void PlayerRecord::ResetDailyClaimList() { Record().Set(DAILY_CLAIMS, Json::array()); }

std::vector<std::string> PlayerRecord::GetNoticeList() const { return parse::ToStringList(User().Get(CLAIMS)); }

bool PlayerRecord::IsInNoticeList(const parse::Object& notice) const { return HoldsClaim(notice.ObjectId()); }

// Looks in the same column that GetNoticeList returns, so notices and other claims share one list
// and their ids must not clash.
bool PlayerRecord::HoldsClaim(const std::string& claimId) const { return Holds(User().Get(CLAIMS), claimId); }

bool PlayerRecord::IsCreditedElsewhere(const std::string& claimId) const { return User().IsCreditedElsewhere(claimId); }

bool PlayerRecord::IsCreditRefused(const std::string& claimId) const { return User().IsCreditRefused(claimId); }

// True whenever the credit was neither given elsewhere nor refused, which also holds for an id
// that was never claimed. Whether the claim was made at all is for HoldsClaim to answer.
bool PlayerRecord::IsCreditKept(const std::string& claimId) const {
    return !IsCreditedElsewhere(claimId) && !IsCreditRefused(claimId);
}

}  // namespace mv
