/*
 * Imbues a card with a supreme spark, paid for with gold and one spark of the chosen kind. Each
 * EnchantContentUI is a button for one kind, enabled if the card has the stat that belongs to it.
 * A click passes through Select, which keeps the choice in m_selectedContent and updates the
 * confirm button. Confirming checks the card, the limit, the sparks and the gold, changes the card
 * and saves; the animation then refreshes the display through UpdateEnchantUI. EnchantStatToggleUI
 * takes turns with the card's stat list to show the sparks already applied.
 */
#include "collection/workshop/PopupEnchantUI.h"

#include "account/session/SessionManager.h"
#include "backend/ParseManager.h"
#include "collection/cards/PowerCard.h"
#include "data/cards/CardBalanceData.h"
#include "data/cards/PowerCardFactory.h"
#include "data/enums/ItemEnums.h"
#include "engine/particles/Particles.h"
#include "foundation/AudioManager.h"
#include "foundation/GameUtils.h"
#include "foundation/Global.h"
#include "foundation/UIUtils.h"
#include "services/analytics/AnalyticManager.h"
#include "ui/effects/CardSlotGlowEffect.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/PriceLabel.h"
#include "ui/widgets/ProgressBar.h"

namespace mv {
namespace {

constexpr Color DISABLED_TINT{0.65f, 0.65f, 0.65f, 1};
constexpr float SPARK_SWELL = 0.3f;
constexpr float SPARK_FLIGHT = 0.65f;
constexpr float BAR_DURATION = 0.3f;

}  // namespace

MV_NODE_TYPE(EnchantContentUI);
MV_NODE_TYPE(EnchantStatToggleUI);
MV_NODE_TYPE(PopupEnchantUI);

// Has to run before the other two setters, which read the type stored here to find the count and
// the sprite.
void EnchantContentUI::SetSupremeType(SUPREME_SPARK_TYPE type) {
    m_supremeType = type;
    Child<Sprite>("StatIcon").SetSprite(CardStatData::GetSpriteName(GameUtils::GetStatTypeBySupremeType(type)));
    Child<Label>("Increment").SetText(fmt::format("+{}", PowerCardFactory::GetSupremeBonusValue(type)));
}

void EnchantContentUI::UpdateCountLabel() {
    Child<Label>("Count").SetText(std::to_string(ParseManager::Instance().GetSupremeSparks(m_supremeType)));
}

void EnchantContentUI::SetIsEnabled(bool value) {
    // Added to the end of both sprite names, so "ui_spark_supreme_01" becomes
    // "ui_spark_supreme_01_gray" for a disabled kind.
    const std::string look = value ? "" : "_gray";
    SetSprite("ui_spark_supreme_01" + look);
    Child<Sprite>("SparkIcon").SetSprite(UIUtils::GetSupremeSparkSpriteName(m_supremeType) + look);
    for (const char* part : {"SparkIcon", "Count", "StatIcon", "Increment"}) {
        FindChild<Visual>(part)->SetColor(value ? Color::White() : DISABLED_TINT);
    }
    SetTouchable(value);
}

void EnchantStatToggleUI::UpdateStatUI(const PowerCardData& card) {
    const auto lines = NumberedChildren("Line");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SUPREME_SPARK_TYPE kind = i < card.m_statList.size()
                                            ? GameUtils::GetSupremeTypeByStatType(card.m_statList[i]->GetStatType())
                                            : SUPREME_SPARK_TYPE::TOTAL;
        lines[i]->SetActive(kind != SUPREME_SPARK_TYPE::TOTAL);
        if (!lines[i]->IsActive()) continue;
        lines[i]->Child<Sprite>("Icon").SetSprite(UIUtils::GetSupremeSparkSpriteName(kind));
        lines[i]->Child<Label>("Value").SetText(fmt::format("x {}", card.GetSupremeSparkCount(kind)));
    }
}

void PopupEnchantUI::OnCreate() {
    WorkshopPopup::OnCreate();
    m_enchantContents = NumberedChildren<EnchantContentUI>("Kind");
    m_enchantStatToggleUI = &Child<EnchantStatToggleUI>("Imbues");
    m_cardSlotGlow = &Child<CardSlotGlowEffect>("CardGlow");

    for (int i = 0; i < std::ssize(m_enchantContents); ++i) {
        EnchantContentUI* content = m_enchantContents[i];
        // The position among the Kind children is taken as the enum value, so their order in the
        // scene must follow SUPREME_SPARK_TYPE.
        content->SetSupremeType(static_cast<SUPREME_SPARK_TYPE>(i));
        content->Clicked.Subscribe(this, [this, content] {
            if (!AcceptsClicks()) return;
            PlaySound(Audio::POPUP_ENCHANT_SELECT);
            Select(content);
            OnSupremeButtonClicked.Raise(*this);
        });
    }
    BindButton("ToggleImbues", [this] { ShowSupremeStats(!m_enchantStatToggleUI->IsActive()); });
}

void PopupEnchantUI::SetTargetCard(PowerCardPtr card) {
    WorkshopPopup::SetTargetCard(std::move(card));
    m_cardSlotGlow->SetFrontLightColor(m_targetCard->m_color);
    for (EnchantContentUI* content : m_enchantContents) {
        // A kind whose stat the card lacks is turned off, and SetIsEnabled also makes it
        // untouchable, so it can't be chosen by a click.
        content->SetIsEnabled(
            m_targetCard->HasCardStatType(GameUtils::GetStatTypeBySupremeType(content->SupremeType())));
    }
    UpdateImbueCountLabel(/*animated=*/false);
}

void PopupEnchantUI::PopupAboutToShow() {
    WorkshopPopup::PopupAboutToShow();
    ShowSupremeStats(false);
    for (EnchantContentUI* content : m_enchantContents) content->UpdateCountLabel();
    // Clears the last choice and hides the marker. Through UpdateConfirmButton it reads
    // m_targetCard, so the card must be set before the popup is shown.
    Select(nullptr);
    m_cardSlotGlow->Reset();
}

void PopupEnchantUI::UpdateEnchantUI() {
    m_previewCard->UpdateCardStatList();
    // Passes the current state back in, which keeps the open or closed list as it is and refreshes
    // its counts if it is open.
    ShowSupremeStats(m_enchantStatToggleUI->IsActive());
    UpdateConfirmButton();
    for (EnchantContentUI* content : m_enchantContents) content->UpdateCountLabel();
    UpdateImbueCountLabel(/*animated=*/true);
}

void PopupEnchantUI::UpdateImbueCountLabel(bool animated) {
    auto& bar = Child<ProgressBar>("ImbueBar");
    const int count = m_targetCard->GetImbueCount();
    const int maximum = m_targetCard->GetMaxImbueCount();
    // Taken before SetProgress overwrites it, as the start of the animation.
    const float before = bar.Progress();
    // A fill animation still running from the previous imbue would keep writing its own values
    // over the new ones.
    m_imbueBarTweener.Kill();
    bar.SetProgress(count, maximum);
    bar.SetText(fmt::format("{} / {}", count, maximum));
    if (!animated) return;
    m_imbueBarTweener =
        Tweens::Value(bar, before, bar.Progress(), BAR_DURATION, [&bar](float fill) { bar.SetProgress(fill); });
    // The bar was set to its new value above so that Progress() could supply the end of the
    // animation, and now goes back to the start. From 3 to 4 of 10 it is read at 0.3, set to 0.4,
    // and returned to 0.3 to grow from there, while the text already says "4 / 10".
    bar.SetProgress(before);
}

void PopupEnchantUI::UpdateConfirmButton() {
    const bool isMax = m_targetCard->GetIsMaxImbue();
    const bool isChosen = m_selectedContent != nullptr;
    auto& price = m_confirmBtn->Child<PriceLabel>("Price");
    price.SetPrice(SHOP_ITEM_TYPE::GOLD, Global::CardBalanceData->m_imbueCost);
    // Exactly one of Price, Instruction and Max shows: Max at the limit, otherwise Price with a
    // kind chosen and Instruction without.
    price.SetActive(!isMax && isChosen);
    m_confirmBtn->Child("Instruction").SetActive(!isMax && !isChosen);
    m_confirmBtn->Child("Max").SetActive(isMax);
    // Depends on the choice alone. At the limit a chosen kind still leaves the button enabled, and
    // the click gets its answer from CanEnchant.
    UIUtils::SetButtonEnabled(*m_confirmBtn, isChosen, BUTTON_STYLE::BLUE);
}

void PopupEnchantUI::ShowSupremeStats(bool shown) {
    m_previewCard->SetCardStatVisible(!shown);
    m_enchantStatToggleUI->SetActive(shown);
    if (shown) m_enchantStatToggleUI->UpdateStatUI(*m_targetCard);
}

void PopupEnchantUI::Select(EnchantContentUI* content) {
    m_selectedContent = content;
    Node& marker = Child("Marker");
    marker.SetActive(content != nullptr);
    if (content != nullptr) marker.SetWorldPosition(content->WorldPosition());
    UpdateConfirmButton();
}

void PopupEnchantUI::ConfirmButtonClicked() {
    WorkshopPopup::ConfirmButtonClicked();
    // The order matters: the null test guards the calls to SupremeType, and messages about the
    // price come up only for a card that passed IsRecordsCard.
    if (m_selectedContent != nullptr && IsRecordsCard(m_targetCard, *this) &&
        CanEnchant(m_selectedContent->SupremeType())) {
        Enchant(m_selectedContent->SupremeType());
    }
}

// If not, the player is told why.
bool PopupEnchantUI::CanEnchant(SUPREME_SPARK_TYPE type) const {
    // The limit takes precedence in the message, so a full card with no sparks in stock is
    // reported as full.
    const bool isMax = m_targetCard->GetIsMaxImbue();
    if (isMax || ParseManager::Instance().GetSupremeSparks(type) <= 0) {
        m_manager->ShowMessage(isMax ? "msg_max_imbue" : "msg_no_sup_sparks");
        return false;
    }
    return m_manager->CanPayOrOfferShop(SHOP_ITEM_TYPE::GOLD, Global::CardBalanceData->m_imbueCost);
}

// Takes the spark and the gold without checking the stock, so CanEnchant must have passed for the
// same type. The payment and the changed card are both in place before the save.
void PopupEnchantUI::Enchant(SUPREME_SPARK_TYPE type) {
    auto& player = ParseManager::Instance();
    player.SetSupremeSparks(-1, type, /*relative=*/true);
    player.SetGold(-Global::CardBalanceData->m_imbueCost, /*relative=*/true);
    PowerCardFactory::ApplySupremeSpark(*m_targetCard, type);
    // Read after the spark is applied, so the count includes the new imbue.
    SessionManager::Instance().SetTopCardImbueLevel(m_targetCard->GetImbueCount());
    SessionManager::Instance().AddCardImbue();
    SaveCardThen([this, type] {
        Start(PlayEnchantAnimation());
        AnalyticManager::Instance().SendImbueType(type);
    });
}

// Needs m_selectedContent to be set, as the flying spark copies its sprite and position from
// there.
Routine PopupEnchantUI::PlayEnchantAnimation() {
    m_isAnimating = true;
    const auto& source = m_selectedContent->Child<Sprite>("SparkIcon");
    auto& spark = Child<Sprite>("FlyingSpark");
    auto& trail = spark.Child<Particles>("Trail");
    spark.SetSprite(source.SpriteName());
    spark.SetWorldPosition(source.WorldPosition());
    spark.SetScale(1);
    trail.Play();
    Tweens::Sequence(spark)
        .Append(Tweens::Scale(spark, 1.5f, SPARK_SWELL))
        .Append(Tweens::MoveWorld(spark, m_previewCard->IconWorldPosition(), SPARK_FLIGHT).SetEase(Ease::InOutBack))
        .Append(Tweens::Scale(spark, 0, SPARK_SWELL));
    AudioManager::Instance().PlayLoopSound(LoopAudio::SUPREME_SPARK_MOVING);
    // Waits 0.95 s, until the spark reaches the card. The shrinking that follows takes 0.3 s and
    // plays together with the glow, so the display changes after 1.25 s.
    co_await WaitSeconds(SPARK_SWELL + SPARK_FLIGHT);

    trail.Stop();
    AudioManager::Instance().StopLoopSound(LoopAudio::SUPREME_SPARK_MOVING);
    m_cardSlotGlow->PlayEffect();
    co_await WaitSeconds(SPARK_SWELL);

    PlaySound(Audio::CARD_ENCHANT);
    // The card and the stocks already changed in Enchant. Their numbers are brought up to date on
    // screen only here, when the spark has gone into the card.
    UpdateEnchantUI();
    m_isAnimating = false;
    m_manager->NotifyPopupUIUpdate(*this);
}

}  // namespace mv
