/*
 * Breaks a card into small sparks of its colour and shows one flying to the player's stock.
 * Confirming grants the sparks, takes the card out of the inventory, the equipment and the loan,
 * and saves; the save's callback empties m_targetCard and starts the animation. From then on the
 * empty m_targetCard marks the work as done, and the same button closes the popup. The counts on
 * screen change only when the spark lands.
 */
#include "collection/workshop/PopupDisenchantUI.h"

#include "account/FeatureHooks.h"
#include "account/session/SessionManager.h"
#include "backend/ParseManager.h"
#include "collection/cards/PowerCard.h"
#include "collection/inventory/Equipment.h"
#include "data/cards/PowerCardFactory.h"
#include "engine/particles/Particles.h"
#include "foundation/AudioManager.h"
#include "foundation/Enum.h"
#include "foundation/Language.h"
#include "foundation/UIUtils.h"
#include "game/effects/NumberLabelEffect.h"
#include "ui/effects/ParticleColorControl.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {

// By `POWER_CARD_COLOR`.
constexpr std::array TRAIL_COLORS{Color{0.86f, 0.09f, 0}, Color{0, 0.18f, 0.86f}, Color{1, 0.63f, 0.08f},
                                  Color{0.68f, 0.08f, 1}, Color{0.02f, 0.78f, 0}};
constexpr float INVENTORY_AWAY_Y = 700;
constexpr float FLIGHT_DURATION = 1;
constexpr float FLIGHT_OVERSHOOT = 0.01f;

}  // namespace

MV_NODE_TYPE(DisenchantInventoryUI);
MV_NODE_TYPE(PopupDisenchantUI);

Node& DisenchantInventoryUI::Stock(POWER_CARD_COLOR color) { return Child(fmt::format("Stock{}", ToInt(color))); }

void DisenchantInventoryUI::UpdateCountLabels(bool animate) {
    for (const POWER_CARD_COLOR color : EnumValues<POWER_CARD_COLOR>()) {
        Stock(color).Child<Sprite>("Icon").SetSprite(UIUtils::GetSmallSparkSpriteName(color));
        auto& label = Stock(color).Child<NumberLabelEffect>("Count");
        const int count = ParseManager::Instance().GetSmallColorSparks(color);
        // Only a count that differs from the one shown is animated. With 12 shown and 15 in stock,
        // that colour runs up to 15 while unchanged colours are simply set.
        animate&& count != label.GetValue() ? label.UpdateValue(count) : label.SetValue(count);
    }
}

Vec2 DisenchantInventoryUI::GetSparkInventoryPos(POWER_CARD_COLOR color) {
    return Stock(color).Child("Icon").WorldPosition();
}

void PopupDisenchantUI::OnCreate() {
    WorkshopPopup::OnCreate();
    m_inventoryUI = &Child<DisenchantInventoryUI>("Inventory");
    // Read once at creation, before PopupDidShown moves the node away, as the height that it
    // slides back to.
    m_defaultInventoryPosY = m_inventoryUI->Position().y;
}

void PopupDisenchantUI::SetTargetCard(PowerCardPtr card) {
    WorkshopPopup::SetTargetCard(std::move(card));
    const std::string spark = UIUtils::GetSmallSparkSpriteName(m_targetCard->m_color);
    Child<Sprite>("SparkIcon").SetSprite(spark);
    Child<Sprite>("FlyingSpark").SetSprite(spark);
    Child<Label>("SparkCount").SetText(fmt::format("x {}", SparksGiven()));
    // The table is indexed by the card's colour, so a new colour needs an entry there, or `at`
    // throws.
    ParticleColorControl::SetStartColor(Child("FlyingSpark"), TRAIL_COLORS.at(ToIndex(m_targetCard->m_color)));
    // BreakCard and OnDisenchanted change these two texts, so they are put back for the next card.
    Child<Label>("Warning").SetText(Language::Get("ui_disenchant_desc"));
    Child<Label>("Confirm/Label").SetText(Language::Get("ui_confirm"));
}

int PopupDisenchantUI::SparksGiven() const {
    const PowerCardData& card = *m_targetCard;
    return PowerCardFactory::GetDisenchantCount(card.m_rarity, card.m_level, PowerCardFactory::IsVoidCard(card));
}

void PopupDisenchantUI::PopupAboutToShow() {
    WorkshopPopup::PopupAboutToShow();
    // BreakCard shrinks the preview to 0, and a popup shown again would otherwise have no visible
    // card.
    m_previewCard->SetScale(1);
    m_inventoryUI->SetActive(false);
    // Sets the counts from before the disenchant, from which the animated update after the flight
    // counts up.
    m_inventoryUI->UpdateCountLabels(/*animate=*/false);
    Child("FlyingSpark").SetActive(false);
}

void PopupDisenchantUI::PopupDidShown() {
    m_inventoryUI->SetActive(true);
    m_inventoryUI->SetY(INVENTORY_AWAY_Y);
    Tweens::MoveY(*m_inventoryUI, m_defaultInventoryPosY, 0.3f);
}

void PopupDisenchantUI::ConfirmButtonClicked() {
    WorkshopPopup::ConfirmButtonClicked();
    // An empty target means that the card was already disenchanted, so this second press, on a
    // button that now reads as done, just closes the popup.
    if (!m_targetCard) return Close();
    if (IsRecordsCard(m_targetCard, *this)) Disenchant();
}

void PopupDisenchantUI::Disenchant() {
    auto& player = ParseManager::Instance();
    // The amount comes from the card's rarity and level, and the steps below need the card too, so
    // m_targetCard must stay set until the save's callback.
    player.SetSmallColorSparks(SparksGiven(), m_targetCard->m_color, /*relative=*/true);
    player.RemoveCardFromInventory(m_targetCard);
    Equipment::TakeOffBrokenCard(*m_targetCard);
    // The save withdraws the card from the guild, if it is the one lent.
    FeatureHooks::Instance().RemoveLentCard(m_targetCard);
    SessionManager::Instance().AddCardDisenchant();
    SaveThen([this] { OnDisenchanted(); });
}

void PopupDisenchantUI::OnDisenchanted() {
    // Empties the member while the local pointer still gives access to the card's colour. The
    // popups are notified after this, when the target is already gone.
    const PowerCardPtr card = std::exchange(m_targetCard, nullptr);
    Child<Label>("Confirm/Label").SetText(Language::Get("ui_done"));
    m_manager->NotifyPopupUIUpdate(*this);
    // The routine gets the colour by value, because it runs on over several waits after the local
    // pointer has ended.
    Start(PlayDisenchantAnimation(card->m_color));
}

Routine PopupDisenchantUI::BreakCard() {
    auto& vortex = Child<Particles>("Vortex");
    vortex.Play();
    AudioManager::Instance().PlayLoopSound(LoopAudio::CARD_DISENCHANT_CHARGING);
    co_await WaitSeconds(1);
    Tweens::Scale(*m_previewCard, 0, 0.2f);
    // Half of the shrinking time, so the explosion goes off while the card is still getting
    // smaller and covers its last part.
    co_await WaitSeconds(0.1f);

    Child<Particles>("Explosion").Play();
    vortex.Stop();
    AudioManager::Instance().StopLoopSound(LoopAudio::CARD_DISENCHANT_CHARGING);
    PlaySound(Audio::CARD_DISENCHANT_BREAK);
    Child<Label>("Warning").SetText(Language::Get("ui_disenchant_done"));
    co_await WaitSeconds(0.1f);
}

Routine PopupDisenchantUI::PlayDisenchantAnimation(POWER_CARD_COLOR color) {
    m_isAnimating = true;
    co_await BreakCard();

    Node& spark = Child("FlyingSpark");
    spark.SetPosition(m_previewCard->Position());
    spark.SetActive(true);
    Tweens::MoveWorld(spark, m_inventoryUI->GetSparkInventoryPos(color), FLIGHT_DURATION)
        .SetEase(Ease::OutBack, FLIGHT_OVERSHOOT);
    // As long as the flight itself, so the spark is hidden and the count raised at the moment it
    // arrives.
    co_await WaitSeconds(FLIGHT_DURATION);

    spark.SetActive(false);
    m_inventoryUI->UpdateCountLabels(/*animate=*/true);
    PlaySound(Audio::CARD_DISENCHANT);
    m_isAnimating = false;
}

}  // namespace mv
