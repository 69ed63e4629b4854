// Cards made to order, and the touches that the card screens share, for screens and tests.
#pragma once

#include "data/cards/PowerCardData.h"
#include "engine/core/Math.h"

namespace mv {

class Device;

// Adds a card of that level to the inventory, and room for it, with the stats and the first rune that its level brings.
PowerCardPtr GrantCard(POWER_CARD_RARITY rarity, POWER_CARD_COLOR color, int powerIndex, int shownLevel = 1);
// In the inventory scene: scrolls to the card, and answers the middle of its widget.
Vec2 ReachCard(Device& device, const PowerCardPtr& card);
void ReachExpandButton(Device& device);
void OpenCard(Device& device, const PowerCardPtr& card);
// Drags the plate of the card-pack scene shut, and waits for its first card.
void BreakPlate(Device& device);

}  // namespace mv
