// The part of the guild manager about the cards that members lend.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "backend/ParseManager.h"
#include "data/cards/PowerCardData.h"
#include "guild/service/GuildManager.h"
#include "guild/service/GuildUtils.h"
#include "parse/Query.h"

namespace mv {
GuildManager::Card GuildManager::BestCardToLend() {
    // The common rules put the best card first, so the best is the minimum. One pass finds it and
    // leaves the inventory's order alone; an empty inventory gives null.
    const PowerCardList& inventory = ParseManager::Instance().GetInventoryCardList();
    const auto best = std::ranges::min_element(inventory, PowerCardData::SortByCommonRules());
    return best != inventory.end() ? *best : nullptr;
}

GuildManager::Card GuildManager::GetGuildCard(const std::string& userId, int collectedIndex) const {
    const auto found = std::ranges::find_if(m_data.deck, [&](const Card& card) {
        // Both parts are needed, because cards of two members can have the same index.
        return card->GetUserId() == userId && card->m_collectedIndex == collectedIndex;
    });
    return found != m_data.deck.end() ? *found : nullptr;
}

parse::ObjectPtr GuildManager::GetGuildSpecialUser(const std::string& userId) const {
    const auto found = std::ranges::find(m_data.specialMembers, userId,
                                         [](const parse::ObjectPtr& user) { return GuildUtils::GetUserId(*user); });
    return found != m_data.specialMembers.end() ? *found : nullptr;
}

GuildManager::Card GuildManager::GetUserAssignedCard() const {
    // Plain members are not among the special members, so there is no card to look for.
    if (GetUserRole() == GUILD_ROLE::MEMBER) return nullptr;
    const parse::ObjectPtr user = GetGuildSpecialUser(GuildUtils::GetUserId(*m_data.user));
    return user ? GuildUtils::GetUserGuildCardData(*user) : nullptr;
}

bool GuildManager::IsUserAssignedGuildCard(const Card& card) const {
    // Compares the index alone, so a card whose stats have changed still counts as the one lent.
    // The given card must not be null.
    const Card lent = m_data.user ? GuildUtils::GetUserGuildCardData(*m_data.user) : nullptr;
    return lent && lent->m_collectedIndex == card->m_collectedIndex;
}

Routine GuildManager::QueryGuildSpecialMembers(Result result) {
    if (!Require(m_data.guild, "Guild", *result)) co_return;
    const std::vector<std::string> ids = GuildUtils::GetSpecialMemberIdList(*m_data.guild);
    co_await Find(result, parse::Query("GuildUser").WhereContainedIn("UserId", ids).Find(), &m_data.specialMembers);
    // After a failure the deck stays as it was, in step with the special members, and no event is
    // raised.
    if (!result->Success) co_return;

    m_data.deck.clear();
    for (const parse::ObjectPtr& user : m_data.specialMembers) {
        const Card card = GuildUtils::GetUserGuildCardData(*user);
        // A special member may lend nothing, so the deck can be shorter than the list of members.
        // It also means that the deck never holds a null.
        if (!card) continue;
        // GetGuildCard finds a card by this id, so it has to be set before the card goes into the
        // deck.
        card->SetUserId(GuildUtils::GetUserId(*user));
        card->SetIsGuildCard(true);
        card->m_cardState = CARD_STATE::VIEWED;
        m_data.deck.push_back(card);
    }
    OnSpecialMemberUpdatedCallback.Raise();
}

Routine GuildManager::AssignGuildCard(CallResult result, std::string userId, Card card, parse::Effect effect) {
    const parse::Json parameters{{"UserId", userId}, {"CardIndex", card->m_collectedIndex}};
    co_await Call(result, "assignGuildCard", parameters, effect);
    // Only the player's own row follows at once. The deck shows the new card after the next
    // QueryGuildSpecialMembers.
    if (result->Success && m_data.user) GuildUtils::SetUserGuildCardData(*m_data.user, card->GetSerializedString());
}

// The save of the change lends the card as the record holds it, in its own write, so it comes before that save.
void GuildManager::UpdateAssignedGuildCard(const Card& card) {
    // Also makes sure that the player's row exists, which is dereferenced below.
    if (!IsUserAssignedGuildCard(card)) return;
    const std::string userId = ParseManager::Instance().GetUserId();
    // The deck may be older than the last lending; the server's copy has to follow all the same.
    if (const Card lent = GetGuildCard(userId, card->m_collectedIndex)) lent->CopyCardStats(*card);
    // The row keeps a serialized copy of the card, which does not follow changes to the card
    // object and has to be written anew.
    GuildUtils::SetUserGuildCardData(*m_data.user, card->GetSerializedString());
    ParseManager::Instance().LendWithNextSave(card->m_collectedIndex);
}

void GuildManager::RemoveAssignedGuildCard(const Card& card) {
    // Has to come before the row is cleared, since the row is what tells which card is lent.
    if (!IsUserAssignedGuildCard(card)) return;
    const std::string userId = ParseManager::Instance().GetUserId();
    // Without a match GetGuildCard gives null, and as no entry of the deck is null, nothing is
    // erased.
    std::erase(m_data.deck, GetGuildCard(userId, card->m_collectedIndex));
    GuildUtils::SetUserGuildCardData(*m_data.user, "");
    ParseManager::Instance().LendWithNextSave(card->m_collectedIndex);
}

}  // namespace mv
