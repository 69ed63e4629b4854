/*
 * Fills one popup in two forms: a plain count of speed rewards with an Ok button, or the gate with
 * an Unlock and a cancel button. Both setters go through SetView, which switches these buttons on
 * or off each time, so a popup last used in one form can be filled in the other.
 */
#include "world/planets/PopupSpeedRewardUI.h"

#include <fmt/format.h>

#include "backend/ParseManager.h"
#include "foundation/Language.h"
#include "foundation/UIUtils.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/ProgressBar.h"

namespace mv {

MV_NODE_TYPE(PopupSpeedRewardUI);

void PopupSpeedRewardUI::OnCreate() {
    PopupUIBase::OnCreate();
    BindButton("Ok", [this] { Close(); });
    BindButton("Unlock", &PopupSpeedRewardUI::UnlockSecondWorldButtonClicked);
}

void PopupSpeedRewardUI::SetSpeedRewardUI(std::string_view title, int currentCount, int required) {
    SetTitle(title);
    SetView(/*isGate=*/false, "msg_unlock_parallel", currentCount, required);
}

void PopupSpeedRewardUI::SetSecondWorldUI(int currentCount, int required) {
    // Reaching the count exactly is enough: 12 of 12 is ready, while 11 of 12 shows the locked
    // text and a disabled Unlock button.
    const bool isReady = currentCount >= required;
    SetTitle(Language::Get("msg_second_world_title", "Message"));
    SetView(/*isGate=*/true, isReady ? "msg_second_world_desc_unlocked" : "msg_second_world_desc_locked", currentCount,
            required);
    UIUtils::SetButtonEnabled(Child<Button>("Unlock"), isReady);
}

void PopupSpeedRewardUI::SetView(bool isGate, std::string_view descriptionKey, int currentCount, int required) {
    Child<Label>("Description").SetText(Language::Get(descriptionKey, "Message"));
    auto& meter = Child<ProgressBar>("Meter");
    meter.SetProgress(currentCount, required);
    meter.SetText(fmt::format("{} / {}", currentCount, required));
    Child("Ok").SetActive(!isGate);
    Child("Unlock").SetActive(isGate);
    m_cancelBtn->SetActive(isGate);
}

void PopupSpeedRewardUI::UnlockSecondWorldButtonClicked() {
    auto& player = ParseManager::Instance();
    player.SetIsPlanetGateUnlocked(true);
    player.UnlockSecondWorldLevelProgresses();
    // The record is changed before the save starts, so that the save carries both changes; the
    // report and the closing wait for its callback.
    SaveThen([this] {
        m_manager->NotifyPopupUIUpdate(*this);
        CancelButtonClicked();
    });
}

}  // namespace mv
