// One stat of a card, as an icon and a value.
#pragma once

#include "engine/scene/Node.h"

namespace mv {

class CardStatData;
class PowerCardData;

// It needs the children "Icon" and "Value".
class PowerCardStat : public Node {
public:
    // Like "+12" or "+5%".
    static std::string ValueText(const CardStatData& stat);
    // Shows the card's stats on the badges "Stat0", "Stat1"... below `root`, and hides those left over.
    static void ShowAll(Node& root, const PowerCardData& card);

    void SetStat(const CardStatData& stat);
};

}  // namespace mv
