// Evolves a card that has reached its evolve level, and lets the player choose the rune for a new slot.
#pragma once

#include "collection/cards/RuneChooser.h"
#include "collection/workshop/WorkshopPopup.h"

namespace mv {

class RewardIcon;
class RuneRow;
struct EvolveRequirements;

enum class CARD_EVOLVE_VIEW_TYPE { MAIN, RUNE_SELECT };

class PopupCardEvolveUI : public WorkshopPopup, public RuneChooser {
public:
    void SetTargetCard(PowerCardPtr card) override;
    void SetSelectRunePopup(PowerCardPtr card, int runeIndex, const std::vector<RuneData>& offers) override;
    void CancelButtonClicked() override;

protected:
    void OnCreate() override;
    void PopupAboutToShow() override;

private:
    // Looked up anew from the target card's rarity on each call, so a target card must be set
    // first.
    EvolveRequirements Cost() const;
    void SetCardEvolveView(CARD_EVOLVE_VIEW_TYPE view);
    void ShowCost();

    void EvolveButtonClicked();
    bool CanPay() const;
    void Pay() const;
    Routine PlayEvolveCardAnimation();
    Routine ConsumeMaterials();

    void SelectRune(std::optional<int> offer);
    void ConfirmRuneButtonClicked();
    Routine PlayConfirmRuneAnimation(int offer);
    void KeepFirstOffer();

    Node* m_evolveContentRoot = nullptr;
    // Used from the front by ShowCost. ConsumeMaterials depends on that order when it stops at the
    // first inactive icon.
    std::vector<RewardIcon*> m_reqIcons;
    RuneRow* m_offers = nullptr;
    CARD_EVOLVE_VIEW_TYPE m_view = CARD_EVOLVE_VIEW_TYPE::MAIN;
    // The slot that receives the rune, as returned by EvolveCard or handed to SetSelectRunePopup.
    int m_runeIndex = 0;
    // An index into m_offers, or empty while nothing is picked, in which case ConfirmRune stays
    // disabled.
    std::optional<int> m_selectedOffer;
};

}  // namespace mv
