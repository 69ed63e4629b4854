/*
 * Turns game facts into event names and passes them to the analytics SDK. Names are
 * colon-separated paths, and the level part comes from GetLevelDesignEventName, which asks
 * m_source where the player is at the moment of sending. Design events go out through
 * SendDesignEvent, level results through SendProgression and bought gold straight to the SDK.
 * These paths check m_sdk first, so until Start has stored an SDK an event is silently dropped
 * rather than queued.
 */
#include "services/analytics/AnalyticManager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <sstream>

#include "foundation/Enum.h"

namespace mv {
namespace {

// Only main and parallel world names have this many parts: planet, difficulty and level.
constexpr std::size_t FULL_LEVEL_NAME_PARTS = 3;

// "EVENT_LEVEL:5" gives {"EVENT_LEVEL", "5"}, and "COLOR" gives a single part. An empty name gives
// no parts.
std::vector<std::string> SplitEventName(const std::string& name) {
    std::vector<std::string> parts;
    std::istringstream stream(name);
    for (std::string part; std::getline(stream, part, ':');) parts.push_back(part);
    return parts;
}

}  // namespace

AnalyticManager& AnalyticManager::Instance() {
    static AnalyticManager instance;
    return instance;
}

// The SDK must not be null, because it is used here without a check. The source is stored before
// Initialize, so level lookups already work when the SDK starts.
void AnalyticManager::Start(std::shared_ptr<AnalyticsSdk> sdk, AnalyticSource source) {
    m_sdk = std::move(sdk);
    m_source = std::move(source);
    m_sdk->Initialize();
    spdlog::info("Analytic Manager initialized");
}

// An empty id is logged and never reaches the SDK. An id given before Start is dropped, so the
// caller has to set it afterwards.
void AnalyticManager::SetUserId(const std::string& id) {
    if (id.empty()) {
        spdlog::warn("Analytic UserId is NULL");
    } else if (m_sdk) {
        m_sdk->SetCustomId(id);
    }
}

// The index fields count from 0 and the names from 1. Zone value 2 with levelIndex 4 gives
// "PLANET_2:<difficulty>:LEVEL_05", an event world with levelIndex 4 gives "EVENT_LEVEL:5", and
// dailyEventLevel 0 gives "DAILY_1". Any other world has no name, and callers must then send
// nothing. The number of parts matters, since the progression methods tell the kinds of level
// apart by it.
std::optional<std::string> AnalyticManager::GetLevelDesignEventName() const {
    const AnalyticLevel level = m_source.currentLevel();
    switch (level.world) {
        case WORLD_TYPE::MAIN_WORLD:
        case WORLD_TYPE::PARALLEL_WORLD:
            return fmt::format("{}:{}:LEVEL_{:02}", GetPlanetName(level.zone), EnumName(level.difficulty),
                               level.levelIndex + 1);
        case WORLD_TYPE::DAILY_WORLD: return fmt::format("DAILY_{}", level.dailyEventLevel + 1);
        case WORLD_TYPE::COLOR_WORLD: return "COLOR";
        case WORLD_TYPE::EVENT_WORLD: return fmt::format("EVENT_LEVEL:{}", level.levelIndex + 1);
        default: return std::nullopt;
    }
}

// Uses the enumerator's number as it is, without adding 1, so reordering ZONE_TYPE would change
// the planet names in events.
std::string AnalyticManager::GetPlanetName(ZONE_TYPE zone) { return fmt::format("PLANET_{}", static_cast<int>(zone)); }

// Index 0 becomes "Power_001". The padding is a minimum width, so longer numbers are not cut.
std::string AnalyticManager::GetPowerShortName(int powerIndex) { return fmt::format("Power_{:03}", powerIndex + 1); }

void AnalyticManager::SendLevelProgression(bool winGame) {
    const auto name = GetLevelDesignEventName();
    if (!name) return;
    auto parts = SplitEventName(*name);
    // The SDK takes one part or three, so a two-part name loses its number: "EVENT_LEVEL:5" is
    // sent as "EVENT_LEVEL", and all event levels share one progression.
    if (parts.size() != FULL_LEVEL_NAME_PARTS) parts.resize(1);
    SendProgression(winGame, parts);
}

// Reports the speed bonus as a progression of its own by marking the planet, as in
// "PLANET_2_SPEED", while difficulty and level stay the same. Daily, color and event levels have
// fewer than three parts, so they are logged and not sent.
void AnalyticManager::SendSpeedBonusProgression(bool win) {
    const auto name = GetLevelDesignEventName();
    if (!name) return;
    auto parts = SplitEventName(*name);
    if (parts.size() != FULL_LEVEL_NAME_PARTS) {
        spdlog::warn("Daily planet shouldn't have Speed Reward!");
        return;
    }
    parts.front() += "_SPEED";
    SendProgression(win, parts);
}

// The prefix ends in a colon because SendLevelCount appends the level name directly to it.
void AnalyticManager::SendTotalPowerUsed(int count) { SendLevelCount("Power:TotalUse:", count, "Total Power Use"); }

void AnalyticManager::SendTotalRevive(int count) { SendLevelCount("Player:Revive:", count, "Total Revive"); }

// The position in `counts` is the slot number given to the source. Unused slots and slots without
// a power are skipped, so no zero counts are sent from here.
void AnalyticManager::SendEquippedPowerTypeUse(std::span<const int> counts) {
    for (std::size_t slot = 0; slot < counts.size(); ++slot) {
        if (counts[slot] <= 0) continue;
        if (const auto power = m_source.equippedPowerIndex(static_cast<int>(slot)))
            SendPowerTypeUse(*power, counts[slot]);
    }
}

void AnalyticManager::SendPowerTypeUse(int powerIndex, int count) {
    SendDesignEvent("Power:Use:" + GetPowerShortName(powerIndex), count);
}

// Sends both events even when a count is 0, unlike the per-level totals.
void AnalyticManager::SendSessionGameCount(int winCount, int loseCount) {
    SendDesignEvent("Player:Session:Win", winCount);
    SendDesignEvent("Player:Session:Lose", loseCount);
}

void AnalyticManager::SendPlayerLevel(int level) { SendDesignEvent(fmt::format("Player:Level:Level_{:03}", level)); }

void AnalyticManager::SendColorMapRefresh() { SendDesignEvent("Player:RefreshColorMap"); }

void AnalyticManager::SendInventoryExpand() { SendDesignEvent("Player:Expand:Inventory"); }

// Pages 4 and 5 are reported as the first and second expansion; other pages send nothing.
void AnalyticManager::SendPowerPageUnlocked(int page) {
    if (page == 4) SendDesignEvent("Player:Expand:PowerPage:Page_1");
    if (page == 5) SendDesignEvent("Player:Expand:PowerPage:Page_2");
}

void AnalyticManager::SendDailyQuestCompleted(const std::string& questId) { SendDesignEvent("Quest:Daily:" + questId); }

void AnalyticManager::SendFriendAchievementCompleted(const std::string& achId) {
    SendDesignEvent("Quest:Achievement:" + achId);
}

void AnalyticManager::SendSpiritReceived(int count) {
    if (count > 0) SendDesignEvent("Player:SpiritReceived:", count);
}

void AnalyticManager::SendAlienUse(const std::string& alienName) { SendDesignEvent("Alien:Use:" + alienName); }

void AnalyticManager::SendAlienRank(const std::string& alienName, int rank) {
    SendDesignEvent(fmt::format("Alien:Rank:Rank_{:02}:{}", rank, alienName));
}

// Matches the milestone levels exactly, so a jump from 19 to 21 sends nothing. Call it for each
// level gained if no milestone may be missed.
void AnalyticManager::SendAlienLevel(const std::string& alienName, int level) {
    const bool isMilestone = level == 20 || level == 40 || level == 60 || level == 80;
    if (isMilestone) SendDesignEvent(fmt::format("Alien:Level:Level_{:02}:{}", level, alienName));
}

void AnalyticManager::SendPowerCardOwned(int powerIndex) {
    SendDesignEvent("Power:Owned:" + GetPowerShortName(powerIndex));
}

void AnalyticManager::SendImbueType(SUPREME_SPARK_TYPE type) {
    SendDesignEvent(fmt::format("Imbue:{}", EnumName(type)));
}

void AnalyticManager::SendUpgradeCardWithBolt(int cardLevel) {
    SendDesignEvent(fmt::format("Upgrade:Bolt:Level_{}", cardLevel));
}

// A resource event does not pass through SendDesignEvent, so it needs its own check of m_sdk.
void AnalyticManager::SendPurchaseGold(int amount, const std::string& cartType, const std::string& itemId) {
    if (m_sdk) m_sdk->NewResourceEvent(ResourceFlow::Source, "Coin", amount, cartType, itemId);
}

void AnalyticManager::SendCardPackPurchased(const std::string& packId) {
    SendDesignEvent("Purchase:CardPack:AllTime:" + packId);
}

void AnalyticManager::SendFirstTimeCardPackPurchased(const std::string& packId) {
    SendDesignEvent("Purchase:CardPack:FirstTime:" + packId);
}

void AnalyticManager::SendGuildTierLevelUp(int currentTier) {
    // The explicit nullopt replaces the default value of 1, so the event carries no value. The
    // guild chest event does the same.
    SendDesignEvent(fmt::format("Guild:Tier:Tier_{}", currentTier), std::nullopt);
}

void AnalyticManager::SendGuildChestLevel(int level) {
    SendDesignEvent(fmt::format("Guild:Chest:Level_{}", level), std::nullopt);
}

void AnalyticManager::SendGuildBoltMissionCompleted() { SendDesignEvent("Guild:Mission:Complete:Bolt"); }

void AnalyticManager::SendGuildCoinMissionCompleted() { SendDesignEvent("Guild:Mission:Complete:Coin"); }

void AnalyticManager::SendGuildBoltMissionContributors(int count) {
    SendDesignEvent("Guild:Mission:Contributor:Bolt", count);
}

void AnalyticManager::SendGuildCoinMissionContributors(int count) {
    SendDesignEvent("Guild:Mission:Contributor:Coin", count);
}

void AnalyticManager::SendGuildDeckRefresh() { SendDesignEvent("Player:GuildDeck:Refresh"); }

void AnalyticManager::SendGuildDeckUse() { SendDesignEvent("Player:GuildDeck:Use"); }

void AnalyticManager::SendDesignEvent(const std::string& name, std::optional<int> value) {
    if (m_sdk) m_sdk->NewDesignEvent(name, value);
}

void AnalyticManager::SendProgression(bool win, const std::vector<std::string>& parts) {
    if (m_sdk) m_sdk->NewProgressionEvent(win ? ProgressionStatus::Complete : ProgressionStatus::Fail, parts);
}

// A count of zero or less returns before the level is looked up, so it never causes the warning.
// `what` appears only in the log.
void AnalyticManager::SendLevelCount(const std::string& prefix, int count, const char* what) {
    if (count <= 0) return;
    if (const auto name = GetLevelDesignEventName()) {
        SendDesignEvent(prefix + *name, count);
    } else {
        spdlog::warn("What world is this while sending {}", what);
    }
}

}  // namespace mv
