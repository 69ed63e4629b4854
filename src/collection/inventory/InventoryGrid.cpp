/*
 * Shows the player's cards in a scrolling list with a fixed set of widgets, which are bound to
 * other cards as rows leave the view. Load and Remove change the list of cards, SortCardList
 * orders it, and UpdateCardsPosition binds the widgets from m_scrollRow on. Load and Remove alone
 * may leave old cards on the widgets, so a sort or a call of UpdateCardsPosition has to follow
 * them. Badges rest on m_equipCardIndexList, a copy that must be renewed when a page changes.
 * Touches are passed on as events, and the owner decides what they do.
 */
#include "collection/inventory/InventoryGrid.h"

#include "account/FeatureHooks.h"
#include "backend/ParseManager.h"
#include "collection/cards/PowerCard.h"
#include "collection/inventory/Equipment.h"
#include "data/cards/PowerCardFactory.h"
#include "engine/widgets/ScrollArea.h"

namespace mv {
namespace {

// The step from one cell to the next. Rows run downwards, so y is negative, and -CARD_OFFSET.y is
// the height of a row.
constexpr Vec2 CARD_OFFSET{155, -315};
// A row stays bound until it has scrolled this much further than out of view.
constexpr float CARD_OFFSCREEN = 80;
constexpr int MIN_ROWS = 3;
constexpr float CARD_DOWN_SCALE = 0.95f;
constexpr float CARD_DOWN_DURATION = 0.05f;
constexpr float SCROLL_DURATION = 0.12f;
constexpr float TITLE_FADE_OUT_Y = 60;

// Index 6 with 4 cards in a row is column 2 of row 1, at (310, -315).
Vec2 GetPowerCardPosition(int index) {
    return CARD_OFFSET * Vec2(index % InventoryGrid::CARD_PER_ROW, index / InventoryGrid::CARD_PER_ROW);
}

PowerCardData::Order OrderOf(SORTING_OPTION sortType) {
    switch (sortType) {
        case SORTING_OPTION::BY_POWER: return PowerCardData::SortByPower(/*ascending=*/true);
        case SORTING_OPTION::BY_ENERGY: return PowerCardData::SortByEnergy(/*ascending=*/true);
        case SORTING_OPTION::BY_LEVEL: return PowerCardData::SortByLevel(/*ascending=*/false);
        case SORTING_OPTION::BY_RARITY: return PowerCardData::SortByRarity(/*ascending=*/false);
        case SORTING_OPTION::BY_DATE: return PowerCardData::SortByDate(/*ascending=*/false);
        // Meant for sorting by color. Sorting by use does not get here, as SortCardList handles it
        // first.
        default: return PowerCardData::SortByColor(/*ascending=*/true);
    }
}

}  // namespace

MV_NODE_TYPE(InventoryGrid);

bool InventoryGrid::IsUpgradable(const PowerCardData& card) {
    // Tested before the cost is looked up, so no cost is asked for a level beyond the last.
    if (card.GetIsMaxLevel() || card.GetIsGuildCard()) return false;
    const auto& player = ParseManager::Instance();
    const LevelUpResources cost = PowerCardFactory::GetLevelUpResources(card.m_rarity, card.m_level);
    // Both kinds of spark must suffice. For a cost of 10 small and 2 big, a player with 50 small
    // and 1 big gets false.
    return player.GetSmallColorSparks(card.m_color) >= cost.m_smallSparks &&
           player.GetBigColorSparks(card.m_color) >= cost.m_bigSparks;
}

void InventoryGrid::OnCreate() {
    m_scrollArea = &Child<ScrollArea>("List");
    m_playerCardRoot = &Child("PlayerCards");
    m_upgradeCapButton = &BindButton("Expand", [this] { ExpandClicked.Raise(); });
    m_powerCardList = NumberedChildren<PowerCard>("Card");
    m_guildCardList = NumberedChildren<PowerCard>("GuildCard");
    m_emptyGuildCardList = NumberedChildren("EmptyGuildCard");
    for (PowerCard* widget : m_powerCardList) BindCard(*widget);
    for (PowerCard* widget : m_guildCardList) BindCard(*widget);
    m_powerCardList.at(0)->SetTag("PowerCard0");
    m_scrollArea->Scrolled.Subscribe(this, &InventoryGrid::OnScroll);

    // Read once, when the grid is created; UpdateGuildPowerCards relies on it later.
    m_hasGuild = FeatureHooks::Instance().HasGuild();
    Child("GuildCards").SetActive(m_hasGuild);
    Child("CardTag").SetActive(m_hasGuild);
    // Without the guild section the player's cards move up to the start of the list. All scroll
    // sums use this y, so they need no case of their own.
    if (!m_hasGuild) m_playerCardRoot->SetY(0);
}

// Done once for each widget. The handlers pass the widget and not its card, because the card on it
// changes with scrolling.
void InventoryGrid::BindCard(PowerCard& widget) {
    auto& frame = widget.Child<Button>("Frame");
    frame.SetTouchable(true);
    frame.Pressed.Subscribe(this, [this, &widget] {
        ShowPressed(widget, true);
        CardPressed.Raise(widget);
    });
    frame.Lifted.Subscribe(this, [&widget] { ShowPressed(widget, false); });
    frame.Clicked.Subscribe(this, [this, &widget] { CardClicked.Raise(widget); });
    frame.Released.Subscribe(this, [this] { CardReleased.Raise(); });
}

void InventoryGrid::ShowPressed(PowerCard& widget, bool pressed) {
    // Stops the earlier scaling, so a quick tap does not leave the widget at the wrong size.
    Tweens::Kill(widget);
    Tweens::Scale(widget, pressed ? CARD_DOWN_SCALE : 1, CARD_DOWN_DURATION);
}

void InventoryGrid::Load() {
    // The grid keeps its own list of pointers: sorting it leaves the order of the record alone,
    // while the cards themselves are shared.
    m_cardDataList = ParseManager::Instance().GetInventoryCardList();
    for (const PowerCardPtr& card : m_cardDataList) card->InitCardPassive();
    UpdateEquipIndexList();
    UpdateScrollAreaContentLength();
}

void InventoryGrid::Remove(const PowerCardPtr& card) {
    // Matches the pointer, so another object for the same card would stay in the list.
    std::erase(m_cardDataList, card);
    UpdateScrollAreaContentLength();
}

void InventoryGrid::SortCardList(SORTING_OPTION sortType) {
    if (sortType == SORTING_OPTION::BY_IN_USE) {
        SortInUseCardsFirst();
    } else {
        // Stable, so cards that compare equal keep the order of the sort before: by power and then
        // by level leaves each level sorted by power.
        std::ranges::stable_sort(m_cardDataList, OrderOf(sortType));
    }
    UpdateCardsPosition();
}

// The cards in use keep their order; the others change places with them.
void InventoryGrid::SortInUseCardsFirst() {
    // Marks the place for the next card in use and never runs ahead of the loop. With C and E in
    // use, a b C d E becomes C b a d E and then C E a d b.
    auto next = m_cardDataList.begin();
    for (PowerCardPtr& card : m_cardDataList) {
        if (IsInUse(*card)) std::swap(card, *next++);
    }
}

void InventoryGrid::UpdateEquipIndexList() { m_equipCardIndexList = Equipment::GetEquipIndexList(); }

bool InventoryGrid::IsInUse(const PowerCardData& card) const {
    // The slot test covers the page shown, the guild deck page included. The set covers the other
    // pages and holds only the player's own cards, so a guild card must not be looked up by its
    // index there.
    return Equipment::GetPowerSlotIndex(card) ||
           (!card.GetIsGuildCard() && m_equipCardIndexList.contains(card.m_collectedIndex));
}

void InventoryGrid::UpdateCardsPosition() {
    UpdateGuildPowerCards();
    const int count = static_cast<int>(m_cardDataList.size());
    // Starts at the first card of the first bound row. With 10 cards and row 1, the widgets take
    // cards 4 to 9 and the rest are hidden.
    int index = m_scrollRow * CARD_PER_ROW;
    for (PowerCard* widget : m_powerCardList) {
        const PowerCardPtr card = index < count ? m_cardDataList[index] : nullptr;
        widget->SetActive(card != nullptr);
        widget->SetPowerCardData(card);
        if (!card) continue;
        widget->SetPosition(GetPowerCardPosition(index));
        widget->SetUpgradableIconVisible(IsUpgradable(*card));
        ShowEquipState(*widget);
        card->SetCardIndex(index++);
    }
    // True once the binding has reached the end of the list. The button then takes the cell after
    // the last card: for 10 cards, column 2 of row 2.
    m_upgradeCapButton->SetActive(index >= count);
    m_upgradeCapButton->SetPosition(GetPowerCardPosition(count));
}

void InventoryGrid::UpdateGuildPowerCards() {
    if (!m_hasGuild) return;
    const PowerCardList deck = FeatureHooks::Instance().GetGuildCards();
    for (std::size_t i = 0; i < m_guildCardList.size(); ++i) {
        // Places beyond the end of the deck show their empty frame instead. Cards beyond the last
        // widget are not shown.
        const PowerCardPtr card = i < deck.size() ? deck[i] : nullptr;
        m_emptyGuildCardList.at(i)->SetActive(!card);
        m_guildCardList[i]->SetActive(card != nullptr);
        m_guildCardList[i]->SetPowerCardData(card);
        if (card) ShowEquipState(*m_guildCardList[i]);
    }
}

void InventoryGrid::ShowEquipState(PowerCard& widget) const {
    const PowerCardData& card = *widget.Data();
    const bool isOnPage = Equipment::GetPowerSlotIndex(card).has_value();
    const char* frame = card.m_rarity == POWER_CARD_RARITY::LEGENDARY ? "card_inuse_legen" : "card_inuse";
    widget.Child<Sprite>("Selection").SetSprite(isOnPage ? frame : "");
    // A card in use loses its new mark, as the state tells which page it is on. Otherwise the new
    // states stay until the card is clicked, and a card taken off its page falls back to viewed.
    if (IsInUse(card)) {
        widget.SetCardState(isOnPage ? CARD_STATE::CURRENT_EQUIP : CARD_STATE::OTHER_EQUIP);
    } else if (card.m_cardState != CARD_STATE::BRAND_NEW && card.m_cardState != CARD_STATE::NEW) {
        widget.SetCardState(CARD_STATE::VIEWED);
    }
}

void InventoryGrid::UpdateScrollAreaContentLength() {
    // The expand button takes the cell after the last card.
    const int rows = std::max(MIN_ROWS, static_cast<int>(m_cardDataList.size()) / CARD_PER_ROW + 1);
    const float padding = Layout().Float("padding");
    m_scrollArea->SetContentLength(static_cast<float>(rows) * -CARD_OFFSET.y - m_playerCardRoot->Position().y +
                                   padding);
    // A shorter list can change the row and the title without a touch, so both are worked out
    // again here.
    OnScroll();
}

int InventoryGrid::GetScrollIndex() const {
    const float scrolled = m_scrollArea->Offset() + m_playerCardRoot->Position().y;
    // The first row to bind, from how far the player's own cards have scrolled. At 395 it is 315 /
    // 315, rounded up to 1, less 1, so still row 0. At 396 it is row 1. Over the guild section the
    // result is held at 0.
    return std::max(0, CeilToInt((scrolled - CARD_OFFSCREEN) / -CARD_OFFSET.y) - 1);
}

void InventoryGrid::OnScroll() {
    // The widgets are bound again only when the first row changes, not on each movement. The
    // right-hand call gives the new row whatever the order, since GetScrollIndex does not read
    // m_scrollRow.
    if (std::exchange(m_scrollRow, GetScrollIndex()) != GetScrollIndex()) UpdateCardsPosition();
    const Title title = GetTitle();
    // The tag in the list and the title over it trade places: as one fades out, the other fades
    // in.
    Child("CardTag").SetOpacity(title.isGuild ? 1 : 1 - title.alpha);
    Scrolled.Raise();
}

InventoryGrid::Title InventoryGrid::GetTitle() const {
    // The guild title holds for the first 60 units and is fully faded at their end, so the change
    // to the other title does not show as long as the player's cards start far enough below.
    const bool isAtGuild = m_hasGuild && m_scrollArea->Offset() <= TITLE_FADE_OUT_Y;
    const float distance = m_scrollArea->Offset() + (isAtGuild ? 0 : m_playerCardRoot->Position().y);
    // Full at the start of the section and gone 60 units before or after it; at a distance of 30
    // it is 0.5.
    return {isAtGuild, 1 - Clamp01(std::abs(distance) / TITLE_FADE_OUT_Y)};
}

void InventoryGrid::ScrollToTop(bool scrollToGuild) {
    ScrollArea& list = *m_scrollArea;
    Tweens::Kill(list);
    // The target is the start of the guild deck or of the player's own cards. Without a guild both
    // are 0.
    Tweens::Value(list, list.Offset(), scrollToGuild ? 0 : -m_playerCardRoot->Position().y, SCROLL_DURATION,
                  [&list](float offset) { list.SetOffset(offset); })
        .SetEase(Ease::Linear);
}

void InventoryGrid::SetScrollEnabled(bool enabled) { m_scrollArea->SetScrollEnabled(enabled); }

}  // namespace mv
