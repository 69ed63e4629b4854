// The scrolling list of the inventory: the guild deck, then the player's own cards on a fixed pool of widgets.
#pragma once

#include <set>

#include "collection/inventory/SortingOption.h"
#include "data/cards/PowerCardData.h"
#include "ui/UIBase.h"

namespace mv {

class PowerCard;
class ScrollArea;

class InventoryGrid : public UIBase {
public:
    static constexpr int CARD_PER_ROW = 4;

    // The player has the sparks for the card's next level. Gold is not looked at.
    static bool IsUpgradable(const PowerCardData& card);

    Event<PowerCard&> CardPressed;
    Event<PowerCard&> CardClicked;
    Event<> CardReleased;
    Event<> ExpandClicked;
    Event<> Scrolled;

    // Takes the cards of the player's record, in its order.
    void Load();
    void Remove(const PowerCardPtr& card);
    void SortCardList(SORTING_OPTION sortType);
    const PowerCardList& Cards() const { return m_cardDataList; }

    void UpdateEquipIndexList();
    // On any of the player's pages.
    bool IsInUse(const PowerCardData& card) const;
    // Binds the widgets to the rows in view, and renews their badges.
    void UpdateCardsPosition();

    void ScrollToTop(bool scrollToGuild);
    void SetScrollEnabled(bool enabled);
    // The title over the list: it fades as its section scrolls away.
    struct Title {
        bool isGuild;
        float alpha;
    };
    Title GetTitle() const;

    static void ShowPressed(PowerCard& widget, bool pressed);

protected:
    void OnCreate() override;

private:
    void BindCard(PowerCard& widget);
    void OnScroll();
    int GetScrollIndex() const;
    void UpdateScrollAreaContentLength();
    void SortInUseCardsFirst();
    void UpdateGuildPowerCards();
    void ShowEquipState(PowerCard& widget) const;

    ScrollArea* m_scrollArea = nullptr;
    Node* m_playerCardRoot = nullptr;
    Node* m_upgradeCapButton = nullptr;
    std::vector<PowerCard*> m_powerCardList;
    std::vector<PowerCard*> m_guildCardList;
    std::vector<Node*> m_emptyGuildCardList;
    PowerCardList m_cardDataList;
    std::set<int> m_equipCardIndexList;
    int m_scrollRow = 0;
    bool m_hasGuild = false;
};

}  // namespace mv
