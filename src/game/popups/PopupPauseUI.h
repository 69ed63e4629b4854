// The pause menu: the level's title, the two sound switches, and the way out. Confirm quits, cancel resumes.
#pragma once

#include "ui/popup/PopupUIBase.h"

namespace mv {

class PopupPauseUI : public PopupUIBase {
public:
    // The planet and stage that are being played.
    static std::string GetLevelTitle();

    void ConfirmButtonClicked() override;

protected:
    void OnCreate() override;
    void PopupAboutToShow() override;

private:
    void UpdateAudioButtonLabels();
};

}  // namespace mv
