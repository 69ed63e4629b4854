// The record as a whole, the counters held in memory, and the DNA and spark counts.
#include "account/record/PlayerRecord.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "account/TimeManager.h"
#include "account/session/SessionManager.h"
#include "backend/ParseUtils.h"
#include "backend/RecordColumns.h"
#include "data/GameData.h"
#include "data/missions/ExpeditionCollectionData.h"
#include "data/units/PlayerExperienceData.h"
#include "foundation/Enum.h"
#include "foundation/FileUtils.h"
#include "foundation/Global.h"
#include "parse/Users.h"
#include "services/analytics/AnalyticManager.h"

namespace mv {

namespace {

constexpr ColumnName PLAYER_LEVEL{"PlayerLevel"};

// A count held in memory between saves follows a newer copy of the record by what the row took in since it was
// written, which only a count whose two copies' differences add up may.
bool FollowsByDifference(std::string_view column) {
    // A column without a merge rule does not qualify.
    const std::optional<parse::ColumnRule> rule = MergeRuleOf(column);
    return rule && (rule->rule == parse::MergeRule::COUNTER || rule->rule == parse::MergeRule::REFILLED_COUNTER);
}

}  // namespace

// The blank object answers reads while nobody is logged in, so that User() can return a reference
// at all times.
PlayerRecord::PlayerRecord() : m_blankUser(parse::Object::Create(parse::USER_CLASS)) {}

PlayerRecord::~PlayerRecord() = default;

bool PlayerRecord::HasUser() const { return parse::Users::Current() != nullptr; }

std::string PlayerRecord::GetUserId() const { return User().ObjectId(); }

const parse::Object& PlayerRecord::User() const { return HasUser() ? *parse::Users::Current() : *m_blankUser; }

// Falls back just as User() does: without a user, changes land in the blank object and not in a
// player's row.
RecordRow PlayerRecord::Record() { return RecordRow::OfCurrentUser().value_or(RecordRow(*m_blankUser)); }

void PlayerRecord::ResetParseUserPlayerData(const std::string& playerName) {
    m_gold = Global::GameData->DEFAULT_GOLD;
    m_gems = Global::GameData->DEFAULT_GEMS;
    m_spirits = Global::GameData->DEFAULT_SPIRITS;
    // The level comes before the stamina, because GetMaxStamina reads it from the record.
    SetPlayerLevel(1);
    m_stamina = GetMaxStamina();
    m_vipLevel = m_boltSparks = m_guildCoins = 0;
    m_inventoryList.reset();
    // The counters now belong to this user; without this, WriteCountersToUser would refuse to
    // write them into the row.
    m_countersOwner = GetUserId();
    ParseUtils::InitDefaultUserData(Record(), ParseUtils::CURRENT_USER_VERSION, playerName);
    for (const ExpeditionData& expedition : Global::ExpeditionCollectionData->m_dataList) {
        ResetExpeditionCraft(expedition.m_expeditionId);
    }
}

std::string PlayerRecord::GetCurrentUserVersion() const {
    if (!HasUser()) spdlog::info("No User found while retrieving UserVersion!");
    return ParseUtils::GetUserVersion(User());
}

void PlayerRecord::UpdateCurrentUserVersion() {
    Record().Set("UserVersion", ParseUtils::CURRENT_USER_VERSION);
    spdlog::info("Current user version: {}", ParseUtils::CURRENT_USER_VERSION);
}

// The claims stay listed through the new days for as long as a save is recognised as a repeat, so that a copy that
// has not read the row since one, and comes back with it, finds it; the newest are kept up to the room of a day.
void PlayerRecord::StartNewDay(DateTime today) {
    // Read before SetLastLoginDate below replaces it.
    const DateTime dayBefore = GetLastLoginDate();
    // Built through a claim id so that it has the same form as the days taken from claims. Days
    // are compared as text here, which needs a form whose text order is the order of dates.
    const std::string oldestKept = ClaimDay(ClaimIdOfDay("", today - TimeSpan::FromDays(parse::KEPT_SAVE_DAYS)));
    std::vector<std::string> claims = parse::ToStringList(User().Get(DAILY_CLAIMS));
    std::map<std::string, std::string, std::less<>> claimedOn;
    for (const std::string& claim : claims) {
        // An entry with this mark dates the claim named before it. The last mark in the text
        // counts, and of several dates for one claim the latest wins.
        if (const std::size_t at = claim.rfind(CLAIMED_ON); at != std::string::npos) {
            std::string& day = claimedOn[claim.substr(0, at)];
            day = std::max(day, claim.substr(at + 1));
        }
    }
    std::erase_if(claims, [&](const std::string& claim) {
        // A day given by a mark goes before the day in the claim's own id. A claim with neither is
        // dropped; one from exactly the oldest kept day stays.
        const auto dated = claimedOn.find(claim);
        const std::string day = dated != claimedOn.end() ? dated->second : ClaimDay(claim);
        return day.empty() || day < oldestKept;
    });
    constexpr std::size_t MOST_KEPT = KEPT_DAILY_CLAIMS - DAILY_CLAIMS_ROOM_OF_A_DAY;
    // The surplus goes from the front, where the older entries are. If the limit were 100, a list
    // of 130 would lose its first 30. The room left over is for the claims of the day now
    // starting.
    if (claims.size() > MOST_KEPT) claims.erase(claims.begin(), claims.end() - MOST_KEPT);
    EditTime(MISSIONS_REACHED_DAY) = EncodeDate(dayBefore);
    SetLastLoginDate(today);
    RefreshNewDay();
    // Written after RefreshNewDay, which resets the daily claim list; the other way round, the
    // reset would come after the kept claims and could undo them.
    Record().Set(DAILY_CLAIMS, claims);
}

void PlayerRecord::RefreshNewDay() {
    // Reported before the resets below, while the old day's records still stand.
    AnalyticManager::Instance().SendSpiritReceived(SessionManager::Instance().GetTotalSpiritReceived(/*daily=*/true));
    SetDailyEventLevel(0);
    SetDailyEventSeed(-1);
    // The index counts from zero, so index 4 is stored as level 5.
    SetDailyPlayerLevel(GetPlayerLevelIndex() + 1);
    SetIsVIPRewarded(false);
    ResetDailyMissionDict(/*hardReset=*/false);
    SetNPCGiftReceived(false);
    ResetGiftSentIdList();
    ResetGiftReceivedIdList();
    ResetDailyClaimList();
    spdlog::info("Refresh daily records");
}

// The counters held in memory are those that the record's columns declare held, each in its member here.
std::span<const PlayerRecord::Counter> PlayerRecord::Counters() {
    // Pairs each column with the member that holds its value. A new held counter needs an entry
    // here and its column declared held; the checks below log it when one of the two is lacking.
    static constexpr std::pair<ColumnName, int PlayerRecord::*> MEMBERS[] = {
        {ColumnName("Gem"), &PlayerRecord::m_gems},
        {ColumnName("Gold"), &PlayerRecord::m_gold},
        {ColumnName("Spirit"), &PlayerRecord::m_spirits},
        {ColumnName("Stamina"), &PlayerRecord::m_stamina},
        {ColumnName("VIPLevel"), &PlayerRecord::m_vipLevel},
        {ColumnName("BoltSpark"), &PlayerRecord::m_boltSparks},
        {ColumnName("GuildCoin"), &PlayerRecord::m_guildCoins},
    };
    // Built once, at the first call, and shared from then on. A mismatch is logged and does not
    // stop the game.
    static const std::vector<Counter> COUNTERS = [] {
        std::vector<Counter> held;
        for (const RecordColumn& column : RecordColumns()) {
            if (!column.isHeld) continue;
            const auto* member =
                std::ranges::find(MEMBERS, column.name, [](const auto& pair) { return pair.first.name; });
            if (member == std::end(MEMBERS)) {
                spdlog::error("{} is declared held between saves, and no member of the record holds it", column.name);
                // Without a member there is no value to write or follow, so the column is left out
                // of the list.
                continue;
            }
            if (!FollowsByDifference(column.name)) {
                // Only logged: the counter is still held, and follows by difference like the
                // others.
                spdlog::error("{} is held between saves as a count, which its column's merge rule is not", column.name);
            }
            held.push_back({member->first, member->second});
        }
        for (const auto& [name, member] : MEMBERS) {
            if (std::ranges::none_of(held,
                                     [name](const Counter& counter) { return counter.column.name == name.name; })) {
                // Such a member is not in the list, so WriteCountersToUser does not save it.
                spdlog::error("{} is held in a member of the record, which its column does not declare", name.name);
            }
        }
        return held;
    }();
    return COUNTERS;
}

void PlayerRecord::WriteCountersToUser() {
    RecordRow user = Record();
    // Counters that were not read from this player's row would overwrite theirs.
    if (m_countersOwner != user.Read().ObjectId()) return;
    for (const auto& [column, value] : Counters()) {
        user.Set(column, this->*value);
        // Remembers what the row was given. FollowRebasedUser measures a newer copy of the row
        // against this value, so the two must be set together.
        m_writtenCounters[std::string(column.name)] = this->*value;
    }
    // Levels up to this one need no payment when the record is next followed.
    m_levelFollowed = GetPlayerLevelIndex();
}

void PlayerRecord::CreditLevelReached(int levelIndex) {
    // The claim is named by the level and not by the index: index 4 gives "level-5". The name must
    // stay the same for a level, since it is what keeps the level from being paid twice.
    CreditOnce(fmt::format("level-{}", levelIndex + 1), [&] {
        // A full bar is left alone, because SetStamina would also move its saved date.
        if (GetStaminaLost() > 0) SetStamina(GetMaxStamina(), /*relative=*/false);
        SetGold(Global::PlayerExpData->GetLevelUpGold(levelIndex), /*relative=*/true);
        return ShopNoticeData();
    });
}

void PlayerRecord::FollowRebasedUser() {
    RemakeCardsFromRecord();
    const parse::Object& user = User();
    // Counters read from another player's row have nothing to do with the changes in this one.
    if (m_countersOwner != user.ObjectId()) return;
    for (const auto& [column, value] : Counters()) {
        const auto written = m_writtenCounters.find(column.name);
        // Without a remembered value there is no difference to take.
        if (written == m_writtenCounters.end()) continue;
        // Adds what the row gained since it was last written or read. If 100 was written, 70 is
        // held after spending 30, and the newer row says 150, then 70 + 50 gives 120. A row
        // without the column falls back on the written value, a difference of zero.
        this->*value = Changed(this->*value, user.GetInt(column, written->second) - written->second, /*relative=*/true);
        // The row's value is the new starting point; otherwise the same gain would be added again
        // next time. In the example it becomes 150, and the 30 spent remain to be saved.
        written->second = user.GetInt(column, written->second);
    }
    // A level that the copies' experience reached only together, which none of them rose, pays here; one that a copy
    // rose was paid there, and its claim holds.
    if (m_levelFollowed) {
        // Begins one past the level last followed: from index 3 to 5, it pays for 4 and 5. The
        // counters have to be brought up to date first, since the payment is added to them.
        for (int level = *m_levelFollowed + 1; level <= GetPlayerLevelIndex(); ++level) CreditLevelReached(level);
    }
    m_levelFollowed = GetPlayerLevelIndex();
    RenumberCardsGainedElsewhereToo();
    // The loop above sets the members directly, so listeners are told here, once the counts and
    // any level payments are settled.
    GoldUpdatedCallback.Raise(m_gold);
    GemUpdatedCallback.Raise(m_gems);
    SpiritUpdatedCallback.Raise(m_spirits);
    GuildCoinUpdatedCallback.Raise(m_guildCoins);
    StaminaUpdatedCallback.Raise(m_stamina);
}

void PlayerRecord::FollowKeptChanges(int levelIndexOfTheRow) {
    // Starts from the row's level and not from the one last followed, so that levels the kept
    // changes reach beyond the row are considered for payment. With the row at index 2 and the
    // record now at 3, index 3 is credited.
    m_levelFollowed = levelIndexOfTheRow;
    FollowRebasedUser();
}

void PlayerRecord::ReadCountersFromUser(bool resetStamina) {
    const parse::Object& user = User();
    // From here on the counters may be written to this user's row and follow it.
    m_countersOwner = user.ObjectId();
    m_guildCoins = ParseUtils::GetUserGuildCoins(user);
    m_spirits = ParseUtils::GetUserSpirit(user);
    m_vipLevel = ParseUtils::GetUserVIPLevel(user);
    m_boltSparks = ParseUtils::GetUserBoltSpark(user);
    // Otherwise the bar in memory stands, though its starting point below is still taken from the
    // row.
    if (resetStamina) m_stamina = ParseUtils::GetUserStamina(user);
    // Gold and gems go through their setters, which tell the listeners; the other counters are set
    // silently.
    SetGold(ParseUtils::GetUserGold(user), /*relative=*/false);
    SetGem(ParseUtils::GetUserGem(user), /*relative=*/false);
    // Until a save writes them, the counters follow the record from what it holds now (FollowRebasedUser).
    for (const auto& [column, value] : Counters()) {
        // A column that the row lacks starts from the value held, so that the first difference is
        // not counted from zero.
        m_writtenCounters[std::string(column.name)] = user.GetInt(column, this->*value);
    }
    m_levelFollowed = GetPlayerLevelIndex();
    RemakeCardsFromRecord();
}

// Drops the listeners and the lists built during a run. The counters and their owner are not
// touched here.
void PlayerRecord::ResetRunState() {
    m_shownPromoBundleList.clear();
    m_inventoryList.reset();
    for (EventBase* event : std::initializer_list<EventBase*>{
             &GoldUpdatedCallback, &GemUpdatedCallback, &SpiritUpdatedCallback, &GuildCoinUpdatedCallback,
             &StaminaUpdatedCallback, &DNASetUpdatedCallback, &PlayerNameChangedCallback, &GainedNewCardsCallback,
             &TutorialCompletedCallback}) {
        event->Clear();
    }
}

int PlayerRecord::Changed(int current, int count, bool relative) {
    using Limits = std::numeric_limits<int>;
    // The sum is made in 64 bits and then held to the range of int: 2147483000 + 1000 gives
    // 2147483647 and does not wrap to a negative. There is no floor at zero, so a caller that
    // spends must check the balance itself. An absolute count is taken as it is.
    return relative
               ? static_cast<int>(std::clamp<std::int64_t>(std::int64_t{current} + count, Limits::min(), Limits::max()))
               : count;
}

// Like the setters after it, this changes only the member; the record gets the value in
// WriteCountersToUser. The event carries the new total, not the change.
void PlayerRecord::SetGold(int count, bool relative) {
    m_gold = Changed(m_gold, count, relative);
    GoldUpdatedCallback.Raise(m_gold);
}

void PlayerRecord::SetGem(int count, bool relative) {
    m_gems = Changed(m_gems, count, relative);
    GemUpdatedCallback.Raise(m_gems);
}

void PlayerRecord::SetSpirit(int count, bool relative) {
    m_spirits = Changed(m_spirits, count, relative);
    SpiritUpdatedCallback.Raise(m_spirits);
}

void PlayerRecord::SetGuildCoin(int count, bool relative) {
    m_guildCoins = Changed(m_guildCoins, count, relative);
    GuildCoinUpdatedCallback.Raise(m_guildCoins);
}

// Raises no event, unlike the other setters here.
void PlayerRecord::SetBoltSpark(int count, bool relative) { m_boltSparks = Changed(m_boltSparks, count, relative); }

int PlayerRecord::GetMaxStamina() const { return Global::PlayerExpData->GetMaxStamina(GetPlayerLevelIndex()); }

void PlayerRecord::SetStamina(int count, bool relative) {
    // Held to the maximum of the current level: with a maximum of 50, adding 10 to 45 gives 50. A
    // level change must therefore be in the record before the bar is filled.
    m_stamina = std::min(Changed(m_stamina, count, relative), GetMaxStamina());
    StaminaUpdatedCallback.Raise(m_stamina);
    const TimeManager& clock = TimeManager::Instance();
    // The date and the timer are stored at every change, even one that leaves the value as it was.
    SetLastSavedStamina(clock.GetCurrentDate(), clock.GetStaminaTimer());
    spdlog::info("Last stamina date saved: {}", clock.GetCurrentDate().ToIso());
}

void PlayerRecord::RefillStamina(int count) {
    const int before = m_stamina;
    SetStamina(count, /*relative=*/true);
    // Counts what really went into the bar, not what was asked: 10 points added at 45 of 50 count
    // as 5.
    Record().Set(STAMINA_REFILLED_COLUMN, User().GetInt(STAMINA_REFILLED_COLUMN) + m_stamina - before);
}

// The bar's own date moves with each point that time refills, so a fill is named by how many the record had bought
// before it: copies that fill the bar they share fill it once.
void PlayerRecord::FillStaminaForGems(int gems) {
    const int bought = parse::ToInt(Data(STAMINA_FILLS_ENTRY));
    BuyStateOnce(fmt::format("stamina-{}", bought), gems, [&] {
        // Raised within the purchase, so the next fill gets a new name only after this one was
        // carried out. With two bought before, this fill is "stamina-2" and the next "stamina-3".
        EditData(STAMINA_FILLS_ENTRY) = bought + 1;
        SetStamina(GetMaxStamina(), /*relative=*/false);
    });
}

// The record stores levels from 1, while the experience tables are asked by an index from 0. A
// missing level, zero or a negative one gives index 0.
int PlayerRecord::GetPlayerLevelIndex() const { return std::max(1, User().GetInt(PLAYER_LEVEL, 1)) - 1; }

void PlayerRecord::SetPlayerLevel(int level) { Record().Set(PLAYER_LEVEL, level); }

bool PlayerRecord::IsMaxPlayerLevel() const {
    return GetPlayerLevelIndex() + 1 == Global::PlayerExpData->GetMaxLevel();
}

std::string PlayerRecord::GetPlayerName() const { return ParseUtils::GetUserName(User()); }

bool PlayerRecord::IsPlayerNameCreated() const { return HasUser() && ParseUtils::GetIsUserNameCreated(User()); }

void PlayerRecord::SetPlayerName(const std::string& name) {
    Record().Set("PlayerName", name);
    // Raised as soon as the record has the name, before a save can be refused.
    PlayerNameChangedCallback.Raise();
}

void PlayerRecord::SetCounts(ColumnName column, Counts current, const Counts& values, bool relative) {
    for (size_t i = 0; i < current.size(); ++i) {
        // The list keeps its length: surplus values are ignored and lacking ones count as 0. For
        // 5, 3, 2 and the values 1, 1, a relative change gives 6, 4, 2 and an absolute one 1, 1,
        // 0.
        current[i] = Changed(current[i], i < values.size() ? values[i] : 0, relative);
    }
    Record().Set(column, FileUtils::CreateDefaultArrayData(current));
}

std::vector<int> PlayerRecord::GetDNA() const { return ParseUtils::GetUserDNA(User()); }

int PlayerRecord::GetDNA(ALIEN_DNA type) const {
    const Counts dna = GetDNA();
    // TOTAL means whole sets, so the scarcest kind decides: 4, 2, 7 makes two sets. A negative
    // count gives none. This needs a list that is not empty.
    return type == ALIEN_DNA::TOTAL ? std::max(0, std::ranges::min(dna)) : dna.at(ToIndex(type));
}

void PlayerRecord::SetDNA(const Counts& dna, bool relative) {
    SetCounts("DNA", GetDNA(), dna, relative);
    // Listeners get the number of whole sets, which may be unchanged though a single kind has
    // grown.
    DNASetUpdatedCallback.Raise(GetDNA(ALIEN_DNA::TOTAL));
}

void PlayerRecord::AddDNA(int count, ALIEN_DNA type) {
    Counts gained;
    for (const ALIEN_DNA kind : EnumValues<ALIEN_DNA>()) {
        // TOTAL gives the count to each kind, and so adds that many whole sets; a single kind
        // leaves the others with 0, which changes nothing in a relative write.
        gained.push_back(type == kind || type == ALIEN_DNA::TOTAL ? count : 0);
    }
    SetDNA(gained, /*relative=*/true);
}

std::vector<int> PlayerRecord::GetSmallColorSparks() const { return ParseUtils::GetUserSmallSparks(User()); }

std::vector<int> PlayerRecord::GetBigColorSparks() const { return ParseUtils::GetUserBigSparks(User()); }

std::vector<int> PlayerRecord::GetSupremeSparks() const { return ParseUtils::GetUserSupremeSparks(User()); }

// The three single lookups use at(), so a value beyond the stored list throws and is not read as
// 0.
int PlayerRecord::GetSmallColorSparks(POWER_CARD_COLOR color) const { return GetSmallColorSparks().at(ToIndex(color)); }

int PlayerRecord::GetBigColorSparks(POWER_CARD_COLOR color) const { return GetBigColorSparks().at(ToIndex(color)); }

int PlayerRecord::GetSupremeSparks(SUPREME_SPARK_TYPE type) const { return GetSupremeSparks().at(ToIndex(type)); }

void PlayerRecord::SetSmallColorSparks(const Counts& values, bool relative) {
    SetCounts("SmallSparks", GetSmallColorSparks(), values, relative);
}

void PlayerRecord::SetBigColorSparks(const Counts& values, bool relative) {
    SetCounts("BigSparks", GetBigColorSparks(), values, relative);
}

void PlayerRecord::SetSupremeSparks(const Counts& values, bool relative) {
    SetCounts("SupremeSparks", GetSupremeSparks(), values, relative);
}

void PlayerRecord::SetSmallColorSparks(int count, POWER_CARD_COLOR color, bool relative) {
    Counts sparks = GetSmallColorSparks();
    sparks.at(ToIndex(color)) = Changed(sparks.at(ToIndex(color)), count, relative);
    // The one count is already changed, so the list is written as absolute. With 5, 3 and 2 more
    // of the first, 7, 3 is stored; a relative write would add the old counts again and give 12,
    // 6.
    SetSmallColorSparks(sparks, /*relative=*/false);
}

void PlayerRecord::SetBigColorSparks(int count, POWER_CARD_COLOR color, bool relative) {
    Counts sparks = GetBigColorSparks();
    sparks.at(ToIndex(color)) = Changed(sparks.at(ToIndex(color)), count, relative);
    // Absolute for the same reason as with the small sparks.
    SetBigColorSparks(sparks, /*relative=*/false);
}

void PlayerRecord::SetSupremeSparks(int count, SUPREME_SPARK_TYPE type, bool relative) {
    Counts sparks = GetSupremeSparks();
    // The count is replaced or added to here, within the range of int, and the other types keep
    // theirs.
    sparks.at(ToIndex(type)) = Changed(sparks.at(ToIndex(type)), count, relative);
    SetSupremeSparks(sparks, /*relative=*/false);
}

}  // namespace mv
