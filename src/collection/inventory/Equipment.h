// Where the player's cards are equipped. The page shown is always the page in use.
#pragma once

#include <optional>
#include <set>

#include "data/cards/PowerCardData.h"

namespace mv::Equipment {

bool IsGuildDeckPageShown();
// The slot of the page shown that holds the card.
std::optional<int> GetPowerSlotIndex(const PowerCardData& card);
// A lent card can be looked at only on the guild deck page.
bool IsCardSelectable(const PowerCardData& card);
// It is not on the page yet, and the page can take it.
bool CanEquip(const PowerCardData& card);
// The collected indices of the player's own cards on any page they have.
std::set<int> GetEquipIndexList();
// A card that is no longer held is on no page: the pages of the record name it still, and read its slot as empty, so
// that breaking it changes no page, which stays the player's choice alone. This takes it off the page shown.
void TakeOffBrokenCard(const PowerCardData& ownCard);

}  // namespace mv::Equipment
