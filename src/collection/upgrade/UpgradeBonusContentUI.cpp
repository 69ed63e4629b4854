/*
 * Fills one row that shows either a text or a stat on a plate. Lock, SetStat and the two unlock
 * methods pair ShowPlate, which sets whether the plate is visible, with ShowText, whose argument
 * decides whether the Stat child is on. SetStat passes an empty text first, so the stat node is
 * active by the time it is filled.
 */
#include "collection/upgrade/UpgradeBonusContentUI.h"

#include <fmt/format.h>

#include "collection/cards/PowerCardStat.h"
#include "collection/upgrade/UpgradeBarUI.h"
#include "data/cards/CardBalanceData.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/TweenUtils.h"

namespace mv {

MV_NODE_TYPE(UpgradeBonusContentUI);

void UpgradeBonusContentUI::Lock(int stage) {
    ShowPlate(/*unlocked=*/false, /*animated=*/false);
    ShowText(UnlockLevelText(stage));
}

void UpgradeBonusContentUI::SetStat(const CardStatData& stat, bool animated) {
    ShowPlate(/*unlocked=*/true, animated);
    ShowText({});
    Child<PowerCardStat>("Stat").SetStat(stat);
}

void UpgradeBonusContentUI::UnlockLastContent(bool animated) {
    const CardBalanceData& balance = *Global::CardBalanceData;
    ShowPlate(/*unlocked=*/true, animated);
    ShowText(fmt::format("{} {}", Language::Get("ui_imbue"),
                         balance.m_defaultImbueCount + balance.m_imbueIncrementPerEvolve));
}

void UpgradeBonusContentUI::UnlockEvolvedContent(bool animated) {
    ShowPlate(/*unlocked=*/true, animated);
    ShowText(fmt::format("{} +{}", Language::Get("ui_imbue"), Global::CardBalanceData->m_imbueIncrementPerEvolve));
}

void UpgradeBonusContentUI::SetContentWidth(float width) {
    Child("Plate").SetWidth(width);
    Child("Socket").SetWidth(width);
}

void UpgradeBonusContentUI::ShowPlate(bool unlocked, bool animated) {
    auto& plate = Child<Sprite>("Plate");
    // A fade still running from an earlier call would go on writing its own alpha over the value
    // set below, for instance when Lock follows soon after an animated unlock.
    Tweens::Kill(plate);
    plate.SetAlpha(unlocked ? 1 : 0);
    if (animated) TweenUtils::FadeIn(plate, 0.3f).SetEase(Ease::Linear);
}

void UpgradeBonusContentUI::ShowText(std::string_view text) {
    Child<Label>("Text").SetText(text);
    Child("Stat").SetActive(text.empty());
}

}  // namespace mv
