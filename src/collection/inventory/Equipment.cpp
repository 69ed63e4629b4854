/*
 * Answers where a card is equipped and whether it may be, for the page now in use and for the
 * guild deck page in particular. Cards are matched by collected index together with owner, as the
 * index alone repeats between players. Nothing is cached: each call reads UserPlayer or
 * ParseManager again.
 */
#include "collection/inventory/Equipment.h"

#include "account/FeatureHooks.h"
#include "account/session/UserPlayer.h"
#include "backend/ParseManager.h"

namespace mv::Equipment {
namespace {

// Every player numbers their cards alike, so a lent card is known only together with its owner.
bool IsSameCard(const PowerCardPtr& slot, const PowerCardData& card) {
    return slot && slot->m_collectedIndex == card.m_collectedIndex && slot->GetUserId() == card.GetUserId();
}

}  // namespace

bool IsGuildDeckPageShown() { return ParseManager::Instance().GetEquippedIndex() == PlayerRecord::GUILD_DECK_PAGE; }

std::optional<int> GetPowerSlotIndex(const PowerCardData& card) {
    const PowerPage& slots = UserPlayer::Instance().EquippedPowers();
    for (int i = 0; i < std::ssize(slots); ++i) {
        if (IsSameCard(slots[i], card)) return i;
    }
    return std::nullopt;
}

bool IsCardSelectable(const PowerCardData& card) { return !card.GetIsGuildCard() || IsGuildDeckPageShown(); }

bool CanEquip(const PowerCardData& card) {
    const bool isPageOpen = !IsGuildDeckPageShown() || FeatureHooks::Instance().HasGuild();
    // The optional is tested for holding a slot, not for the slot's number, so a card in slot 0
    // also counts as equipped.
    return isPageOpen && IsCardSelectable(card) && !GetPowerSlotIndex(card);
}

std::set<int> GetEquipIndexList() {
    auto& player = ParseManager::Instance();
    std::set<int> indices;
    for (int page = 0; page < player.GetPowerPageCount(); ++page) {
        for (const PowerCardPtr& card : player.GetEquippedPowers(page)) {
            // The result holds bare indices, so cards of other owners are left out: a lent card 7
            // would otherwise mark the player's own card 7 as equipped. A card on several pages is
            // listed once.
            if (card && card->GetUserId() == player.GetUserId()) indices.insert(card->m_collectedIndex);
        }
    }
    return indices;
}

void TakeOffBrokenCard(const PowerCardData& ownCard) {
    const std::optional<int> slot = GetPowerSlotIndex(ownCard);
    if (!slot) return;
    // The page is copied, changed and set as a whole, so the change goes through
    // SetEquippedPowers. The emptied slot stays in place, and the other cards keep their
    // positions.
    PowerPage shown = UserPlayer::Instance().EquippedPowers();
    shown.at(*slot) = nullptr;
    UserPlayer::Instance().SetEquippedPowers(shown);
}

}  // namespace mv::Equipment
