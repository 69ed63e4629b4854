// The player's combat profile: the equipped alien, the cards of the power page in use, and the stats that follow.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "data/enums/CardEnums.h"
#include "data/units/AlienData.h"
#include "foundation/Singleton.h"

namespace mv {

class PowerCardData;
// The three slots of a power page; an empty slot is null.
using PowerPage = std::array<std::shared_ptr<PowerCardData>, 3>;

class UserPlayer : public Singleton<UserPlayer> {
public:
    void Reset() override;

    // With `update`, the stats are computed again.
    void SetAlienData(AlienData alien, bool update);
    // Prepares the cards' passives and computes the stats. The record is not written.
    void SetEquippedPowers(const PowerPage& powers);
    // Writes the page into the record, and computes nothing.
    void SetEquippedPower(std::shared_ptr<PowerCardData> power, int index);
    void UpdateTotalManaReduction();
    void UpdatePlayerStat();

    const AlienData& GetAlienData() const { return m_alienData; }
    const PowerPage& EquippedPowers() const { return m_equippedPowers; }
    const PlayerUnitStat& UnitStat() const { return m_unitStat; }
    const PlayerUnitStat& BaseUnitStat() const { return m_alienData.m_baseStat; }
    const AlienPassiveBonusStat& BonusStat() const { return m_bonusStat; }
    // That very card, not an equal one.
    bool IsCardEquipped(const PowerCardData& card) const;
    bool IsInventoryExceedsLimit() const;

    // While a comparison set is given, it is the active set in place of the equipped one.
    void SetComparisonData(std::optional<PowerPage> powers);
    const std::optional<PowerPage>& ComparisonPowers() const { return m_comparisonPowers; }
    // The stats that the comparison set would give.
    PlayerUnitStat CreateNewPlayerStat();

    // About the active set; CardSet asks the same of any other.
    std::vector<const PowerCardData*> ActiveSlots() const;
    POWER_CARD_COLOR GetPowerCardsMatchingColor() const;
    POWER_CARD_RARITY GetPowerCardsMatchingRarity() const;
    bool IsPowerCardsDifferentColor() const;
    bool IsPowerCardsDifferentRarity() const;
    bool IsPowerCardsVoid() const;
    bool IsAlienPassiveConditionFulfilled() const;
    // The percentage that three cards of that colour add to its stat.
    int CalculateCardBonusValue(POWER_CARD_COLOR color) const;
    PlayerUnitStat GetEquippedCardsBonus() const;

private:
    const PowerPage& ActiveSet() const { return m_comparisonPowers ? *m_comparisonPowers : m_equippedPowers; }
    AlienPassiveBonusStat& ActiveBonusStat() { return m_comparisonPowers ? m_compareBonusStat : m_bonusStat; }
    PlayerUnitStat ComputeActiveStat();
    // Sets the active rates, and answers the stat percentages.
    PlayerUnitStat UpdateAlienPassive();

    AlienData m_alienData;
    PowerPage m_equippedPowers;
    PlayerUnitStat m_unitStat;
    AlienPassiveBonusStat m_bonusStat;
    std::optional<PowerPage> m_comparisonPowers;
    AlienPassiveBonusStat m_compareBonusStat;
};

}  // namespace mv
