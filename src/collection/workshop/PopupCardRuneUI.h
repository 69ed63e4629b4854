// Shows an evolved card's runes, sells re-rolls for one of them, and asks before a rune is replaced.
#pragma once

#include "collection/workshop/WorkshopPopup.h"

namespace mv {

class RuneContentUI;
class RuneRow;

enum class CARD_RUNE_VIEW_TYPE { MAIN, RUNE_REROLL };

class PopupCardRuneUI : public WorkshopPopup {
public:
    void SetTargetCard(PowerCardPtr card) override;
    void CancelButtonClicked() override;

protected:
    void OnCreate() override;
    void PopupAboutToShow() override;

private:
    void SetCardRuneView(CARD_RUNE_VIEW_TYPE view, bool animated);
    void OnViewSettled();
    void SetOffersVisible(bool visible);
    void OpenSlot(int slot);
    void RerollButtonClicked();
    // False where the card that the reroll was paid for is gone.
    bool FollowPaidCard(CardInRecord card);
    // Without an offer, the question is whether to keep the current rune.
    void AskToReplace(const std::optional<RuneData>& offer);
    // Without an offer, the card keeps its rune.
    void Replace(const std::optional<RuneData>& offer);
    void BackButtonClicked();

    RuneRow* m_slots = nullptr;
    RuneRow* m_offers = nullptr;
    RuneContentUI* m_currentRune = nullptr;
    Node* m_modifyTitleBar = nullptr;
    Node* m_rerollContentRoot = nullptr;
    CARD_RUNE_VIEW_TYPE m_view = CARD_RUNE_VIEW_TYPE::MAIN;
    int m_selectedSlot = 0;
};

// The question before a rune is replaced or kept. On yes, closing it is up to the asker.
class PopupCardRuneReplaceUI : public PopupUIBase {
public:
    // Without a new rune it asks about keeping the old one.
    void SetRunes(const std::optional<RuneData>& oldRune, const std::optional<RuneData>& newRune,
                  const PowerCardData& card);
    void ConfirmButtonClicked() override;
};

}  // namespace mv
