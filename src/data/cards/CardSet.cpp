/*
 * Compares the cards in the power slots by colour, rarity or voidness. The two templates take a
 * pointer to the member to compare, so one loop serves both colour and rarity.
 */
#include "data/cards/CardSet.h"

#include <algorithm>
#include <set>

#include "data/cards/PowerCardFactory.h"

namespace mv::CardSet {
namespace {

template <class Property>
Property Shared(Slots slots, Property PowerCardData::*property) {
    // The null test must come first: all_of starts with the front slot, so a null front fails
    // there before anything reads through it.
    const auto matchesFirst = [&](const PowerCardData* card) {
        return card != nullptr && card->*property == slots.front()->*property;
    };
    return !slots.empty() && std::ranges::all_of(slots, matchesFirst) ? slots.front()->*property : Property::TOTAL;
}

template <class Property>
bool AllDiffer(Slots slots, Property PowerCardData::*property) {
    std::set<Property> seen;
    // The insert reports false for a value already seen, which ends the search at the first
    // duplicate. An empty span passes.
    return std::ranges::all_of(
        slots, [&](const PowerCardData* card) { return card != nullptr && seen.insert(card->*property).second; });
}

}  // namespace

POWER_CARD_COLOR GetMatchingColor(Slots slots) { return Shared(slots, &PowerCardData::m_color); }

POWER_CARD_RARITY GetMatchingRarity(Slots slots) { return Shared(slots, &PowerCardData::m_rarity); }

bool HasDifferentColors(Slots slots) { return AllDiffer(slots, &PowerCardData::m_color); }

bool HasDifferentRarities(Slots slots) { return AllDiffer(slots, &PowerCardData::m_rarity); }

bool IsAllVoid(Slots slots) {
    return std::ranges::all_of(
        slots, [](const PowerCardData* card) { return card != nullptr && PowerCardFactory::IsVoidCard(*card); });
}

}  // namespace mv::CardSet
