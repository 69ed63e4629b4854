// What outlives the scene of a level: which level it is, how it rewards, and what the player did and collected in it.
// It also hands cards won anywhere over to the scene that reveals them.
#pragma once

#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <vector>

#include "data/enums/BoardEnums.h"
#include "data/enums/CardEnums.h"
#include "data/enums/UnitEnums.h"
#include "engine/core/Event.h"
#include "foundation/Singleton.h"

namespace mv {

class PowerCardData;
struct LevelData;

// The speed bonus: none in this level, still to be earned, lost, or earned on an earlier day.
enum class BONUS_REWARD_STATUS { NONE, AVAILABLE, LOCKED, CLAIMED };

class GameSession : public Singleton<GameSession> {
    template <class Enum>
    using CountsBy = std::array<int, static_cast<std::size_t>(Enum::TOTAL)>;
    using Cards = std::vector<std::shared_ptr<PowerCardData>>;

public:
    // Each carries the new total.
    Event<int> GoldChangedCallback;
    Event<int> SparkChangedCallback;

    // Also drops the events' handlers.
    void Reset() override;

    // The level
    void SetLevelData(std::shared_ptr<LevelData> data);
    const std::shared_ptr<LevelData>& GetLevelData() const { return m_state.levelData; }
    bool GetIsTimeLimit() const { return m_state.isTimeLimit; }
    // False for a level that was completed before: it gives half, and no loot.
    bool GetHasRewards() const { return m_state.hasRewards; }
    // TOTAL when sparks come in any colour.
    POWER_CARD_COLOR GetFixedColorSpark() const { return m_state.fixedColorSpark; }
    BONUS_REWARD_STATUS GetBonusStatus() const { return m_state.bonusStatus; }
    void SetBonusStatus(BONUS_REWARD_STATUS status) { m_state.bonusStatus = status; }
    // What the guild server wants back with a won level; null without a guild.
    const std::shared_ptr<const nlohmann::json>& GameTokenDict() const { return m_state.gameTokenDict; }
    void SetGameTokenDict(std::shared_ptr<const nlohmann::json> token) { m_state.gameTokenDict = std::move(token); }
    bool GetIsWin() const { return m_state.win; }
    void SetIsWin(bool win) { m_state.win = win; }
    int GetReviveCount() const { return m_state.reviveCount; }
    void AddReviveCount() { ++m_state.reviveCount; }

    // Gold, experience and sparks
    void CollectGold(int gold);
    int GetGold() const { return m_state.gold; }
    void SetExpReward(int value) { m_state.exp = value; }
    int GetExpEarned() const;
    void CollectSmallSpark(POWER_CARD_COLOR color, int count = 1);
    void CollectBigSpark(POWER_CARD_COLOR color, int count = 1);
    void CollectSupremeSpark(SUPREME_SPARK_TYPE type, int count = 1);
    std::vector<int> GetSmallSparks() const;
    std::vector<int> GetBigSparks() const;
    std::vector<int> GetSupremeSparks() const;
    int GetSmallSparks(POWER_CARD_COLOR color) const;
    int GetBigSparks(POWER_CARD_COLOR color) const;
    int GetSupremeSparks(SUPREME_SPARK_TYPE type) const;
    int GetTotalSparks() const;

    // Cards that wait to be revealed, and how the revealing scene shows them
    void CollectPowerCard(std::shared_ptr<PowerCardData> card) { m_state.cards.push_back(std::move(card)); }
    void CollectPowerCards(const Cards& cards);
    const Cards& GetPowerCards() const { return m_state.cards; }
    void ClearCards() { m_state.cards.clear(); }
    bool IsSelfUnload() const { return m_state.isSelfUnload; }
    void SetIsSelfUnload(bool selfUnload) { m_state.isSelfUnload = selfUnload; }
    bool IsGoldPack() const { return m_state.isGoldPack; }
    void SetIsGoldPack(bool goldPack) { m_state.isGoldPack = goldPack; }

    // The running combo, and the finished ones
    void AddCombo(int goldLoot);
    void ResetCombo();
    int GetCombo() const { return m_state.combo; }
    int GetTotalMonsterGoldLoot() const { return m_state.totalMonsterGoldLoot; }
    void AddTotalCombo(int length);
    void AddTotalComboCount() { ++m_state.totalComboCount; }
    int GetTotalCombo() const { return m_state.totalCombo; }
    int GetTopCombo() const { return m_state.topCombo; }
    int GetTotalComboCount() const { return m_state.totalComboCount; }

    // Statistics
    void AddPowerUseCount(int slotIndex) { ++m_state.powerUseCounts.at(slotIndex); }
    const std::array<int, 3>& GetPowerUseCounts() const { return m_state.powerUseCounts; }
    int GetTotalPowerUseCount() const;
    void AddMonsterKill(MONSTER_TYPE type);
    const CountsBy<MONSTER_TYPE>& GetMonsterKills() const { return m_state.monsterKills; }
    int GetTotalMonsterKills() const;
    void SetTopMeleeDamage(int damage);
    int GetTopMeleeDamage() const { return m_state.topMeleeDamage; }
    void SetIsManaDepleted(bool depleted) { m_state.isManaDepleted = depleted; }
    bool GetIsManaDepleted() const { return m_state.isManaDepleted; }
    void SetTotalGameTurnSpent(int turns) { m_state.totalGameTurnSpent = turns; }
    int GetTotalGameTurnSpent() const { return m_state.totalGameTurnSpent; }
    // These three take the tiles of one move, counted by TILE_TYPE.
    void SetTopTravelledTiles(std::span<const int> tiles);
    void AddTotalTravelledTiles(std::span<const int> tiles);
    void SetTotalTilesDestroyed(std::span<const int> tiles);
    const CountsBy<TILE_TYPE>& GetTopTravelledTiles() const { return m_state.topTravelledTiles; }
    const CountsBy<TILE_TYPE>& GetTotalTravelledTiles() const { return m_state.totalTravelledTiles; }
    int GetTotalTilesDestroyed() const { return m_state.totalTilesDestroyed; }
    // The total only grows, so its highest value is itself.
    int GetTopTotalTilesDestroyed() const { return m_state.totalTilesDestroyed; }

private:
    struct State {
        std::shared_ptr<LevelData> levelData;
        std::shared_ptr<const nlohmann::json> gameTokenDict;
        BONUS_REWARD_STATUS bonusStatus = BONUS_REWARD_STATUS::AVAILABLE;
        POWER_CARD_COLOR fixedColorSpark = POWER_CARD_COLOR::TOTAL;
        bool isTimeLimit = false;
        bool hasRewards = false;
        bool win = false;
        int reviveCount = 0;

        int gold = 0;
        int exp = 0;
        CountsBy<POWER_CARD_COLOR> smallSparks{};
        CountsBy<POWER_CARD_COLOR> bigSparks{};
        CountsBy<SUPREME_SPARK_TYPE> supremeSparks{};
        Cards cards;
        bool isSelfUnload = false;
        bool isGoldPack = false;

        int combo = 0;
        int totalMonsterGoldLoot = 0;
        int totalCombo = 0;
        int topCombo = 0;
        int totalComboCount = 0;

        std::array<int, 3> powerUseCounts{};
        CountsBy<MONSTER_TYPE> monsterKills{};
        CountsBy<TILE_TYPE> topTravelledTiles{};
        CountsBy<TILE_TYPE> totalTravelledTiles{};
        int totalTilesDestroyed = 0;
        int totalGameTurnSpent = 0;
        int topMeleeDamage = 0;
        bool isManaDepleted = false;
    };

    void ApplyLevelType(const LevelData& level);
    void ApplyZoneProgress(const LevelData& level);

    State m_state;
};

}  // namespace mv
