/*
 * Shows a card's runes in slots and lets one of them be rerolled for gems. Opening a slot slides
 * in the reroll view; a reroll pays, saves, and then shows a row of offers. Picking an offer, or
 * the current rune, opens PopupCardRuneReplaceUI, whose yes leads to Replace, which saves the card
 * and slides back. In the reroll view, active m_offers stand for a reroll that is paid but
 * undecided, and the Current and Back buttons act on that. Once gems are spent, FollowPaidCard
 * brings the card in line with the record before it is used.
 */
#include "collection/workshop/PopupCardRuneUI.h"

#include "backend/ParseManager.h"
#include "collection/cards/RuneContentUI.h"
#include "collection/workshop/RuneRow.h"
#include "data/cards/CardBalanceData.h"
#include "data/enums/ItemEnums.h"
#include "foundation/AudioManager.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/PriceLabel.h"

namespace mv {
namespace {

constexpr float TITLE_BAR_Y = 15;
constexpr float TITLE_BAR_AWAY_Y = 315;
constexpr float REROLL_CONTENT_Y = -205;
constexpr float REROLL_CONTENT_AWAY_Y = -1005;
constexpr float SLIDE_DURATION = 0.3f;
constexpr float RUNE_OFFSET_X = 120;

}  // namespace

MV_NODE_TYPE(PopupCardRuneUI);
MV_NODE_TYPE(PopupCardRuneReplaceUI);

void PopupCardRuneUI::OnCreate() {
    WorkshopPopup::OnCreate();
    m_slots = &Child<RuneRow>("Slots");
    m_offers = &Child<RuneRow>("Offers");
    m_currentRune = &Child<RuneContentUI>("Current/Content");
    m_modifyTitleBar = &Child("RerollTitle");
    m_rerollContentRoot = &Child("RerollContent");

    m_slots->Picked.Subscribe(this, &PopupCardRuneUI::OpenSlot);
    m_offers->Picked.Subscribe(this, [this](int offer) { AskToReplace(m_offers->Content(offer).Rune()); });
    BindButton("Current", [this] {
        // Before a reroll there is nothing to decide, so the click is ignored. Afterwards it means
        // keeping the current rune, which is passed on as an empty offer.
        if (m_offers->IsActive()) AskToReplace(std::nullopt);
    });
    BindButton("Reroll", &PopupCardRuneUI::RerollButtonClicked);
    BindButton("Back", &PopupCardRuneUI::BackButtonClicked);
}

void PopupCardRuneUI::SetTargetCard(PowerCardPtr card) {
    WorkshopPopup::SetTargetCard(std::move(card));
    // A card without runes still fills the row, with default slots, so that no runes of a card
    // shown earlier remain.
    m_slots->SetRunes(m_targetCard->Runes().value_or(PowerCardData::RuneSlots{}), *m_targetCard);
}

void PopupCardRuneUI::PopupAboutToShow() {
    WorkshopPopup::PopupAboutToShow();
    Child<PriceLabel>("Reroll/Price").SetPrice(SHOP_ITEM_TYPE::GEM, Global::CardBalanceData->m_runeRerollCost);
    SetCardRuneView(CARD_RUNE_VIEW_TYPE::MAIN, /*animated=*/false);
}

void PopupCardRuneUI::SetCardRuneView(CARD_RUNE_VIEW_TYPE view, bool animated) {
    m_view = view;
    const bool isReroll = view == CARD_RUNE_VIEW_TYPE::RUNE_REROLL;
    if (isReroll) {
        // Puts the view back to its state before a reroll. Offers left from a slot opened earlier
        // would otherwise show, and Back would ask about them.
        SetOffersVisible(false);
        PlaySound(Audio::UI_RUNE_PLATE_SLIDE_IN);
    }
    // Both views show while one slides over the other.
    for (Node* part : {m_modifyTitleBar, m_rerollContentRoot, &Child("MainContent"), &Child("Close")}) {
        part->SetActive(true);
    }
    // Raised before the slide is built, because OnViewSettled lowers it when the slide ends.
    // Raised after an immediate completion, it would stay on.
    m_isAnimating = true;
    const Tween slide =
        Tweens::Sequence(*this)
            .Append(Tweens::MoveY(*m_modifyTitleBar, isReroll ? TITLE_BAR_Y : TITLE_BAR_AWAY_Y, SLIDE_DURATION))
            .Join(Tweens::MoveY(*m_rerollContentRoot, isReroll ? REROLL_CONTENT_Y : REROLL_CONTENT_AWAY_Y,
                                SLIDE_DURATION))
            .OnComplete([this] { OnViewSettled(); });
    // Finishes the same slide at once, so the parts end in the same places with or without
    // animation.
    if (!animated) slide.Complete();
}

// Hides what belongs to the view that was left, now that the slide no longer needs both. It goes
// by m_view, which SetCardRuneView sets before starting the slide.
void PopupCardRuneUI::OnViewSettled() {
    m_isAnimating = false;
    const bool isReroll = m_view == CARD_RUNE_VIEW_TYPE::RUNE_REROLL;
    m_modifyTitleBar->SetActive(isReroll);
    m_rerollContentRoot->SetActive(isReroll);
    Child("MainContent").SetActive(!isReroll);
    m_cancelBtn->SetActive(!isReroll);
}

void PopupCardRuneUI::SetOffersVisible(bool visible) {
    m_offers->SetActive(visible);
    Child("OffersHint").SetActive(visible);
    Child("RerollHint").SetActive(!visible);
}

void PopupCardRuneUI::OpenSlot(int slot) {
    // Replace writes to this slot and FollowPaidCard reads it to redraw the current rune, so it
    // must stay the same until the reroll is decided.
    m_selectedSlot = slot;
    m_currentRune->SetRuneData(m_slots->Content(slot).Rune(), *m_targetCard);
    SetCardRuneView(CARD_RUNE_VIEW_TYPE::RUNE_REROLL, /*animated=*/true);
}

void PopupCardRuneUI::RerollButtonClicked() {
    const int price = Global::CardBalanceData->m_runeRerollCost;
    if (!m_manager->CanPayOrOfferShop(SHOP_ITEM_TYPE::GEM, price)) return;
    FetchRecordThen([this, price] {
        // Tested on the fetched record and before any gems are taken, so a card that fails the
        // check costs the player nothing.
        if (!IsRecordsCard(m_targetCard, *this)) return;
        ParseManager::Instance().SetGem(-price, /*relative=*/true);
        // The offers are drawn in the callback of the save that carries the payment, so the player
        // sees them only after the price has been taken.
        SaveThen([this] {
            if (!FollowPaidCard(FollowRecordsCard())) return;
            m_offers->SetOffers(Global::CardBalanceData->GetRandomRuneDataList(*m_targetCard, RuneRow::PANEL_COUNT),
                                *m_targetCard);
            SetOffersVisible(true);
            m_offers->SlideIn();
        });
    });
}

// The reroll is paid, so what it offers goes on the record's card, whatever another copy did to the card since. One
// that another copy broke has nothing to take it: the price goes back.
bool PopupCardRuneUI::FollowPaidCard(CardInRecord card) {
    switch (card) {
        case CardInRecord::AS_SHOWN: return true;
        case CardInRecord::CHANGED:
            // The slots and the current rune are both redrawn, so that the question in
            // AskToReplace compares an offer with the rune the card holds now.
            m_slots->SetRunes(m_targetCard->Runes().value_or(PowerCardData::RuneSlots{}), *m_targetCard);
            m_currentRune->SetRuneData(m_slots->Content(m_selectedSlot).Rune(), *m_targetCard);
            return true;
        case CardInRecord::BROKEN: break;
    }
    // Gives back as a positive amount what RerollButtonClicked took as a negative one: a price of
    // 20 goes out as -20 and returns as +20.
    ParseManager::Instance().SetGem(Global::CardBalanceData->m_runeRerollCost, /*relative=*/true);
    SaveThen([this] { TellCardBroken(); });
    return false;
}

void PopupCardRuneUI::AskToReplace(const std::optional<RuneData>& offer) {
    auto& question = m_manager->GetPopup<PopupCardRuneReplaceUI>(POPUP_TYPE::CARD_RUNE_REPLACE);
    question.SetRunes(m_currentRune->Rune(), offer, *m_targetCard);
    question.PopupUIButtonCallback.Subscribe(this, [this, offer](PopupUIBase& popup, bool yes) {
        // One answer ends the subscription, whether yes or no. Left in place, it would run again
        // at the next question and replace the rune with an offer from this one.
        popup.PopupUIButtonCallback.Unsubscribe(this);
        if (!yes) return;
        popup.Close();
        Replace(offer);
    });
    m_manager->ShowPopup(question);
}

void PopupCardRuneUI::Replace(const std::optional<RuneData>& offer) {
    FetchRecordThen([this, offer] {
        if (!FollowPaidCard(FollowRecordsCard())) return;
        // Kept, the rune is the one that the record's card holds.
        if (offer) m_targetCard->SetRuneData(offer, m_selectedSlot);
        SaveCardThen([this] {
            // Setting the same card again refills the slots, so the main view slides in with the
            // new rune already in place.
            SetTargetCard(m_targetCard);
            m_manager->NotifyPopupUIUpdate(*this);
            SetCardRuneView(CARD_RUNE_VIEW_TYPE::MAIN, /*animated=*/true);
        });
    });
}

void PopupCardRuneUI::BackButtonClicked() {
    const auto goBack = [this] { SetCardRuneView(CARD_RUNE_VIEW_TYPE::MAIN, /*animated=*/true); };
    // Without offers no payment is at stake, so going back needs no question. With them, the paid
    // offers would be lost, and the player is asked first.
    if (!m_offers->IsActive()) {
        goBack();
        return;
    }
    m_manager->AskYesNo(*this, Language::Get("msg_title_warning", "Message"),
                        Language::Get("msg_replace_rune_cancel", "Message"), goBack);
}

void PopupCardRuneUI::CancelButtonClicked() {
    // In the reroll view, cancel goes one view back and leaves the popup open.
    m_view == CARD_RUNE_VIEW_TYPE::RUNE_REROLL ? BackButtonClicked() : WorkshopPopup::CancelButtonClicked();
}

void PopupCardRuneReplaceUI::SetRunes(const std::optional<RuneData>& oldRune, const std::optional<RuneData>& newRune,
                                      const PowerCardData& card) {
    SetTitle(Language::Get(newRune ? "msg_replace_rune_title" : "msg_keep_rune_title", "Message"));
    Child<Label>("Question")
        .SetText(Language::Get(newRune ? "msg_replace_rune_desc" : "msg_keep_rune_desc", "Message"));
    Child<RuneContentUI>("Old/Content").SetRuneData(oldRune, card);
    Child<RuneContentUI>("New/Content").SetRuneData(newRune, card);
    // On its own the old rune stands in the middle, at 0. With a new rune beside it, it moves to
    // -120 to make room for the arrow and the other rune.
    Child("Old").SetX(newRune ? -RUNE_OFFSET_X : 0);
    Child("New").SetActive(newRune.has_value());
    Child("Arrow").SetActive(newRune.has_value());
}

void PopupCardRuneReplaceUI::ConfirmButtonClicked() {
    PlaySound(Audio::UI_RUNE_SELECTED);
    TriggerCallback(true);
}

}  // namespace mv
