/*
 * Searches the player power table and makes independent playing copies of its rows. Lookups hand
 * out pointers into the table, which stay owned by it, while CreatePower builds a new Power with
 * its own cloned record.
 */
#include "data/powers/PowerFactory.h"

#include <spdlog/spdlog.h>

#include "data/GameTables.h"
#include "data/cards/PowerCardData.h"
#include "data/powers/Power.h"
#include "foundation/Language.h"

namespace mv {

int PowerFactory::TotalPowers() { return static_cast<int>(GameTables::PlayerPowerList.size()); }

std::vector<const Power*> PowerFactory::GetPowerListByTier(POWER_TIER tier) {
    std::vector<const Power*> powers;
    for (const auto& power : GameTables::PlayerPowerList) {
        // Relies on the tiers being declared in ascending order.
        if (power->m_powerInfo.m_powerTier <= tier) powers.push_back(power.get());
    }
    return powers;
}

// Compares the index stored in each row, so the order of the table does not matter.
const Power* PowerFactory::GetPower(int index) {
    for (const auto& power : GameTables::PlayerPowerList) {
        if (power->m_powerInfo.m_powerIndex == index) return power.get();
    }
    spdlog::warn("Power {} not found!", index);
    return nullptr;
}

const PowerInfo* PowerFactory::GetPowerInfo(int index) {
    // Negative indices, such as that of a void card, skip the search and its warning.
    const Power* const power = index < 0 ? nullptr : GetPower(index);
    return power != nullptr ? &power->m_powerInfo : nullptr;
}

std::shared_ptr<Power> PowerFactory::CreatePower(int index) {
    if (index < PowerCardData::VOID_POWER_INDEX) spdlog::error("Power not found: {}", index);
    const Power* const row = index < 0 ? nullptr : GetPower(index);
    if (row == nullptr) return nullptr;

    auto power = std::make_shared<Power>();
    power->m_powerInfo = row->m_powerInfo;
    // A deep copy: sharing the row's record would let one slot's changes reach the table and every
    // other slot.
    power->m_powerAtt = row->m_powerAtt->Clone();
    // The cloned record still has the row's source pointer, so it is bound to the new power here.
    power->m_powerAtt->SetPowerSource(power.get());
    power->SetManaCost(row->m_powerInfo.m_manaCost);
    return power;
}

std::shared_ptr<Power> PowerFactory::CreatePower(const PowerCardData& data) {
    auto power = CreatePower(data.m_powerIndex);
    // The card's own cost replaces the one from the table.
    if (power) power->SetManaCost(data.GetManaCost());
    return power;
}

std::string PowerFactory::GetPowerName(int index) {
    // Indices count from 0 and text keys from 1: index 0 reads "pow_P1".
    return Language::Get(fmt::format("pow_P{}", index + 1), "PowerCard");
}

std::string PowerFactory::GetPowerDescription(int index) {
    return Language::Get(fmt::format("pow_desc_P{}", index + 1), "PowerCard");
}

}  // namespace mv
