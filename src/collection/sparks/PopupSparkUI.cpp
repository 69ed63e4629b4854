/*
 * Keeps the shown counts in step with the player record and stages the arrival of a newly made
 * spark. OnCreate wires the buttons and listens to the popup manager; a click hands the colour and
 * conversion type to the convert popup, whose later report leads to SetIndicatorOnSpark. That
 * method refreshes the counts, holds back the new one and starts the flight, and OnAnimComplete
 * refreshes again. While m_animated is set, neither a conversion nor the cancel button is
 * accepted.
 */
#include "collection/sparks/PopupSparkUI.h"

#include "backend/ParseManager.h"
#include "data/GameData.h"
#include "data/cards/PowerCardFactory.h"
#include "foundation/AudioManager.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/UIUtils.h"
#include "ui/effects/ButtonEdgeEffect.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {

constexpr float ANIM_DURATION = 0.3f;
constexpr float HOLD_DURATION = 3 * ANIM_DURATION;
constexpr float MOVE_PER_DIST = 0.0018f;

void ShowCount(Node& slot, int count) { slot.Child<Label>("Count").SetText(std::to_string(count)); }

// The edge effect plays from exactly one full batch upwards: with a batch of 10, a count of 10
// lights the slot and 9 does not.
void ShowConvertible(Node& slot, int count, int batch) {
    ShowCount(slot, count);
    auto& edge = slot.Child<ButtonEdgeEffect>("Edge");
    count >= batch ? edge.Play() : edge.Hide();
}

}  // namespace

MV_NODE_TYPE(PopupSparkUI);

// Children are found by kind and enum value, so the value 2 of kind "Big" is the child "Big2".
// Layout names and enum values must stay in step.
Node& PopupSparkUI::Slot(std::string_view kind, int index) { return Child(std::string(kind) + std::to_string(index)); }

void PopupSparkUI::OnCreate() {
    PopupUIBase::OnCreate();
    for (const auto color : EnumValues<POWER_CARD_COLOR>()) {
        const std::string plate = "ui_spark_" + PowerCardFactory::GetColorName(color);
        auto& small = BindButton("Small" + std::to_string(ToInt(color)),
                                 [this, color] { ShowSparkConvertPopup(color, CONVERT_SPARK_TYPE::SMALL_TO_BIG); });
        small.SetSprite(plate);
        small.Child<Sprite>("Icon").SetSprite(UIUtils::GetSmallSparkSpriteName(color));
        Slot("Big", ToInt(color)).Child<Sprite>("Icon").SetSprite(UIUtils::GetBigSparkSpriteName(color));
    }
    for (const auto type : EnumValues<SUPREME_SPARK_TYPE>()) {
        Slot("Supreme", ToInt(type)).Child<Sprite>("Icon").SetSprite(UIUtils::GetSupremeSparkSpriteName(type));
    }
    BindButton("Spirit",
               [this] { ShowSparkConvertPopup(POWER_CARD_COLOR::TOTAL, CONVERT_SPARK_TYPE::SPIRIT_TO_SPARK); });
    // The manager passes on updates from different popups, so the cast picks out the converter's.
    // A report that comes while this popup is not active starts no flight; PopupAboutToShow
    // refreshes the counts at the next showing.
    m_manager->PopupUIUpdateCallback.Subscribe(this, [this](PopupUIBase& reporter) {
        const auto* converter = dynamic_cast<PopupConvertSparkUI*>(&reporter);
        if (converter != nullptr && m_isActive) SetIndicatorOnSpark(converter->Converted());
    });
}

void PopupSparkUI::PopupAboutToShow() {
    PopupUIBase::PopupAboutToShow();
    UpdateSparkUI();
}

void PopupSparkUI::UpdateSparkUI() {
    const auto& player = ParseManager::Instance();
    const GameData& rules = *Global::GameData;
    for (const auto color : EnumValues<POWER_CARD_COLOR>()) {
        ShowConvertible(Slot("Small", ToInt(color)), player.GetSmallColorSparks(color), rules.CONVERT_TO_BIG_SPARKS);
        ShowCount(Slot("Big", ToInt(color)), player.GetBigColorSparks(color));
    }
    for (const auto type : EnumValues<SUPREME_SPARK_TYPE>()) {
        ShowCount(Slot("Supreme", ToInt(type)), player.GetSupremeSparks(type));
    }
    ShowConvertible(Child("Spirit"), player.GetSpirit(), rules.CONVERT_SPIRIT_TO_SPARKS);
}

// Colour and type have to be set before the popup is shown, because the same popup serves the
// three conversions.
void PopupSparkUI::ShowSparkConvertPopup(POWER_CARD_COLOR color, CONVERT_SPARK_TYPE type) {
    if (m_animated) return;
    auto& popup = m_manager->GetPopup<PopupConvertSparkUI>(POPUP_TYPE::SPARK_CONVERT);
    popup.SetSparkColor(color, type);
    m_manager->ShowPopup(popup);
}

void PopupSparkUI::CancelButtonClicked() {
    if (!m_animated) PopupUIBase::CancelButtonClicked();
}

void PopupSparkUI::SetIndicatorOnSpark(const ConvertedSpark& spark) {
    // Small is tried first, then big; supreme is what remains, so it needs no test of its own.
    Node& slot = IsRealValue(spark.small) ? Slot("Small", ToInt(spark.small))
                 : IsRealValue(spark.big) ? Slot("Big", ToInt(spark.big))
                                          : Slot("Supreme", ToInt(spark.supreme));
    // What was spent goes at once; the new spark counts when it arrives.
    auto& count = slot.Child<Label>("Count");
    const std::string before = count.Text();
    UpdateSparkUI();
    // With 2 big sparks before and 3 now in the record, the label goes back to "2" until
    // OnAnimComplete refreshes it. The text has to be read before UpdateSparkUI overwrites it.
    count.SetText(before);

    // Set before the tweens start and cleared only in OnAnimComplete, so the popup can't be
    // cancelled in mid-flight.
    m_animated = true;
    const auto& icon = slot.Child<Sprite>("Icon");
    auto& indicator = Child<Sprite>("NewSpark");
    indicator.SetSprite(icon.SpriteName());
    indicator.SetActive(true);
    indicator.SetPosition({0, 0});
    indicator.SetScale(0);
    // The time grows with the distance, which keeps the speed the same for near and far slots: 500
    // units take 0.9 s.
    const float flight = glm::distance(indicator.WorldPosition(), icon.WorldPosition()) * MOVE_PER_DIST;
    Tweens::Sequence(indicator)
        .Append(Tweens::Scale(indicator, 1.5f, ANIM_DURATION).SetEase(Ease::InOutBounce))
        .AppendInterval(HOLD_DURATION)
        .Append(Tweens::MoveWorld(indicator, icon.WorldPosition(), flight))
        .OnComplete([this] { OnAnimComplete(); });
    Tweens::Scale(indicator, 1, flight).SetDelay(HOLD_DURATION);

    Node& aura = Child("Aura");
    aura.SetActive(true);
    aura.SetOpacity(1);
    // The fade waits 0.9 s and lasts 0.3 s, so the aura is gone at 1.2 s, just when the grow and
    // hold steps end and the flight begins.
    Tweens::FadeTree(aura, 0, ANIM_DURATION).SetDelay(HOLD_DURATION);
    PlaySound(Audio::POPUP_SPARK_CONVERTED);
}

// The refresh replaces the held-back count with the real one at the moment the indicator
// disappears into its slot.
void PopupSparkUI::OnAnimComplete() {
    UpdateSparkUI();
    Child("NewSpark").SetActive(false);
    Child("Aura").SetActive(false);
    m_animated = false;
    PlaySound(Audio::CARD_DISENCHANT);
}

}  // namespace mv
