// The card-pack scene. It sells packs, or, when cards are waiting in the game session, only reveals those.
#pragma once

#include "collection/packs/CardPlate.h"
#include "data/cards/CardPackCollectionData.h"
#include "ui/UIBaseController.h"

namespace mv {

class TutorialMenuManager;

// The layout key "m_cardPackIdList" names the packs, in the order of `CARD_PLATE_TYPE`.
class CardShopMenuController : public UIBaseController {
public:
    bool AndroidBackButtonClicked() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    bool AcceptsClicks() const override { return m_isShopOpen; }

private:
    // The shop
    void BindPack(CARD_PLATE_TYPE type, const std::string& id);
    void UpdatePriceLabels();
    // The first tap selects a pack, the second buys it.
    void PackButtonClicked(CARD_PLATE_TYPE type);
    void SelectPack(std::optional<CARD_PLATE_TYPE> selected);
    bool CanBuy(const CardPackData& pack) const;
    Routine BuyCardPack(CARD_PLATE_TYPE type);
    Routine BuyTutorialCard();

    // The plate
    void RevealPendingCards();
    void OpenPack(CARD_PLATE_TYPE type, PowerCardList cards, int guildChestPoints);
    void ShowShopItems();
    void DropPlate();
    void OnCardPlateEnded();

    TutorialMenuManager* m_tutorialMenuManager = nullptr;
    CardPlate* m_cardPlate = nullptr;
    Node* m_shopItems = nullptr;
    Node* m_topBar = nullptr;
    std::vector<Node*> m_packTiles;
    std::vector<CardPackData> m_cardPackList;
    std::optional<CARD_PLATE_TYPE> m_selectedPack;
    // False from a purchase until the shop is back.
    bool m_isShopOpen = true;
    bool m_openCardOnly = false;
    bool m_unloadSelf = false;
};

}  // namespace mv
