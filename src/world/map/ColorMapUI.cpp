/*
 * Turns one shared countdown into two views: open planets, or a wait with a price. A tick
 * refreshes time and price while the timer label is active, and a tick that finds the timer ended
 * also announces the opening and lights the planets. Paying leads to the same view by way of a
 * question and a save. Enabling the panel redraws it from the countdown, which makes up for ticks
 * that passed while it was hidden.
 */
#include "world/map/ColorMapUI.h"

#include "account/TimeManager.h"
#include "backend/ParseManager.h"
#include "data/GameData.h"
#include "data/GameTables.h"
#include "data/cards/PowerCardFactory.h"
#include "engine/text/Label.h"
#include "foundation/AudioManager.h"
#include "foundation/CountdownTimer.h"
#include "foundation/Enum.h"
#include "foundation/Language.h"
#include "services/analytics/AnalyticManager.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/PriceLabel.h"

namespace mv {
namespace {

constexpr float PRESSED_SCALE = 0.95f;
constexpr float GLOW_FADE_DURATION = 1;
constexpr float PLANET_DELAY = 0.25f;

CountdownTimer& Countdown() { return TimeManager::Instance().GetColorMapTimer(); }

int CurrentCost() { return ColorMapUI::GetRefreshCost(Countdown().Remaining()); }

}  // namespace

MV_NODE_TYPE(ColorMapUI);

// Rounds up before the lower limit applies: if the table gave 10 minutes per gem, 95 minutes left
// would cost 10 gems, and no time left would still cost 1.
int ColorMapUI::GetRefreshCost(TimeSpan remaining) {
    const auto minutes = static_cast<float>(remaining.TotalMinutes());
    return std::max(1, CeilToInt(minutes / GameTables::GameData->COLOR_WORLD_REFRESH_COST_PER_TIME));
}

void ColorMapUI::OnCreate() {
    BTN_SCALE_DOWN = PRESSED_SCALE;
    m_timerLabel = &Child<Label>("Timer");
    m_planetButtons = NumberedChildren<Button>("Color");
    for (const POWER_CARD_COLOR color : EnumValues<POWER_CARD_COLOR>()) {
        Button& planet = *m_planetButtons.at(ToIndex(color));
        planet.Child<Label>("Name").SetText(PowerCardFactory::GetColorNameInText(color));
        BindButton(planet, [this, color] { OnColorMapUICallback.Raise(color); });
    }
    BindButton("Activate", &ColorMapUI::ActivateButtonClicked);

    auto& clock = TimeManager::Instance();
    clock.ColorMapCountdownTimerCallback.Subscribe(this, &ColorMapUI::OnCountdownTick);
    clock.ServerDateUpdatedCallback.Subscribe(this, [this] {
        // A tick on an ended timer raises the unlock event, so date updates after the end are
        // ignored; otherwise each would announce the opening again.
        if (!Countdown().IsTimerEnded()) OnCountdownTick();
    });
}

void ColorMapUI::OnEnable() {
    UpdateCountdown();
    SetColorMapUIView(Countdown().IsTimerEnded(), /*animated=*/false);
}

void ColorMapUI::SetColorMapUIView(bool isTimerEnded, bool animated) {
    // Runs on every switch to the open view, including when the panel is enabled after the wait
    // has ended.
    if (isTimerEnded) ParseManager::Instance().ResetColorPlanetCompletion();
    Child("Open").SetActive(isTimerEnded);
    Child("Waiting").SetActive(!isTimerEnded);

    float delay = 0;
    for (Button* planet : m_planetButtons) {
        planet->SetTouchable(isTimerEnded);
        planet->Child("Aura").SetActive(false);
        Node& glow = planet->Child("On");
        // A fade from an earlier call would otherwise go on changing the opacity that is set next.
        Tweens::Kill(glow);
        glow.SetOpacity(0);
        if (isTimerEnded) Tweens::FadeTree(glow, 1, GLOW_FADE_DURATION).SetEase(Ease::Linear).SetDelay(delay);
        // Staggers the glows: the third planet starts after 0.5 seconds. ShowAuras waits by the
        // same step, so each aura comes with its planet's glow.
        delay += PLANET_DELAY;
    }
    if (isTimerEnded && animated) Start(ShowAuras());
}

Routine ColorMapUI::ShowAuras() {
    for (Button* planet : m_planetButtons) {
        planet->Child("Aura").SetActive(true);
        PlaySound(Audio::CARD_DISENCHANT);
        co_await WaitSeconds(PLANET_DELAY);
    }
}

void ColorMapUI::UpdateCountdown() {
    m_timerLabel->SetText(Countdown().ToString());
    Child<PriceLabel>("Price").SetPrice(SHOP_ITEM_TYPE::GEM, CurrentCost());
}

void ColorMapUI::OnCountdownTick() {
    const bool ended = Countdown().IsTimerEnded();
    // Has to come before the early return, or a hidden panel would not announce the end of the
    // wait.
    if (ended) OnColorMapUnlockedCallback.Raise();
    if (!m_timerLabel->IsActiveInHierarchy()) return;
    UpdateCountdown();
    if (ended) SetColorMapUIView(true, /*animated=*/true);
}

void ColorMapUI::ActivateButtonClicked() {
    PopupManager& popups = PopupManager::Of(*this);
    if (!popups.CanPayOrOfferShop(SHOP_ITEM_TYPE::GEM, CurrentCost())) return;
    popups.AskYesNo(*this, Language::Get("msg_title", "Message"), Language::Get("msg_refresh_color_world", "Message"),
                    [this] { Refresh(); });
}

void ColorMapUI::Refresh() {
    // The cost is worked out again because the countdown may have moved on while the question was
    // open, and it is read before the reset below.
    ParseManager::Instance().OpenColorPlanetForGems(CurrentCost());
    SaveThen([this] {
        OnColorMapUnlockedCallback.Raise();
        AnalyticManager::Instance().SendColorMapRefresh();
        Countdown().Reset(/*resetCallback=*/false);
        SetColorMapUIView(true, /*animated=*/true);
    });
}

}  // namespace mv
