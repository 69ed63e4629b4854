// Brings the record of an older client up to the present layout, one version's step after the other.
#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "account/TimeManager.h"
#include "account/login/LoginKeys.h"
#include "account/session/SessionManager.h"
#include "backend/ParseManager.h"
#include "backend/ParseUtils.h"
#include "data/cards/PowerCardData.h"
#include "data/items/ShopCollectionData.h"
#include "data/levels/ZoneLevels.h"
#include "data/missions/ExpeditionCollectionData.h"
#include "engine/platform/KeyValueStore.h"
#include "foundation/Enum.h"
#include "foundation/GameUtils.h"
#include "foundation/Global.h"

namespace mv {

using parse::At;
using parse::Json;

class SaveMigration {
public:
    explicit SaveMigration(PlayerRecord& player) : m_player(player), m_user(player.Record()) {}

    // A record at 1.3.0 skips the steps up to and including 1.3.0 and runs those of 1.4.0, 1.5.0,
    // 1.6.0 and 2.0.0. A new step goes at the end with a higher version.
    void Run() {
        static constexpr std::pair<const char*, void (SaveMigration::*)()> STEPS[] = {
            {"1.0.6", &SaveMigration::DropPackCounter}, {"1.0.8", &SaveMigration::TakeImbuesOutOfBaseStats},
            {"1.1.0", &SaveMigration::AddColorPlanet},  {"1.2.0", &SaveMigration::AddFirstPlanet},
            {"1.3.0", &SaveMigration::OfferPowerSuit},  {"1.4.0", &SaveMigration::AddGuildsAndBundleWindows},
            {"1.5.0", &SaveMigration::AddGuildCoins},   {"1.6.0", &SaveMigration::AddExpeditions},
            {"2.0.0", &SaveMigration::LockSecondWorld}};
        // The version is read anew each time: a record that one step reset is up to date.
        for (const auto& [version, step] : STEPS) {
            if (!ParseManager::IsNewerVersionOrEqualsTo(m_player.GetCurrentUserVersion(), version)) (this->*step)();
        }
    }

private:
    using enum ZONE_TYPE;
    static constexpr auto NORMAL = ZONE_DIFFICULTY_TYPE::NORMAL;

    void DropPackCounter() { m_user.EraseOlderEntry("DataDict", "buy_card_packs"); }

    // Base stats used to include the bonus of the supreme sparks; this subtracts it again. A
    // second run would subtract it twice.
    void TakeImbuesOutOfBaseStats() {
        // Indexed by the order of SUPREME_SPARK_TYPE, so the numbers must move along if that order
        // changes.
        static constexpr std::array<int, ENUM_COUNT<SUPREME_SPARK_TYPE>> BONUS_PER_SPARK{5, 3, 5, 3, 3, 3, 3};
        for (const PowerCardPtr& card : m_player.GetInventoryCardList()) {
            for (const auto spark : EnumValues<SUPREME_SPARK_TYPE>()) {
                const auto stat = card->GetCardStatData(GameUtils::GetStatTypeBySupremeType(spark));
                const int bonus = BONUS_PER_SPARK[ToIndex(spark)] * card->GetSupremeSparkCount(spark);
                // Two sparks of the first kind give a bonus of 10, so a base of 40 becomes 30. A
                // card that lacks the matching stat is left alone.
                if (stat && bonus > 0) stat->SetBaseValue(stat->GetBaseValue() - bonus);
            }
            m_player.UpdateCardFromInventory(card);
        }
        // Drops the list held in memory, so that the inventory is not served from it after the
        // cards were changed.
        m_player.m_inventoryList.reset();
        spdlog::info("Version Update: Card Data Imbue");
    }

    void AddColorPlanet() {
        // Written only if the key is missing, so a completion already recorded is kept.
        if (!m_player.GetDataDict().contains("color_map_completed")) m_player.EditData("color_map_completed") = false;
        m_user.EraseOlderEntry("DataDict", "total_cards");
    }

    // Players who had not got far start again; the others have the new planet behind them.
    void AddFirstPlanet() {
        // Index 6 is the seventh level. The test runs before the shift, while ZONE_0 still means
        // the planet that becomes ZONE_1.
        constexpr int FAR_ENOUGH_LEVEL_INDEX = 6;
        constexpr int LEVEL_INDEX_THAT_LOST_THE_THIRD_SLOT = 5;
        if (!m_player.IsLevelCompleted(ZONE_0, NORMAL, FAR_ENOUGH_LEVEL_INDEX)) {
            m_player.ResetParseUserPlayerData("");
            return spdlog::info("Reseting player data");
        }
        ClearDeviceSettings();
        // Must come before the writes below: the shift erases ZONE_0 and overwrites ZONE_1, and
        // would take the new statuses with it.
        ShiftPlanetsUp();
        const int levels = ZoneLevels::Count(ZONE_0, NORMAL);
        // Only the normal difficulty is filled in. The others were erased by the shift and so read
        // as locked.
        m_player.SetLevelProgress(ZONE_0, NORMAL, std::vector(levels, LEVEL_STATUS::COMPLETED));
        for (const int level : {0, 1}) m_player.SetLevelProgress(ZONE_1, NORMAL, level, LEVEL_STATUS::BEST_COMPLETED);
        // These tutorials are marked as done so that they do not start for a player who is past
        // them.
        for (const char* key :
             {"tut_lvl_1", "tut_lvl_2", "tut_lvl_3", "tut_lvl_4", "tut_lvl_5", "tut_lvl_n1", "tut_lvl_n2", "tut_lvl_n5",
              "tut_go_lvl_1", "tut_go_lvl_2", "tut_go_lvl_3", "tut_go_lvl_5", "tut_go_lvl_n1"}) {
            m_player.AddCompletedTutorial(key);
        }
        if (m_player.GetPlayerLevelIndex() == LEVEL_INDEX_THAT_LOST_THE_THIRD_SLOT) EmptyThirdSlots();
    }

    // Clears the whole store but carries the guest session and the logout flag across, since
    // losing them would change how the player is signed in.
    static void ClearDeviceSettings() {
        const bool isLogoutRequired = ParseManager::IsLogoutRequired();
        std::vector<std::pair<const char*, std::string>> guest;
        for (const char* key : {LoginKeys::GUEST_SESSION_TOKEN, LoginKeys::GUEST_SESSION_APPLICATION}) {
            // Keys that are absent stay absent and are not written back as empty strings.
            if (KeyValueStore::Has(key)) guest.emplace_back(key, KeyValueStore::GetString(key));
        }
        KeyValueStore::Clear();
        for (const auto& [key, value] : guest) KeyValueStore::SetString(key, value);
        ParseManager::SetIsLogoutRequired(isLogoutRequired);
    }

    // Moves the statuses and win tallies of each planet one zone up, for each difficulty, and
    // leaves ZONE_0 free for the new planet. The old key of a zone is the present key of the zone
    // below it.
    void ShiftPlanetsUp() {
        using enum RecordRow::Statistics;
        constexpr RecordRow::Statistics TALLIES[] = {TOTAL, TODAY};
        const auto tallyOf = [this](RecordRow::Statistics statistics) -> const Json& {
            return statistics == TOTAL ? m_player.GetTotalSessionDict() : m_player.GetDailySessionDict();
        };
        for (const auto difficulty : EnumValues<ZONE_DIFFICULTY_TYPE>()) {
            // Downwards, so that each zone is read before it is overwritten.
            for (const ZONE_TYPE zone : {ZONE_4, ZONE_3, ZONE_2, ZONE_1}) {
                const Json& data = m_player.GetDataDict();
                const std::string older = ParseUtils::GetOldLevelKey(zone, difficulty);
                // A planet without data gets a single LOCKED level, which GetLevelProgresses later
                // fills up to the zone's length.
                Json statuses =
                    data.is_object() && data.contains(older) ? data[older] : Json::array({LEVEL_STATUS::LOCKED});
                m_user.Edit(ParseUtils::GetLevelKey(zone, difficulty)) = std::move(statuses);
                for (const RecordRow::Statistics statistics : TALLIES) {
                    // Taken as a copy, since the write below goes into the same tally.
                    const Json wins = At(tallyOf(statistics), SessionManager::GetOldLevelSessionKey(zone, difficulty));
                    if (!wins.is_null()) {
                        m_user.Edit(statistics, SessionManager::GetLevelSessionKey(zone, difficulty)) = wins;
                    }
                }
            }
            // Comes after the loop, which has copied this zone's data to ZONE_1 by then.
            m_user.Erase(ParseUtils::GetLevelKey(ZONE_0, difficulty));
            for (const RecordRow::Statistics statistics : TALLIES) {
                m_user.Erase(statistics, SessionManager::GetLevelSessionKey(ZONE_0, difficulty));
            }
        }
    }

    // The pages come before the guild deck here, so page 0 holds the player's own cards too.
    void EmptyThirdSlots() {
        for (int page = 0; page < m_player.GetPowerPageCount(); ++page) {
            PowerPage cards = m_player.GetOwnPowers(page);
            // The exchange empties the last slot and tells whether it held a card, so pages that
            // had none are not written again.
            if (std::exchange(cards.back(), nullptr)) m_player.SetOwnPowers(cards, page);
        }
    }

    void OfferPowerSuit() {
        // The pointer is null if the shop has no such bundle, and then nothing is offered.
        const auto* suit =
            Global::ShopCollectionData->GetUniqueBundleDataByUniqueItemType(UNIQUE_ITEM_TYPE::ALIEN_POWER_SUIT);
        if (suit) OfferIfUnlocked(*suit);
    }

    void OfferIfUnlocked(const ShopBundleData& bundle) {
        // The unlock level counts from 1 and the index from 0, so level 5 asks for index 4. A
        // level of 0 gives -1, which reads as not completed and makes no offer.
        if (m_player.IsLevelCompleted(bundle.m_unlockedZone, bundle.m_unlockedDifficulty, bundle.m_unlockedLevel - 1)) {
            m_player.SetIAPExpiryRefreshDates(bundle, TimeManager::Instance().GetCurrentDate());
        }
    }

    // Brings in the guild columns and deck page, then opens the purchase windows of promo bundles
    // whose level the player has passed.
    void AddGuildsAndBundleWindows() {
        m_player.SetBoltSpark(0, /*relative=*/false);
        AddColumn("BoltSpark", 0);
        AddColumn("TotalPlayTime", 0.0);
        AddGuildDeckPage();
        RenamePowerSuitDates();
        for (const ShopBundleData* bundle : Global::ShopCollectionData->GetPromoBundleDataList()) {
            // Bundles that may be bought repeatedly lose their purchase mark; those sold once keep
            // it.
            if (!bundle->m_isOneTimePurchase) m_player.RemoveIAPPurchased(bundle->m_bundleId);
            OfferIfUnlocked(*bundle);
        }
        // Moves the old purchase mark of the suit to the present key. It follows the loop, so the
        // clearing of marks there cannot remove it.
        if (m_player.GetDataDict().contains("unique_iap_power_suit")) {
            m_user.EraseOlderEntry("DataDict", "unique_iap_power_suit");
            m_user.Edit(ParseUtils::GetIAPKey("power_suit")) = 1;
        }
        // The level index counts from 0, hence the added 1. Players already at the guild level are
        // not shown its unlocking.
        if (m_player.GetPlayerLevelIndex() + 1 >= Global::UNLOCK_GUILD_LEVEL) {
            m_player.AddCompletedTutorial(Global::KEY_UNLOCK_GUILD);
        }
    }

    // Puts an empty page for the guild deck in front of the player's own and moves the selected
    // page along: pages A, B with index 1 become empty, A, B with index 2, which is still B.
    void AddGuildDeckPage() {
        constexpr size_t OLD_PAGE_LIMIT = 5;
        std::vector<std::string> pages = parse::ToStringList(m_user.Read().Get("EquippedPowers"));
        // More than five pages means that the guild page is there already, so no second one is
        // inserted.
        if (pages.size() <= OLD_PAGE_LIMIT) {
            pages.insert(pages.begin(), "");
            m_user.Set("EquippedPowers", pages);
        }
        m_player.IncreasePowerPageCount();
        m_player.SetEquippedIndex(m_player.GetEquippedIndex() + 1);
        if (!m_player.GetTimeDict().contains("guild_deck_refresh_time")) {
            m_player.EditTime("guild_deck_refresh_time") = nullptr;
        }
    }

    void RenamePowerSuitDates() {
        static constexpr std::pair<const char*, TimeFamily> RENAMED[] = {
            {"expiry_unique_iap_power_suit", TimeFamily("expiry_iap_")},
            {"refresh_unique_iap_power_suit", TimeFamily("refresh_iap_")}};
        for (const auto& [oldKey, family] : RENAMED) {
            // Fetched anew in each round, because the round before has edited and erased entries.
            const Json& dates = m_player.GetTimeDict();
            if (!dates.is_object() || !dates.contains(oldKey)) return;
            // A date that cannot be read is not carried over, but its old entry is erased all the
            // same.
            if (const auto date = DecodeDate(dates[oldKey])) {
                m_player.EditTime(family, "power_suit") = EncodeDate(*date);
            }
            m_user.EraseOlderEntry("TimeDict", oldKey);
        }
    }

    void AddGuildCoins() { AddColumn("GuildCoin", 0); }

    void AddExpeditions() {
        // The column itself marks the step as done, so crafts under way are not reset.
        if (m_user.Read().Has("Expedition")) return;
        m_user.Set("Expedition", Json::object());
        for (const ExpeditionData& expedition : Global::ExpeditionCollectionData->m_dataList) {
            m_player.ResetExpeditionCraft(expedition.m_expeditionId);
        }
    }

    // Locks ZONE_4 again for players who have not opened the planet gate, keeping the length of
    // the list. With the gate open, progress stays as it is.
    void LockSecondWorld() {
        if (m_player.GetIsPlanetGateUnlocked()) return;
        const size_t levels = m_player.GetLevelProgresses(ZONE_4, NORMAL).size();
        m_player.SetLevelProgress(ZONE_4, NORMAL, std::vector(levels, LEVEL_STATUS::LOCKED));
    }

    // Gives a column its starting value only if the record has none, so an existing value is never
    // overwritten.
    void AddColumn(ColumnName column, const Json& value) {
        if (!m_user.Read().Has(column)) m_user.Set(column, value);
    }

    PlayerRecord& m_player;
    RecordRow m_user;
};

// Tells the caller whether the versions differed, not whether a step changed something: a record
// newer than the last step also gives true, though no step runs.
bool PlayerRecord::VerifySaveVersion() {
    if (GetCurrentUserVersion() == ParseUtils::CURRENT_USER_VERSION) return false;
    SaveMigration(*this).Run();
    return true;
}

}  // namespace mv
