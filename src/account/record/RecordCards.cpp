// The record's card inventory and power pages.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "account/FeatureHooks.h"
#include "account/record/PlayerRecord.h"
#include "backend/ParseUtils.h"
#include "data/GameData.h"
#include "data/cards/CardPackCollectionData.h"
#include "data/cards/PowerCardFactory.h"
#include "engine/platform/KeyValueStore.h"
#include "foundation/Global.h"
#include "services/analytics/AnalyticManager.h"

namespace mv {

namespace {

constexpr ColumnName INVENTORY{"CardInventory"};
constexpr ColumnName PAGES{"EquippedPowers"};
constexpr ColumnName GUILD_CHEST_POINTS{"GuildChestPoints"};

// Takes what stands before the first separator, and the separator, off the front of `text`.
std::string_view TakePiece(std::string_view& text, char separator) {
    // Without a separator, find gives npos and the whole text is the piece. The min below then
    // keeps remove_prefix from going past the end: "7" gives "7" and leaves nothing, while "7,9"
    // gives "7" and leaves "9".
    const std::string_view piece = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(piece.size() + 1, text.size()));
    return piece;
}

// Writes a slot in the form that FindSlotCard reads: "-1" for an empty slot, "12" on a player's
// own page and "userId:12" in the guild deck, which can hold the cards of several players. The
// text is never empty, which WritePage relies on to place its commas.
std::string SlotText(const PowerCardPtr& card, bool isGuildDeck) {
    if (!card) return "-1";
    const std::string index = std::to_string(card->m_collectedIndex);
    return isGuildDeck ? card->GetUserId() + ":" + index : index;
}

// The slot, naming one of `userId`'s cards that moved to another index, by its new one.
std::string FollowMovedCard(std::string_view slot, bool isGuildDeck, std::string_view userId,
                            const std::map<int, int>& moved) {
    std::string_view index = slot;
    // In the guild deck, TakePiece leaves only the number in `index`. Another member's card, or
    // the "-1" of an empty slot, does not match userId and stays as it is.
    if (isGuildDeck && TakePiece(index, ':') != userId) return std::string(slot);
    int collectedIndex = -1;
    std::from_chars(index.data(), index.data() + index.size(), collectedIndex);
    const auto found = moved.find(collectedIndex);
    if (found == moved.end()) return std::string(slot);
    // What stands before the number is kept: with 7 moved to 12, "u1:7" has a prefix of 4 - 1 = 3
    // characters and becomes "u1:12".
    return std::string(slot.substr(0, slot.size() - index.size())) + std::to_string(found->second);
}

// Pages that this copy chose, still to be saved, named its moved cards by the indices they had here, which are now the
// other copy's cards. Pages that the other copy chose name its own cards, which kept theirs.
void FollowMovedCards(RecordRow user, std::string_view userId, const std::map<int, int>& moved) {
    if (!user.Read().IsDirty(PAGES)) return;
    std::vector<std::string> pages = parse::ToStringList(user.Read().Get(PAGES));
    for (size_t page = 0; page < pages.size(); ++page) {
        // The old text is taken out and the page is built anew in its place, since a new index may
        // have more digits than the old one.
        const std::string slots = std::exchange(pages[page], "");
        // The end itself is still a valid start, so an empty slot after a last comma is kept and
        // the other slots stay in their places. With 7 moved to 12, "5,7,-1" becomes "5,12,-1".
        for (size_t start = 0; start <= slots.size();) {
            const size_t end = std::min(slots.find(',', start), slots.size());
            const std::string_view slot = std::string_view(slots).substr(start, end - start);
            if (start > 0) pages[page] += ',';
            pages[page] += FollowMovedCard(slot, page == PlayerRecord::GUILD_DECK_PAGE, userId, moved);
            start = end + 1;
        }
    }
    user.Set(PAGES, pages);
}

}  // namespace

// Builds the cards from the record's lines on the first call and returns the same list afterwards.
// RemakeCardsFromRecord empties m_inventoryList to have it built again.
PowerCardList& PlayerRecord::InitInventoryCardList() {
    if (m_inventoryList) return *m_inventoryList;
    PowerCardList& cards = m_inventoryList.emplace();
    for (const std::string& line : ParseUtils::GetUserInventoryDataList(User())) {
        // A line that this client cannot read stays in the record.
        const PowerCardPtr card = PowerCardData::Parse(line);
        if (!card) continue;
        // The card keeps the line exactly as the record has it, not as it would write it itself,
        // because FindCardParseIndex looks the card up by that text.
        card->SetParseData(line);
        card->SetUserId(GetUserId());
        cards.push_back(card);
    }
    return cards;
}

// A card whose line the record holds as it was stays the same card, so that a screen that holds it goes on changing the
// record's. One that another copy of the game changed or broke is no longer the record's (HoldsCard).
void PlayerRecord::RemakeCardsFromRecord() {
    if (!m_inventoryList) return;
    // The old list must be moved aside and the member emptied first, or InitInventoryCardList
    // would return the old cards. `before` also keeps those cards alive while they are matched by
    // their lines.
    const PowerCardList before = *std::exchange(m_inventoryList, std::nullopt);
    for (PowerCardPtr& card : InitInventoryCardList()) {
        const auto same = std::ranges::find(before, card->GetParseData(), &PowerCardData::GetParseData);
        if (same != before.end()) card = *same;
    }
}

// Compares pointers and not contents: another card object with the same line is not held.
bool PlayerRecord::HoldsCard(const PowerCardPtr& card) {
    return card && std::ranges::find(GetInventoryCardList(), card) != GetInventoryCardList().end();
}

int PlayerRecord::GetTotalCards() { return static_cast<int>(GetInventoryCardList().size()); }

// Gives null when no card has the index, as when it was removed meanwhile, so callers must check
// the result.
PowerCardPtr PlayerRecord::GetInventoryCardData(int collectedIndex) {
    for (const PowerCardPtr& card : GetInventoryCardList()) {
        if (card->m_collectedIndex == collectedIndex) return card;
    }
    spdlog::warn("PowerCardData not found");
    return nullptr;
}

void PlayerRecord::AddCardsToInventory(const PowerCardList& newCards) {
    if (newCards.empty()) return;
    PowerCardList& inventory = GetInventoryCardList();
    int next = GetCollectedCardIndex();
    for (const PowerCardPtr& card : newCards) {
        // The counter has no room left for next++, so all cards are numbered again from 0. With
        // 300 cards held, the next index is then 300. Cards added earlier in this loop are already
        // in both the inventory and the record, so they are numbered along with the rest.
        if (next == std::numeric_limits<int>::max()) next = RenumberCards();
        MarkFirstFind(*card);
        card->m_collectedIndex = next++;
        // The line is made only after the state and the index are set, and the record then gets
        // that same line. This keeps the card findable by its text.
        StoreCardLine(*card);
        Record().AddToList(INVENTORY, card->GetParseData());
        inventory.push_back(card);
        AnalyticManager::Instance().SendPowerCardOwned(card->m_powerIndex);
    }
    // The counter is saved once, after the loop, and before the callback, so that listeners find
    // all the new cards and a counter past them.
    SetCollectedCardIndex(next);
    GainedNewCardsCallback.Raise();
}

// Must run before the power is entered as found, since it decides by that list. Of two equal cards
// in one pack, the first is BRAND_NEW and enters the power, so the second is NEW. Legendary finds
// have their own list: a power already known as an ordinary card is BRAND_NEW again as a legendary
// one. Void cards count as known and are entered in neither list.
void PlayerRecord::MarkFirstFind(PowerCardData& card) {
    const int power = card.m_powerIndex;
    const bool isLegendary = card.m_rarity == POWER_CARD_RARITY::LEGENDARY;
    const bool isKnown =
        PowerCardFactory::IsVoidCard(card) || (isLegendary ? GetCardLegendFound(power) : GetCardFound(power));
    card.m_cardState = isKnown ? CARD_STATE::NEW : CARD_STATE::BRAND_NEW;
    if (!isKnown) isLegendary ? AddCardLegendFoundStatus(power) : AddCardFoundStatus(power);
}

int PlayerRecord::RenumberCards() {
    // Pages name cards by index, so they are read into card pointers before any index changes and
    // written back afterwards. Read later, an old index could lead to a different card.
    std::vector<PowerPage> pages;
    for (int page = 0; page < GetPowerPageCount(); ++page) pages.push_back(GetEquippedPowers(page));

    PowerCardList& cards = GetInventoryCardList();
    // Only the list in memory is sorted. The record's lines keep their order, which does no harm
    // because they are found by text and not by position. The stable sort leaves cards of the same
    // date in their present order.
    std::ranges::stable_sort(cards, PowerCardData::SortByDate(/*ascending=*/true));
    int next = 0;
    for (const PowerCardPtr& card : cards) {
        card->m_collectedIndex = next++;
        UpdateCardFromInventory(card);
    }
    for (int page = 0; page < std::ssize(pages); ++page) SetEquippedPowers(pages[page], page);
    return next;
}

// Gives a new index to each card whose index an earlier card in the list already has. With indices
// 5, 6, 5 and the counter at 7, the third card moves to 7, `moved` holds 5 to 7, and the counter
// becomes 8.
void PlayerRecord::RenumberCardsGainedElsewhereToo() {
    std::set<int> taken;
    int next = GetCollectedCardIndex();
    std::map<int, int> moved;
    for (const PowerCardPtr& card : GetInventoryCardList()) {
        // The insert fails for an index already seen, so the first card in the list's order keeps
        // its index and the later one moves.
        if (taken.insert(card->m_collectedIndex).second) continue;
        while (taken.contains(next)) ++next;
        moved[card->m_collectedIndex] = next;
        card->m_collectedIndex = next;
        taken.insert(next);
        UpdateCardFromInventory(card);
    }
    if (moved.empty()) return;
    // `next` is the last index given out, so the first free one is next + 1. The max keeps the
    // counter from ever going back.
    SetCollectedCardIndex(std::max(next + 1, GetCollectedCardIndex()));
    FollowMovedCards(Record(), GetUserId(), moved);
}

// Changes only the card. The caller must put the new line into the record as well, or the card can
// no longer be found there.
void PlayerRecord::StoreCardLine(PowerCardData& card) const {
    card.SetParseData(card.GetSerializedString());
    card.SetUserId(GetUserId());
}

// Finds the card's place in the record by its whole line, since the list in memory can be in
// another order or lack lines that could not be read. A column that is not an array counts as
// empty. The place holds only until the column next changes.
std::optional<size_t> PlayerRecord::FindCardParseIndex(const PowerCardData& card) const {
    const Json& lines = User().Get(INVENTORY);
    const Json line = card.GetParseData();
    for (size_t i = 0; lines.is_array() && i < lines.size(); ++i) {
        if (lines[i] == line) return i;
    }
    spdlog::warn("Parse Index not found!");
    return std::nullopt;
}

// Takes the pointer by value: a caller may pass an element of the very list that std::erase
// changes, and the copy keeps the card and the comparison intact. A card whose line is not in the
// record stays in the list too, so nothing is half removed.
void PlayerRecord::RemoveCardFromInventory(PowerCardPtr card) {
    const auto index = FindCardParseIndex(*card);
    if (!index) return spdlog::warn("Card not found!");
    std::erase(GetInventoryCardList(), card);
    Record().Edit(INVENTORY).erase(*index);
}

void PlayerRecord::UpdateCardFromInventory(const PowerCardPtr& card) {
    // The lookup has to come before StoreCardLine, because the record still holds the old line.
    // After it, the card would look for a text that the record does not have yet.
    const auto index = FindCardParseIndex(*card);
    if (!index) return spdlog::warn("Card not found!");
    StoreCardLine(*card);
    Record().Edit(INVENTORY)[*index] = card->GetParseData();
}

// Writes the lines to the key-value store and not to the record, joined by "|" into a single
// string.
void PlayerRecord::_SaveInventoryCardList() {
    std::string lines;
    for (const PowerCardPtr& card : GetInventoryCardList()) lines += (lines.empty() ? "" : "|") + card->GetParseData();
    KeyValueStore::SetString(INVENTORY, lines);
    KeyValueStore::Flush();
}

int PlayerRecord::GetCollectedCardIndex() const { return parse::ToInt(Data("collected_index")); }

void PlayerRecord::SetCollectedCardIndex(int index) { EditData("collected_index") = index; }

std::vector<int> PlayerRecord::GetCardFoundList() const { return parse::ToIntList(Data("card_status")); }

std::vector<int> PlayerRecord::GetCardLegendFoundList() const { return parse::ToIntList(Data("card_legend_status")); }

bool PlayerRecord::GetCardFound(int powerIndex) const { return std::ranges::count(GetCardFoundList(), powerIndex) > 0; }

bool PlayerRecord::GetCardLegendFound(int powerIndex) const {
    return std::ranges::count(GetCardLegendFoundList(), powerIndex) > 0;
}

// Appends without looking for the power first. MarkFirstFind calls it only for a power not yet
// found, which keeps the list free of duplicates.
void PlayerRecord::AddCardFoundStatus(int powerIndex) {
    std::vector<int> found = GetCardFoundList();
    found.push_back(powerIndex);
    EditData("card_status") = found;
}

void PlayerRecord::AddCardLegendFoundStatus(int powerIndex) {
    std::vector<int> found = GetCardLegendFoundList();
    found.push_back(powerIndex);
    EditData("card_legend_status") = found;
}

int PlayerRecord::GetInventoryCap() const { return ParseUtils::GetUserInventoryCap(User()); }

void PlayerRecord::SetInventoryCap(int count, bool relative) {
    EditData("inventory_cap") = Changed(GetInventoryCap(), count, relative);
}

// A cap above the maximum counts as reached too, since a relative change could step over it.
bool PlayerRecord::IsInventoryCapMax() const { return GetInventoryCap() >= Global::GameData->INVENTORY_CAP_MAX; }

int PlayerRecord::GetBuyCardPacksCount(const std::string& packId) const {
    return parse::ToInt(Data(ParseUtils::PACKS_BOUGHT, packId));
}

// Adds up only the packs now in the collection. Purchases of a pack that is no longer listed stay
// in the record but do not count here.
int PlayerRecord::GetBuyCardPacksCount() const {
    int total = 0;
    for (const CardPackData& pack : Global::CardPackCollectionData->m_cardPackList)
        total += GetBuyCardPacksCount(pack.m_id);
    return total;
}

void PlayerRecord::SetBuyCardPacksCount(const std::string& packId, int count, bool relative) {
    EditData(ParseUtils::PACKS_BOUGHT, packId) = Changed(GetBuyCardPacksCount(packId), count, relative);
}

void PlayerRecord::AddGuildChestPoints(int points) {
    Record().Set(GUILD_CHEST_POINTS, User().GetInt(GUILD_CHEST_POINTS) + points);
}

int PlayerRecord::GetPowerPageCount() const { return ParseUtils::GetUserPowerPageCount(User()); }

void PlayerRecord::IncreasePowerPageCount() { EditData("power_pages") = GetPowerPageCount() + 1; }

int PlayerRecord::GetEquippedIndex() const { return User().GetInt("EquippedIndex"); }

void PlayerRecord::SetEquippedIndex(int index) { Record().Set("EquippedIndex", index); }

PowerPage PlayerRecord::GetEquippedPowers(int equipIndex) {
    return ReadPage(equipIndex, equipIndex == GUILD_DECK_PAGE);
}

void PlayerRecord::SetEquippedPowers(const PowerPage& cards, int equipIndex) {
    WritePage(cards, equipIndex, equipIndex == GUILD_DECK_PAGE);
}

// Reads the slots as bare indices of this player's cards, whatever the page. Use it together with
// SetOwnPowers: a slot written with an owner before the number would read as empty here.
PowerPage PlayerRecord::GetOwnPowers(int equipIndex) { return ReadPage(equipIndex, /*isGuildDeck=*/false); }

void PlayerRecord::SetOwnPowers(const PowerPage& cards, int equipIndex) {
    WritePage(cards, equipIndex, /*isGuildDeck=*/false);
}

// A page that does not exist, or a negative index, gives a page of empty slots. The page's size
// decides how many slots are read: missing ones read as empty and extra ones are ignored.
PowerPage PlayerRecord::ReadPage(int equipIndex, bool isGuildDeck) {
    const std::vector<std::string> pages = parse::ToStringList(User().Get(PAGES));
    PowerPage cards;
    if (equipIndex < 0 || equipIndex >= std::ssize(pages)) return cards;
    std::string_view slots = pages[equipIndex];
    for (PowerCardPtr& card : cards) card = FindSlotCard(TakePiece(slots, ','), isGuildDeck);
    return cards;
}

PowerCardPtr PlayerRecord::FindSlotCard(std::string_view slot, bool isGuildDeck) {
    // Of "u1:12" this takes "u1" and leaves "12". An empty guild slot, "-1", has no colon, so all
    // of it is taken as the owner and nothing is left to read as a number.
    const std::string owner = isGuildDeck ? std::string(TakePiece(slot, ':')) : GetUserId();
    int collectedIndex = -1;
    // When there is no number to read, from_chars leaves collectedIndex at -1, so broken text and
    // empty slots both end at the check below.
    std::from_chars(slot.data(), slot.data() + slot.size(), collectedIndex);
    if (collectedIndex < 0) return nullptr;
    if (owner != GetUserId()) return FeatureHooks::Instance().GetGuildCard(owner, collectedIndex);
    // A card no longer held, as one broken, is on no page: its slot reads as empty.
    const PowerCardList& held = GetInventoryCardList();
    const auto card = std::ranges::find(held, collectedIndex, &PowerCardData::m_collectedIndex);
    return card == held.end() ? nullptr : *card;
}

void PlayerRecord::WritePage(const PowerPage& cards, int equipIndex, bool isGuildDeck) {
    std::vector<std::string> pages = parse::ToStringList(User().Get(PAGES));
    // Writing past the last page adds empty pages up to it: with 2 pages, writing page 4 makes 5.
    // The index must not be negative, for which at() throws.
    if (equipIndex >= std::ssize(pages)) pages.resize(equipIndex + 1);
    std::string& page = pages.at(equipIndex);
    page.clear();
    // Empty slots are written too, so that each card keeps its position: cards 7, none and 9
    // become "7,-1,9".
    for (const PowerCardPtr& card : cards) page += (page.empty() ? "" : ",") + SlotText(card, isGuildDeck);
    Record().Set(PAGES, pages);
}

}  // namespace mv
