#pragma once

// What the cards in the power slots have in common. A null entry is an empty slot, and fails every test.

#include <span>

#include "data/enums/CardEnums.h"

namespace mv {

class PowerCardData;

namespace CardSet {

using Slots = std::span<const PowerCardData* const>;

// TOTAL when they share none.
POWER_CARD_COLOR GetMatchingColor(Slots slots);
POWER_CARD_RARITY GetMatchingRarity(Slots slots);
bool HasDifferentColors(Slots slots);
bool HasDifferentRarities(Slots slots);
bool IsAllVoid(Slots slots);

}  // namespace CardSet
}  // namespace mv
