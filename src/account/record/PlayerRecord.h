// The logged-in player's progress, reached through ParseManager::Instance(). Everything here works in memory; the
// caller runs `SaveUser` once its change is complete. A `relative` setter adds to the present value.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backend/RecordColumns.h"
#include "backend/RecordEntries.h"
#include "backend/RecordRow.h"
#include "backend/RecordTypes.h"
#include "data/enums/CardEnums.h"
#include "data/enums/ItemEnums.h"
#include "data/enums/MissionEnums.h"
#include "data/enums/UnitEnums.h"
#include "data/enums/WorldEnums.h"
#include "data/items/ShopNoticeData.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "parse/Object.h"

namespace mv {

class PowerCardData;
class ShopItem;
struct AlienData;
struct ExpeditionData;
struct ShopBundleData;

using PowerCardPtr = std::shared_ptr<PowerCardData>;
using PowerCardList = std::vector<PowerCardPtr>;
// The three slots of a power page; an empty slot is null.
using PowerPage = std::array<PowerCardPtr, 3>;

// What a claim credited, and the id by which the record lists it.
struct ClaimCredit {
    std::string claimId;
    ShopNoticeData notice;
};

// An alien on an expedition, with the level it had when it was assigned.
struct ExpeditionAlien {
    std::string id;
    int level = 0;
};

class PlayerRecord {
    using Json = parse::Json;
    using Counts = std::vector<int>;

public:
    // The page whose slots may hold cards lent by guild members.
    static constexpr int GUILD_DECK_PAGE = 0;

    // Each carries the new value; for DNA, the number of complete sets.
    Event<int> GoldUpdatedCallback;
    Event<int> GemUpdatedCallback;
    Event<int> SpiritUpdatedCallback;
    Event<int> GuildCoinUpdatedCallback;
    Event<int> StaminaUpdatedCallback;
    Event<int> DNASetUpdatedCallback;
    Event<> PlayerNameChangedCallback;
    Event<> GainedNewCardsCallback;
    // Once per key, when it is first added.
    Event<std::string_view> TutorialCompletedCallback;

    bool HasUser() const;
    // Empty when nobody is logged in.
    std::string GetUserId() const;
    // The backend row, to read. While nobody is logged in, a blank one that is never saved.
    const parse::Object& User() const;
    // The same row, to write: by the columns and entries that declare their merge rules, and no others.
    RecordRow Record();

    // A new player's values, without events. An empty name keeps the stored one.
    void ResetParseUserPlayerData(const std::string& playerName);
    // Brings the record of an older client up to date; true when it has to be saved.
    bool VerifySaveVersion();
    std::string GetCurrentUserVersion() const;
    void UpdateCurrentUserVersion();
    void RefreshNewDay();
    // The login on a later day than the last: the day's entries start again, and the daily missions reached on the day
    // before that are still to claim keep that day (CarriedDailyClaimId).
    void StartNewDay(DateTime today);

    // Currencies. Nothing stops them from going below zero: callers check the balance.
    int GetGold() const { return m_gold; }
    int GetGem() const { return m_gems; }
    int GetSpirit() const { return m_spirits; }
    int GetGuildCoin() const { return m_guildCoins; }
    int GetBoltSpark() const { return m_boltSparks; }
    void SetGold(int count, bool relative);
    void SetGem(int count, bool relative);
    void SetSpirit(int count, bool relative);
    void SetGuildCoin(int count, bool relative);
    void SetBoltSpark(int count, bool relative);

    // Stamina
    int GetStamina() const { return m_stamina; }
    int GetMaxStamina() const;
    int GetStaminaLost() const { return GetMaxStamina() - m_stamina; }
    // Capped at the maximum. Stamps the time, from which regeneration is counted.
    void SetStamina(int count, bool relative);
    // What time refilled, which the record also counts apart (see RecordColumns.cpp).
    void RefillStamina(int count);
    std::optional<DateTime> GetLastStaminaSavedDate() const;
    float GetLastStaminaTimer() const;
    void SetLastSavedStamina(DateTime date, float staminaTimer);
    // A full bar, bought for gems once for the record as the copies that fill it hold it (BuyStateOnce).
    void FillStaminaForGems(int gems);

    // Level and name
    // The level goes with the experience into it, in the row, so that two copies' merge them as one.
    int GetPlayerLevelIndex() const;
    void SetPlayerLevel(int level);
    void IncreasePlayerLevel() { SetPlayerLevel(GetPlayerLevelIndex() + 2); }
    // The gold and the full bar of stamina of the level of that index, once it is reached: the level's, paid once over
    // every copy of the record, as a claim is.
    void CreditLevelReached(int levelIndex);
    bool IsMaxPlayerLevel() const;
    int GetExp() const;
    void SetExp(int exp, bool relative);
    std::string GetPlayerName() const;
    bool IsPlayerNameCreated() const;
    void SetPlayerName(const std::string& name);

    // DNA and sparks, indexed by their enumerations. For DNA, TOTAL stands for complete sets.
    Counts GetDNA() const;
    int GetDNA(ALIEN_DNA type) const;
    void SetDNA(const Counts& dna, bool relative);
    void AddDNA(int count, ALIEN_DNA type);
    Counts GetSmallColorSparks() const;
    Counts GetBigColorSparks() const;
    Counts GetSupremeSparks() const;
    int GetSmallColorSparks(POWER_CARD_COLOR color) const;
    int GetBigColorSparks(POWER_CARD_COLOR color) const;
    int GetSupremeSparks(SUPREME_SPARK_TYPE type) const;
    void SetSmallColorSparks(const Counts& values, bool relative);
    void SetBigColorSparks(const Counts& values, bool relative);
    void SetSupremeSparks(const Counts& values, bool relative);
    void SetSmallColorSparks(int count, POWER_CARD_COLOR color, bool relative);
    void SetBigColorSparks(int count, POWER_CARD_COLOR color, bool relative);
    void SetSupremeSparks(int count, SUPREME_SPARK_TYPE type, bool relative);

    // Credits rewards and sums them up. An item that cannot be credited is skipped with a warning.
    ShopNoticeData ReceiveItems(const std::vector<std::shared_ptr<ShopItem>>& items);
    ShopNoticeData ReceiveItem(const std::shared_ptr<ShopItem>& item);
    // Credits the rewards of a claim (a notice, a staff gift, an event box) in the save that lists the claim in the
    // record, once over every copy of the record: where another copy credited it first, the save that finds its
    // credit takes this one back (IsCreditedElsewhere), and keeps what changed beside it.
    ShopNoticeData CreditClaim(const std::string& claimId, const std::vector<std::shared_ptr<ShopItem>>& items);
    // The same for a friend's gift, which today's list of gifts received lists by its sender.
    ClaimCredit CreditGiftFrom(const parse::Object& sender, const std::vector<std::shared_ptr<ShopItem>>& items);
    // The same for a daily mission, which today's list of daily claims lists as `claimId`.
    ShopNoticeData CreditDailyClaim(const std::string& claimId, const std::vector<std::shared_ptr<ShopItem>>& items);
    // The id by which today's list of daily claims lists `what` the game gives or sells once a day.
    std::string DailyClaimId(std::string_view what) const;
    // The same for a daily mission reached on the last day played before this one and claimed today: by the day it was
    // reached, as a copy still on that day claims it.
    std::string CarriedDailyClaimId(std::string_view mission) const;
    // What the game gives or sells once in all, or once a day, made by `credit`, which sums up what it gave: made once
    // over every copy of the record, as a claim is. Where another copy made it first, the save that finds that takes
    // back what `credit` changed here.
    ShopNoticeData CreditOnce(const std::string& claimId, const std::function<ShopNoticeData()>& credit);
    ShopNoticeData CreditOnceToday(const std::string& claimId, const std::function<ShopNoticeData()>& credit);
    // What gems buy that is a state of the record, not an item: a cool-down ended, a world opened, a bar filled. Two
    // copies that buy one state bought it once, so every such spend goes through here and names the state by
    // `stateId`, as every copy holding it sees it (the date of the cool-down that ends, of the win that closed the
    // world): `set` makes the state and the gems are paid once over every copy, as a claim is credited. Where another
    // copy bought it first, the save that finds that takes back the gems and what `set` changed here. An item bought
    // (a card, coins, a page) is no state: two copies that buy one bought two.
    void BuyStateOnce(const std::string& stateId, int gems, const std::function<void()>& set);

    // The dictionaries of loose values and of time stamps. The next save sends one that was asked for editing. Their
    // entries are named by keys that RecordEntries.h declares, each with its merge rule.
    const Json& GetDataDict() const;
    const Json& GetTimeDict() const;
    const Json& Data(DataKey key) const;
    const Json& Data(DataFamily family, std::string_view rest) const;
    Json& EditData(DataKey key);
    Json& EditData(DataFamily family, std::string_view rest);
    void EraseData(DataFamily family, std::string_view rest);
    std::optional<DateTime> GetTimeObject(TimeKey key) const;
    std::optional<DateTime> GetTimeObject(TimeFamily family, std::string_view rest) const;
    Json& EditTime(TimeKey key);
    Json& EditTime(TimeFamily family, std::string_view rest);
    void EraseTime(TimeKey key);
    void EraseTime(TimeFamily family, std::string_view rest);

    // Tutorials, flags and dates
    bool IsTutorialCompleted(std::string_view key) const;
    void AddCompletedTutorial(std::string_view key);
    std::optional<DateTime> GetPlanetSupplyTime() const;
    std::optional<DateTime> GetMapSupplyTime() const;
    void SetPlanetSupplyTime(DateTime date);
    void SetMapSupplyTime(DateTime date);
    // The supply ships time their cool-downs by the device's clock. A ship taken at a moment later than now was taken
    // before that clock was set back: its cool-down starts again now. True when one did.
    bool RestartCoolDownsOfASetBackClock();
    std::optional<DateTime> GetGuildDeckRefreshTime() const;
    void SetGuildDeckRefreshTime(DateTime date);
    bool IsGuildDeckAvailable() const;
    // Ends the guild deck's cool-down for gems, once for each cool-down (BuyStateOnce).
    void EndGuildDeckCoolDownForGems(int gems);
    DateTime GetLastLoginDate() const;
    void SetLastLoginDate(DateTime date);
    double GetTotalPlayTime() const;
    void SetTotalPlayTime(double minutes, bool relative);
    RATE_US_STATUS GetRateUsStatus() const;
    std::string GetLastRateUsVersion() const;
    void SetRateUsStatus(RATE_US_STATUS status);
    FOLLOW_US_STATUS GetFollowUsStatus(FOLLOW_US_TYPE type) const;
    void SetFollowUsStatus(FOLLOW_US_TYPE type, FOLLOW_US_STATUS status);
    bool GetIsUserFollowedAll() const;
    bool IsNPCGiftReceived() const;
    void SetNPCGiftReceived(bool received);
    // True exactly once for each monster: asking records the encounter.
    bool GetIsNewMonster(int monsterId);

    // Levels. Reading a stored list pads it to the zone's length.
    std::vector<LEVEL_STATUS> GetLevelProgresses(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE type);
    void SetLevelProgress(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE type, const std::vector<LEVEL_STATUS>& progress);
    void SetLevelProgress(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE type, int levelIndex, LEVEL_STATUS status);
    LEVEL_STATUS GetLevelStatus(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE type, int levelIndex);
    bool IsLevelCompleted(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE type, int levelIndex);
    bool IsZoneUnlocked(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE type);
    bool IsZoneCompleted(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE type);
    // The number of levels before the open one; all of them when none is open.
    int GetTotalLevelCompleted(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE type);
    void UnlockSecondWorldLevelProgresses();
    bool GetIsPlanetGateUnlocked() const;
    void SetIsPlanetGateUnlocked(bool unlocked);
    int GetTotalSpeedRewardsCount() const { return m_totalSpeedRewards; }
    // -1 counts them anew.
    void UpdateTotalSpeedRewardsCount(int value = -1);
    // Lists the report of a won level, what it counts for the event and the guild, for the next save, which counts it
    // there in the same write: so a win counts everywhere once, whatever becomes of the game or of the answer. The
    // record keeps the newest few.
    void AddWinReport(Json report);
    // The ids of the reports of won event levels that the record lists and the server has not confirmed.
    std::vector<std::string> UnsavedEventWins() const;

    // The daily and colour planets
    int GetDailyEventLevel() const;
    int GetDailyEventSeed() const;
    int GetDailyPlayerLevel() const;
    void SetDailyEventLevel(int level);
    void SetDailyEventSeed(int seed);
    void SetDailyPlayerLevel(int level);
    bool IsColorPlanetUnlocked();
    bool IsColorPlanetCompleted() const;
    void SetIsColorPlanetCompleted(bool completed, DateTime time);
    void ResetColorPlanetCompletion();
    // Opens the colour planet for gems, once for each win that closed it (BuyStateOnce).
    void OpenColorPlanetForGems(int gems);
    // The id of that opening.
    std::string ColorPlanetOpeningId() const;
    std::optional<DateTime> GetLastCompletedColorPlanetDate() const;

    // Cards. A card is found in the record by its stored line, so every change goes through UpdateCardFromInventory.
    PowerCardList& InitInventoryCardList();
    PowerCardList& GetInventoryCardList() { return InitInventoryCardList(); }
    int GetTotalCards();
    // Null, with a warning, when the player has no such card.
    PowerCardPtr GetInventoryCardData(int collectedIndex);
    // Whether `card` is one of the record's cards. A save that takes in another copy's change of a card makes the
    // record's card of its index anew, so a card held from before is no longer the record's.
    bool HoldsCard(const PowerCardPtr& card);
    void AddCardsToInventory(const PowerCardList& newCards);
    void RemoveCardFromInventory(PowerCardPtr card);
    void UpdateCardFromInventory(const PowerCardPtr& card);
    // Keeps a copy of the stored inventory on the device. The card inventory scene makes it when the player leaves.
    void _SaveInventoryCardList();
    int GetCollectedCardIndex() const;
    void SetCollectedCardIndex(int index);
    // Powers ever obtained below legendary rarity, and as a legendary card.
    std::vector<int> GetCardFoundList() const;
    std::vector<int> GetCardLegendFoundList() const;
    bool GetCardFound(int powerIndex) const;
    bool GetCardLegendFound(int powerIndex) const;
    void AddCardFoundStatus(int powerIndex);
    void AddCardLegendFoundStatus(int powerIndex);
    int GetInventoryCap() const;
    void SetInventoryCap(int count, bool relative);
    bool IsInventoryCapMax() const;
    int GetBuyCardPacksCount(const std::string& packId) const;
    int GetBuyCardPacksCount() const;
    void SetBuyCardPacksCount(const std::string& packId, int count, bool relative);
    // The guild chest's points that the player's packs ever earned. The save that raises them credits the rise to the
    // chest of the player's guild, so a pack's points go in the save of the pack.
    void AddGuildChestPoints(int points);

    // Power pages; without an index, the page in use.
    int GetPowerPageCount() const;
    void IncreasePowerPageCount();
    int GetEquippedIndex() const;
    void SetEquippedIndex(int index);
    PowerPage GetEquippedPowers(int equipIndex);
    PowerPage GetEquippedPowers() { return GetEquippedPowers(GetEquippedIndex()); }
    void SetEquippedPowers(const PowerPage& cards, int equipIndex);
    void SetEquippedPowers(const PowerPage& cards) { SetEquippedPowers(cards, GetEquippedIndex()); }
    // A page of the player's own cards alone, as page 0 was too before it became the guild deck.
    PowerPage GetOwnPowers(int equipIndex);
    void SetOwnPowers(const PowerPage& cards, int equipIndex);

    // Aliens
    std::string GetEquippedAlienName() const;
    void SetEquippedAlienName(const std::string& alienId);
    // With `update`, UserPlayer takes the alien and computes its stats.
    void SetEquippedAlien(const AlienData& alien, bool update);
    // The equipped alien; the first of the roster when the stored id is unknown.
    AlienData GetAlienData() const;
    AlienLevelInfo GetAlienLevelInfo(const std::string& alienId) const;
    void SetAlienLevelInfo(const std::string& alienId, int level, int star);
    void IncreaseAlienLevelInfo(const std::string& alienId, int level, int star);

    // Expeditions. One that the record lacks is set up when it is first read.
    EXPEDITION_STATE GetExpeditionState(const std::string& id);
    DateTime GetExpeditionEndDate(const std::string& id);
    bool GetIsExpeditionCompleted(const std::string& id);
    // Ordered by id.
    std::vector<ExpeditionAlien> GetExpeditionAlienDict(const std::string& id);
    std::vector<std::string> GetExpeditionBonusAliens(const std::string& id);
    void SetExpeditionAliens(const std::string& id, const std::vector<ExpeditionAlien>& aliens);
    void StartExpedition(const ExpeditionData& expedition);
    void ResetExpeditionCraft(const std::string& id);
    // Credits the loot of the run of the expedition that ended, made by `loot`, and readies the expedition for its
    // next run: once over every copy of the record, as a claim is, by the date that the run ended.
    ShopNoticeData ClaimExpeditionLoot(const std::string& id, const std::function<ShopNoticeData()>& loot);

    // Missions and quests. Their statistics are SessionManager's.
    ACHIEVEMENT_STATUS GetQuestStatus(const std::string& id) const;
    ACHIEVEMENT_STATUS GetDailyMissionStatus(const std::string& id) const;
    int GetQuestLevel(const std::string& id) const;
    void SetQuestStatus(const std::string& id, ACHIEVEMENT_STATUS status);
    void SetDailyMissionStatus(const std::string& id, ACHIEVEMENT_STATUS status);
    void SetQuestLevel(const std::string& id, int level);
    const Json& GetDoneQuestDict() const;
    const Json& GetDoneDailyDict() const;
    const Json& GetDailySessionDict() const;
    const Json& GetTotalSessionDict() const;
    // A statistic of the whole game and of today, by its declared key.
    Json& EditTotalStatistic(const StatisticEntryKey& key);
    Json& EditDailyStatistic(const StatisticEntryKey& key);
    void ClearDailySessionDataDict();
    // Without `hardReset`, a mission that was reached but not claimed can still be claimed.
    void ResetDailyMissionDict(bool hardReset);

    // Bundles and VIP
    int GetIAPPurchaseCount(const std::string& bundleId) const;
    // The one-time bundle that gives the alien the two wings of its power suit.
    bool HasPowerSuit() const { return GetIAPPurchaseCount("power_suit") > 0; }
    void AddIAPPurchaseCount(const std::string& bundleId);
    void RemoveIAPPurchased(const std::string& bundleId);
    void SetIAPExpiryRefreshDates(const ShopBundleData& bundle, DateTime currentDate);
    std::optional<DateTime> GetIAPExpiryDate(const std::string& bundleId) const;
    std::optional<DateTime> GetIAPRefreshDate(const std::string& bundleId) const;
    // Opens a new offer window for every promotion whose refresh date has passed. True when it opened one.
    bool RefreshIAPExpiryDate();
    void SetEventBundlePurchaseDate(const std::string& bundleId, DateTime date);
    // True when the purchase lay more than a day before `newDate` and has been forgotten.
    bool ResetEventBundlePurchaseDate(const std::string& bundleId, DateTime newDate);
    bool IsBundlePromotionShown(const std::string& promoId) const;
    void AddShownPromotionBundle(const std::string& promoId);
    bool GetIsAdsRemoved() const;
    void SetIsAdsRemoved(bool removed);
    int GetVIPLevel() const { return m_vipLevel; }
    void SetIsVIP(bool isVip, int days);
    std::optional<DateTime> GetVIPExpiryDate() const;
    bool GetIsVIPRewarded() const;
    void SetIsVIPRewarded(bool rewarded);

    // Friends, today's gifts and the notices already taken, all by object id
    std::vector<std::string> GetFriendIdList() const;
    bool IsFriendWithUser(const std::string& userId) const;
    void AddFriend(const parse::Object& user);
    void RemoveFriend(const parse::Object& user);
    std::vector<std::string> GetGiftSentIdList() const;
    std::vector<std::string> GetGiftReceivedIdList() const;
    bool IsGiftSentToUser(const parse::Object& user) const;
    bool IsGiftReceivedFromUser(const parse::Object& user) const;
    // Spirit goes to a friend once a day over every copy of the record, as a claim is credited: where another copy gave
    // it first, the save that finds so takes back what `counted` counted here beside it.
    void AddGiftSentUser(const parse::Object& user, const std::function<void()>& counted);
    void ResetGiftSentIdList();
    void ResetGiftReceivedIdList();
    void ResetDailyClaimList();
    std::vector<std::string> GetNoticeList() const;
    bool IsInNoticeList(const parse::Object& notice) const;
    // The ids of what the record has received (notices, staff gifts, event boxes), each added in the save that credits
    // it (CreditClaim), so that whatever becomes of the answers it is received once.
    bool HoldsClaim(const std::string& claimId) const;
    bool IsCreditedElsewhere(const std::string& claimId) const;
    // Whether the server refused to take the claim, whose credit its save then took back (parse::Object).
    bool IsCreditRefused(const std::string& claimId) const;
    // Whether the save that listed the claim kept its credit: no other copy made it first, nor did the server refuse
    // it.
    bool IsCreditKept(const std::string& claimId) const;

protected:
    PlayerRecord();
    ~PlayerRecord();

    // Between saves the counters below are the truth, not their columns. They are written only to the row that they
    // were read from.
    void WriteCountersToUser();
    void ReadCountersFromUser(bool resetStamina);
    // Adds to the counters what the row took in since they were written to it, from a newer copy of the record, and
    // forgets what was read from the row's lists. Each counter is one that merges by its copies' differences.
    void FollowRebasedUser();
    // The same, once changes kept on the device were laid over the row as fetched (parse::Users::TakeKeptChanges),
    // whose player level index was `levelIndexOfTheRow`: a level that the two reached only together pays here.
    void FollowKeptChanges(int levelIndexOfTheRow);
    // Forgets what belongs to one run of the game, the events' handlers included.
    void ResetRunState();

private:
    friend class SaveMigration;

    // The list of the claims that the record has received.
    static constexpr ColumnName CLAIMS{"Notices"};
    static constexpr ColumnName GIFTS_RECEIVED{"GiftReceivedIds"};
    static constexpr ColumnName DAILY_CLAIMS{"DailyClaimIds"};
    // The day that the daily missions still to claim from an earlier day were reached on.
    static constexpr TimeKey MISSIONS_REACHED_DAY{"daily_missions_reached"};
    // The id by which the day's list of claims lists `what` on `day`.
    static std::string ClaimIdOfDay(std::string_view what, DateTime day);
    // The day in an id of ClaimIdOfDay, or in the entry that lists the day a claim without one was made, "" in others.
    static std::string ClaimDay(std::string_view claim);
    // Between a claim without a day and the day it was made, in the entry listed beside it.
    static constexpr char CLAIMED_ON = '@';
    // The id of `what` the record held at `date`, to the millisecond.
    static std::string StateIdAt(std::string_view what, std::optional<DateTime> date);

    ShopNoticeData CreditListed(ColumnName list, const std::string& entry,
                                const std::function<ShopNoticeData()>& credit);

    struct Counter {
        ColumnName column;
        int PlayerRecord::*value;
    };
    static std::span<const Counter> Counters();

    // The sum stops at the ends of the number range.
    static int Changed(int current, int count, bool relative);
    void SetCounts(ColumnName column, Counts current, const Counts& values, bool relative);
    const Json& DataEntry(std::string_view key) const;
    std::optional<DateTime> TimeEntry(std::string_view key) const;
    Json& EditDictionary(ColumnName column);
    const Json& GetExpeditionCraftDict(const std::string& id);
    Json& EditExpeditionCraftDict(const std::string& id);
    // Numbers the cards anew from 0, and answers the next free number.
    int RenumberCards();
    // The cards of a record that a save or a fetch laid over a newer row.
    void RemakeCardsFromRecord();
    // Two copies of the record that each gained a card gave both the next index. The merged inventory lists the other
    // copy's cards before this one's, so this copy's that share an index move to indices of their own.
    void RenumberCardsGainedElsewhereToo();
    void MarkFirstFind(PowerCardData& card);
    std::optional<std::size_t> FindCardParseIndex(const PowerCardData& card) const;
    void StoreCardLine(PowerCardData& card) const;
    PowerPage ReadPage(int equipIndex, bool isGuildDeck);
    void WritePage(const PowerPage& cards, int equipIndex, bool isGuildDeck);
    PowerCardPtr FindSlotCard(std::string_view slot, bool isGuildDeck);

    int m_gold = 0;
    int m_gems = 0;
    int m_spirits = 0;
    int m_stamina = 0;
    int m_boltSparks = 0;
    int m_vipLevel = 0;
    int m_guildCoins = 0;
    int m_totalSpeedRewards = 0;
    // The player whose row the counters were read from, or given to as a new player's.
    std::string m_countersOwner;
    // What WriteCountersToUser last wrote, by column.
    std::map<std::string, int, std::less<>> m_writtenCounters;
    // The player's level as the record held it when the counters were last read, written or followed.
    std::optional<int> m_levelFollowed;
    std::optional<PowerCardList> m_inventoryList;
    std::vector<std::string> m_shownPromoBundleList;
    parse::ObjectPtr m_blankUser;
};

}  // namespace mv
