/*
 * Answers questions about the alien roster and builds the player's aliens from it. Sprite lookups
 * go through FindAlienData and turn a missing alien into an empty text. CreateAlien copies a
 * roster entry and then applies stars and level to the copy, so the roster keeps its base values.
 */
#include "data/units/AlienCollectionData.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>

#include "data/TableEntry.h"
#include "engine/core/Random.h"

namespace mv {
namespace {

// Of "alien_1" to "alien_16".
constexpr std::array<std::string_view, 16> ALIEN_NAMES{"Strike", "Sting", "Robin",    "Rabbit", "Jet",   "Leech",
                                                       "Jolt",   "Wind",  "Almighty", "Force",  "Brave", "Dodger",
                                                       "Greeny", "Code",  "Tank",     "Greed"};

std::string SpriteOf(const AlienData* alien) { return alien != nullptr ? alien->GetAlienSpriteName() : ""; }

std::string BigSpriteOf(const AlienData* alien) { return alien != nullptr ? alien->GetBigAlienSpriteName() : ""; }

}  // namespace

// Takes the position in ALIEN_NAMES plus 1, so "Robin", at position 2, gives "alien_3". The match
// is exact, including case, and the order of the names must not change.
std::string AlienCollectionData::GetAlienIdByAlienName(std::string_view name) {
    const auto* const found = std::ranges::find(ALIEN_NAMES, name);
    if (found != ALIEN_NAMES.end()) return fmt::format("alien_{}", found - ALIEN_NAMES.begin() + 1);
    spdlog::warn("{} not found!", name);
    return "";
}

// The pointer leads into m_alienList and becomes invalid if that list is resized.
const AlienData* AlienCollectionData::FindAlienData(std::string_view id) const {
    const AlienData* const alien = FindEntry(m_alienList, &AlienData::m_alienId, id);
    if (alien == nullptr) spdlog::warn("{} Alien Data not found!", id);
    return alien;
}

// Unlike the search by id, an index out of range gives null without a warning.
const AlienData* AlienCollectionData::FindAlienData(int index) const {
    return index >= 0 && index < GetTotalAliens() ? &m_alienList[index] : nullptr;
}

std::string AlienCollectionData::GetAlienSpriteName(std::string_view id) const { return SpriteOf(FindAlienData(id)); }

std::string AlienCollectionData::GetAlienSpriteName(int index) const { return SpriteOf(FindAlienData(index)); }

std::string AlienCollectionData::GetBigAlienSpriteName(std::string_view id) const {
    return BigSpriteOf(FindAlienData(id));
}

std::string AlienCollectionData::GetBigAlienSpriteName(int index) const { return BigSpriteOf(FindAlienData(index)); }

// The first roster entry is the default, so reordering the table changes it.
std::string AlienCollectionData::GetDefaultAlienName() const {
    if (!m_alienList.empty()) return m_alienList.front().m_alienId;
    spdlog::warn("Error! Alien Collection is NULL");
    return "";
}

std::optional<AlienData> AlienCollectionData::CreateAlien(std::string_view id, int level, int stars) const {
    const AlienData* const entry = FindAlienData(id);
    if (entry == nullptr) {
        spdlog::warn("{} not found!", id);
        return std::nullopt;
    }
    // A full copy, including a working copy of the passive's condition without run-time state.
    AlienData alien = *entry;
    // Stars count from 1 and passive levels from 0: one star selects the first value of each
    // passive effect.
    alien.SetPassiveLevel(stars - 1);
    AssignUnitStat(alien.m_baseStat, level);
    return alien;
}

void AlienCollectionData::AssignUnitStat(PlayerUnitStat& stat, int level) const {
    // Level 1 has gained nothing, and level 4 adds entries 0, 1 and 2. Levels beyond the list add
    // every entry once, and a level below 1 adds none because the loop does not run.
    const int gains = std::min(level - 1, static_cast<int>(m_statIncrementList.size()));
    // Adds to what the stat already holds, so calling this twice on one stat counts the gains
    // twice.
    for (int i = 0; i < gains; ++i) stat.Add(m_statIncrementList[i]);
}

std::vector<const AlienData*> AlienCollectionData::GetRandomAlienDataList(
    int count, const std::vector<std::string>& filterIdList) const {
    std::vector<const AlienData*> aliens;
    for (const AlienData& alien : m_alienList) {
        if (std::ranges::count(filterIdList, alien.m_alienId) == 0) aliens.push_back(&alien);
    }
    // Shuffling before the cut gives every remaining alien a chance; cutting first would always
    // favour the start of the roster.
    Random::Shuffle(aliens);
    // Without the upper limit, resize would pad the list with null pointers; a negative count
    // becomes 0. Asking for 5 when 3 remain gives 3.
    aliens.resize(std::clamp(count, 0, static_cast<int>(aliens.size())));
    return aliens;
}

int AlienCollectionData::GetUpgradeGoldCost(int alienLevel) const { return TableEntry(m_golds, alienLevel - 1); }

int AlienCollectionData::GetUpgradeSparkCost(int alienLevel) const { return TableEntry(m_sparks, alienLevel - 1); }

int AlienCollectionData::GetHatchDNACost(ALIEN_DNA dna) const { return TableEntry(m_hatchDNACosts, dna); }

std::vector<int> AlienCollectionData::GetHatchDNACostsDeduction() const {
    // Works on a copy, so the costs in the table stay positive: 3, 0, 5 comes back as -3, 0, -5.
    std::vector<int> deduction = m_hatchDNACosts;
    for (int& cost : deduction) cost = -cost;
    return deduction;
}

}  // namespace mv
