/*
 * Draws a passive for a new card and builds its text. A roll is just an index into the passive
 * table and a value, the pair that a card stores; the table entry itself stays shared.
 */
#include "data/cards/CardPassiveFactory.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "data/GameTables.h"
#include "data/TableEntry.h"
#include "data/cards/CardPassiveData.h"
#include "foundation/CommonUtils.h"
#include "foundation/GameUtils.h"
#include "foundation/Language.h"

namespace mv {

const CardPassive& CardPassiveFactory::GetCardPassive(int index) {
    return TableEntry(GameTables::CardPassiveData->m_passiveList, index);
}

std::optional<CardPassiveFactory::Roll> CardPassiveFactory::CreateRandomCardPassive(
    int playerLevel, const std::vector<CARD_PASSIVE_TYPE>& excludeList) {
    const auto& passives = GameTables::CardPassiveData->m_passiveList;
    std::vector<int> candidates;
    for (int index = 0; index < std::ssize(passives); ++index) {
        // Exclusion goes by type, so one excluded type removes every passive of that type. Table
        // indexes are kept, since the result must point into the full list.
        if (std::ranges::count(excludeList, passives[index].m_passiveType) == 0) candidates.push_back(index);
    }
    if (candidates.empty()) {
        spdlog::warn("Every card passive is excluded");
        return std::nullopt;
    }
    const int index = GameUtils::PickRandom(candidates);
    return Roll{index, CreateCardPassive(index, playerLevel)};
}

int CardPassiveFactory::CreateCardPassive(int index, int playerLevel) {
    return GetCardPassive(index).GetRandomPassiveValue(GameTables::CardPassiveData->GetLevelIndex(playerLevel));
}

std::string CardPassiveFactory::GetCardPassiveDescription(int index) {
    return Language::Get(fmt::format("cp_{}", index), "CardPassive");
}

std::string CardPassiveFactory::GetCardPassiveDescription(int index, int value) {
    // Every "_" in the text becomes the value, so a translation can't use that character for
    // anything else.
    return CommonUtils::ReplaceAll(GetCardPassiveDescription(index), VALUE_KEYWORD, std::to_string(value));
}

}  // namespace mv
