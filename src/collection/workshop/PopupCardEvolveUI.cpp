/*
 * Runs the evolve popup in two views: MAIN shows the price, RUNE_SELECT the rune offers. Pressing
 * Evolve checks the card and the price, draws offers, pays, evolves the card with the first offer,
 * saves, and plays the animation that ends in the rune view. There the player confirms an offer,
 * which is written to the record's card and saved again, or cancels and keeps the first one.
 * SetSelectRunePopup enters at the rune view without a payment. Both endings need m_runeIndex and
 * m_offers to be set beforehand.
 */
#include "collection/workshop/PopupCardEvolveUI.h"

#include "account/FeatureHooks.h"
#include "backend/ParseManager.h"
#include "collection/cards/PowerCard.h"
#include "collection/cards/RuneContentUI.h"
#include "collection/workshop/RuneRow.h"
#include "data/cards/CardBalanceData.h"
#include "data/enums/ItemEnums.h"
#include "engine/particles/Particles.h"
#include "foundation/AudioManager.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/UIUtils.h"
#include "ui/effects/SequentialLightEffect.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/PriceLabel.h"
#include "ui/widgets/RewardIcon.h"

namespace mv {
namespace {

constexpr float FADE = 0.3f;
constexpr float SWELL = 0.5f;
constexpr float STAY = 1;
constexpr float SMASH = 0.06f;
constexpr float REQUIREMENT_GAP = 82;

struct SparkCost {
    POWER_CARD_COLOR color;
    int count;
};

// The card's own colour first, then each of the others if they are asked for.
std::vector<SparkCost> SparkCosts(const EvolveRequirements& cost, POWER_CARD_COLOR core) {
    // With 3 core sparks and 1 of the others, the list holds the core colour with 3 and then each
    // other colour with 1. With 0 of the others it holds the core entry alone.
    std::vector<SparkCost> sparks{{core, cost.m_coreSparks}};
    for (const POWER_CARD_COLOR color : EnumValues<POWER_CARD_COLOR>()) {
        if (color != core && cost.m_otherSparks > 0) sparks.push_back({color, cost.m_otherSparks});
    }
    return sparks;
}

void ShowStock(RewardIcon& icon, int need, int have) {
    icon.m_label->SetText(fmt::format("{}({})", need, have));
    // The stock goes before the need here, the reverse of this function's own parameters. A need
    // of 3 with 5 in stock reads "3(5)".
    UIUtils::CheckResourceLabel(*icon.m_label, have, need);
}

}  // namespace

MV_NODE_TYPE(PopupCardEvolveUI);

void PopupCardEvolveUI::OnCreate() {
    WorkshopPopup::OnCreate();
    m_evolveContentRoot = &Child("EvolveContent");
    m_reqIcons = NumberedChildren<RewardIcon>("Requirement");
    m_offers = &Child<RuneRow>("Offers");
    m_offers->Picked.Subscribe(this, [this](int offer) { SelectRune(offer); });
    BindButton("Evolve", &PopupCardEvolveUI::EvolveButtonClicked);
    BindButton("ConfirmRune", &PopupCardEvolveUI::ConfirmRuneButtonClicked);
}

void PopupCardEvolveUI::PopupAboutToShow() {
    WorkshopPopup::PopupAboutToShow();
    for (SequentialLightEffect* lights : FindAll<SequentialLightEffect>()) lights->PlayEffect();
    // Drops a choice left from the last time the popup was shown, which also disables the confirm
    // button until an offer is picked.
    SelectRune(std::nullopt);
}

void PopupCardEvolveUI::SetTargetCard(PowerCardPtr card) {
    WorkshopPopup::SetTargetCard(std::move(card));
    ShowCost();
    SetCardEvolveView(CARD_EVOLVE_VIEW_TYPE::MAIN);
}

void PopupCardEvolveUI::SetSelectRunePopup(PowerCardPtr card, int runeIndex, const std::vector<RuneData>& offers) {
    WorkshopPopup::SetTargetCard(std::move(card));
    // Has to be a slot of this same card, since the rune chosen later is written to it.
    m_runeIndex = runeIndex;
    m_offers->SetOffers(offers, *m_targetCard);
    SetCardEvolveView(CARD_EVOLVE_VIEW_TYPE::RUNE_SELECT);
}

void PopupCardEvolveUI::SetCardEvolveView(CARD_EVOLVE_VIEW_TYPE view) {
    m_view = view;
    const bool isMain = view == CARD_EVOLVE_VIEW_TYPE::MAIN;
    m_evolveContentRoot->SetActive(isMain);
    // ConsumeMaterials fades this root to 0, so without the reset the main view would come back
    // transparent.
    m_evolveContentRoot->SetOpacity(1);
    Child("RuneContent").SetActive(!isMain);
    SetTitle(Language::Get(isMain ? "ui_evolve" : "ui_rune"));
}

EvolveRequirements PopupCardEvolveUI::Cost() const {
    return Global::CardBalanceData->GetEvolveRequirements(m_targetCard->m_rarity);
}

void PopupCardEvolveUI::ShowCost() {
    const auto& player = ParseManager::Instance();
    const EvolveRequirements cost = Cost();
    Child<PriceLabel>("Evolve/Price").SetPrice(SHOP_ITEM_TYPE::GOLD, cost.m_gold);

    int shown = 0;
    for (const auto [color, count] : SparkCosts(cost, m_targetCard->m_color)) {
        // Icons are taken from the front without gaps, sparks in the order of SparkCosts and then
        // bolts. With too few Requirement children, `at` throws.
        RewardIcon& icon = *m_reqIcons.at(shown++);
        icon.SetBigSparkIcon(count, color);
        ShowStock(icon, count, player.GetBigColorSparks(color));
    }
    if (cost.m_bolts > 0) {
        RewardIcon& icon = *m_reqIcons.at(shown++);
        icon.SetBoltSparkIcon(cost.m_bolts);
        ShowStock(icon, cost.m_bolts, player.GetBoltSpark());
    }
    UIUtils::AlignSpritesHorizontally(m_reqIcons, shown, REQUIREMENT_GAP);
}

// If not, the player is told what is missing.
bool PopupCardEvolveUI::CanPay() const {
    const auto& player = ParseManager::Instance();
    const EvolveRequirements cost = Cost();
    // Sparks take precedence in the message, so a player short of both sparks and bolts hears
    // about the sparks. Gold is looked at only once the materials suffice.
    const bool lacksSparks = std::ranges::any_of(SparkCosts(cost, m_targetCard->m_color), [&](SparkCost sparks) {
        return player.GetBigColorSparks(sparks.color) < sparks.count;
    });
    if (lacksSparks || player.GetBoltSpark() < cost.m_bolts) {
        m_manager->ShowMessage(lacksSparks ? "msg_no_big_sparks" : "msg_no_bolts");
        return false;
    }
    return m_manager->CanPayOrOfferShop(SHOP_ITEM_TYPE::GOLD, cost.m_gold);
}

// Takes each cost as a negative relative amount, so a price of 500 gold is passed as -500. Nothing
// is checked here: CanPay has to have succeeded for the same card first.
void PopupCardEvolveUI::Pay() const {
    auto& player = ParseManager::Instance();
    const EvolveRequirements cost = Cost();
    player.SetGold(-cost.m_gold, /*relative=*/true);
    player.SetBoltSpark(-cost.m_bolts, /*relative=*/true);
    for (const auto [color, count] : SparkCosts(cost, m_targetCard->m_color)) {
        player.SetBigColorSparks(-count, color, /*relative=*/true);
    }
}

void PopupCardEvolveUI::EvolveButtonClicked() {
    if (!IsRecordsCard(m_targetCard, *this) || !CanPay()) return;
    // Drawn before Pay, so a card that no rune fits costs nothing, and `offers.front()` below has
    // an element to return.
    const auto offers = Global::CardBalanceData->GetRandomRuneDataList(*m_targetCard, RuneRow::PANEL_COUNT);
    if (offers.empty()) {
        m_manager->ShowMessage("msg_no_rune_fits");
        return;
    }
    Pay();
    // The saved card holds the first offer, in case the player never chooses.
    m_runeIndex = m_targetCard->EvolveCard(offers.front());
    m_offers->SetOffers(offers, *m_targetCard);
    SaveCardThen([this] { Start(PlayEvolveCardAnimation()); });
}

// m_isAnimating stays set across all the waits, including those of ConsumeMaterials, which is
// awaited inside. The smash comes 2.16 s after the start: 0.6 s for the materials, 1.5 s for the
// swell and the hover, 0.06 s for the drop.
Routine PopupCardEvolveUI::PlayEvolveCardAnimation() {
    m_isAnimating = true;
    co_await ConsumeMaterials();

    auto& shine = Child<Particles>("Shine");
    PlaySound(Audio::CARD_EVOLVE_FLOAT);
    shine.Play();
    Tweens::Scale(*m_previewCard, 1.2f, SWELL);
    co_await WaitSeconds(SWELL + STAY);
    shine.Stop();
    Tweens::Scale(*m_previewCard, 1, SMASH).SetEase(Ease::OutQuart);
    co_await WaitSeconds(SMASH);

    PlaySound(Audio::CARD_EVOLVE_SMASH);
    Child<Particles>("Smash").Play();
    Tweens::Shake(*this, Vec2(60), 0.25f, 60);
    m_previewCard->ShowRuneSlotsAnimation(FADE);
    SetCardEvolveView(CARD_EVOLVE_VIEW_TYPE::RUNE_SELECT);
    m_offers->SlideIn();
    m_isAnimating = false;
}

Routine PopupCardEvolveUI::ConsumeMaterials() {
    const auto copies = NumberedChildren<Sprite>("Material");
    // Ends at the first inactive icon, which works because ShowCost fills them from the front.
    // There must be a Material child for each active icon, or `at` throws.
    for (std::size_t i = 0; i < m_reqIcons.size() && m_reqIcons[i]->IsActive(); ++i) {
        Sprite& copy = *copies.at(i);
        copy.SetSprite(m_reqIcons[i]->m_icon->SpriteName());
        copy.SetWorldPosition(m_reqIcons[i]->m_icon->WorldPosition());
        copy.SetScale(0.75f);
        // Separate sprites do the flying, so the requirement icons can keep their places while
        // their root fades out at the same time.
        Tweens::Sequence(copy)
            .Append(Tweens::Scale(copy, 1, FADE).SetEase(Ease::Linear))
            .Append(Tweens::MoveWorld(copy, m_previewCard->IconWorldPosition(), FADE))
            .Append(Tweens::Scale(copy, 0, FADE).SetEase(Ease::Linear));
    }
    PlaySound(Audio::CARD_EVOLVE_MATERIAL_FLY);
    Tweens::FadeTree(*m_evolveContentRoot, 0, FADE);
    // Covers the first two of the three steps, 0.6 s, so the burst comes as the copies reach the
    // card. Their last step, the shrinking, runs on for 0.3 s while the caller already continues.
    co_await WaitSeconds(2 * FADE);
    Child<Particles>("Consume").Play();
    PlaySound(Audio::CARD_EVOLVE_MATERIAL_CONSUME);
}

// An empty offer means that nothing is chosen: the marks are passed the empty value and the button
// asks for a choice while disabled.
void PopupCardEvolveUI::SelectRune(std::optional<int> offer) {
    m_selectedOffer = offer;
    m_offers->Mark(offer);
    auto& confirm = Child<Button>("ConfirmRune");
    confirm.Child<Label>("Label").SetText(Language::Get(offer ? "ui_confirm" : "ui_select_rune"));
    UIUtils::SetButtonEnabled(confirm, offer.has_value(), BUTTON_STYLE::BLUE);
}

void PopupCardEvolveUI::ConfirmRuneButtonClicked() {
    if (!m_selectedOffer) return;
    // The callbacks below work with this copy, so a later change of m_selectedOffer can't alter
    // which rune is written and animated.
    const int offer = *m_selectedOffer;
    // The evolve is paid, so the rune chosen goes on the record's card, whatever another copy did to it since.
    FetchRecordThen([this, offer] {
        // Follows the record before writing, so that the rune goes on the card as it stands there.
        // A broken card ends the confirmation with nothing written.
        if (FollowRecordsCard() == CardInRecord::BROKEN) return TellCardBroken();
        m_targetCard->SetRuneData(m_offers->Content(offer).Rune(), m_runeIndex);
        SaveCardThen([this, offer] { Start(PlayConfirmRuneAnimation(offer)); });
    });
}

Routine PopupCardEvolveUI::PlayConfirmRuneAnimation(int offer) {
    m_isAnimating = true;
    PlaySound(Audio::UI_RUNE_SELECTED);
    m_offers->Content(offer).PlayRuneIconAnimation();
    co_await WaitSeconds(0.5f);
    // The preview takes the new rune half a second in, once the icon's animation has had time to
    // play, and stays on view for another second before the popup closes.
    m_previewCard->SetPowerCardData(m_targetCard);
    co_await WaitSeconds(1);
    m_isAnimating = false;
    m_manager->NotifyPopupUIUpdate(*this);
    Close();
}

void PopupCardEvolveUI::CancelButtonClicked() {
    // In the main view nothing is paid yet, so cancelling needs no question. In the rune view a
    // yes settles on the first offer, and without it the popup stays as it is.
    if (m_view == CARD_EVOLVE_VIEW_TYPE::MAIN) {
        WorkshopPopup::CancelButtonClicked();
        return;
    }
    m_manager->AskYesNo(*this, Language::Get("msg_title_warning", "Message"),
                        Language::Get("msg_auto_select_rune_desc", "Message"), [this] { KeepFirstOffer(); });
}

// The record was saved with that offer, so only the card in memory has to follow.
void PopupCardEvolveUI::KeepFirstOffer() {
    // Index 0 has to match the `offers.front()` that EvolveButtonClicked stored, or the card in
    // memory and the record would hold different runes.
    m_targetCard->SetRuneData(m_offers->Content(0).Rune(), m_runeIndex);
    FeatureHooks::Instance().UpdateLentCard(m_targetCard);
    m_manager->NotifyPopupUIUpdate(*this);
    // Called on the base class by name, because this class's own override would find the rune view
    // still set and ask the question again.
    WorkshopPopup::CancelButtonClicked();
}

}  // namespace mv
