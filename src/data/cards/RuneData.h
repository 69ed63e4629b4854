#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/enums/CardEnums.h"

namespace mv {

// A rune of an evolved card: it raises the card's stats of its types by a percentage each.
struct RuneData {
    static std::optional<RuneData> Parse(std::string_view text);
    static std::string GetRuneIconName(CARD_STAT_TYPE stat);
    static std::string GetRuneMiniIconName(CARD_STAT_TYPE stat);

    std::string GetSerializedString() const;
    bool HasCompatibleStat(CARD_STAT_TYPE type) const;
    std::string GetIconName() const;
    std::string GetMiniIconName() const;

    // Two lists of equal length.
    std::vector<CARD_STAT_TYPE> m_statList;
    std::vector<int> m_valueList;
};

}  // namespace mv
