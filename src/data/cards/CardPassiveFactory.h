#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/enums/CardEnums.h"

namespace mv {

struct CardPassive;

// Draws and describes the passives of legendary cards.
class CardPassiveFactory {
public:
    static constexpr std::string_view VALUE_KEYWORD = "_";

    struct Roll {
        int m_index;
        int m_value;
    };

    static const CardPassive& GetCardPassive(int index);
    // Nothing when every passive is excluded.
    static std::optional<Roll> CreateRandomCardPassive(int playerLevel,
                                                       const std::vector<CARD_PASSIVE_TYPE>& excludeList);
    // A value for that passive.
    static int CreateCardPassive(int index, int playerLevel);
    static std::string GetCardPassiveDescription(int index);
    static std::string GetCardPassiveDescription(int index, int value);
};

}  // namespace mv
