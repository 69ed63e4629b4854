/*
 * Shows the level's title and the two audio switches, and leads from the confirm button to the
 * question about quitting. The labels hold no state of their own: they are read from
 * `AudioManager` on showing and after each toggle. The title builder needs no popup, and the end
 * screen uses it too.
 */
#include "game/popups/PopupPauseUI.h"

#include "account/session/GameSession.h"
#include "account/session/ZoneManager.h"
#include "data/cards/PowerCardFactory.h"
#include "data/levels/LevelData.h"
#include "foundation/AudioManager.h"
#include "foundation/Language.h"
#include "foundation/LoadingManager.h"
#include "foundation/UIUtils.h"
#include "ui/popup/PopupManager.h"

namespace mv {

MV_NODE_TYPE(PopupPauseUI);

namespace {

void ShowSwitch(Label& label, bool isOn) {
    label.SetText(Language::Get(isOn ? "ui_on" : "ui_off"));
    label.SetColor(isOn ? Color::White() : UIUtils::WARNING_COLOR);
}

}  // namespace

std::string PopupPauseUI::GetLevelTitle() {
    const ZoneManager& zones = ZoneManager::Instance();
    // Needs a session with level data, since the pointer is not checked.
    const LevelData& level = *GameSession::Instance().GetLevelData();
    switch (level.m_levelType) {
        case LEVEL_TYPE::NORMAL: return zones.GetZoneTitle() + " - " + ZoneManager::GetStageName(level.m_levelIndex);
        case LEVEL_TYPE::COLOR:
            return zones.GetZoneTitle() + " - " + PowerCardFactory::GetColorNameInText(zones.GetSelectedColorWorld());
        // Daily and event levels, among others, go by the zone's title alone, with neither stage
        // nor color added.
        default: return zones.GetZoneTitle();
    }
}

void PopupPauseUI::OnCreate() {
    PopupUIBase::OnCreate();
    BindButton("Music", [this] {
        AudioManager::Instance().ToggleBGM();
        // Has to follow the toggle, because the label shows whatever state is read at that moment.
        UpdateAudioButtonLabels();
    });
    BindButton("Sound", [this] {
        AudioManager::Instance().ToggleSFX();
        UpdateAudioButtonLabels();
    });
}

void PopupPauseUI::PopupAboutToShow() {
    PopupUIBase::PopupAboutToShow();
    Child<Label>("Stage").SetText(GetLevelTitle());
    UpdateAudioButtonLabels();
}

void PopupPauseUI::UpdateAudioButtonLabels() {
    ShowSwitch(Child<Label>("Music/Label"), AudioManager::Instance().IsBGMOn());
    ShowSwitch(Child<Label>("Sound/Label"), AudioManager::Instance().IsSFXOn());
}

void PopupPauseUI::ConfirmButtonClicked() {
    PopupUIBase::ConfirmButtonClicked();
    // Confirming only asks; the main menu loads from the answer's callback. That callback captures
    // nothing, so it does not depend on this popup still being there.
    m_manager->AskYesNo(*this, Language::Get("msg_quit_title", "Message"), Language::Get("msg_quit", "Message"),
                        [] { LoadingManager::Instance().LoadScene(SCENE_TYPE::MAIN_MENU_SCENE); });
}

}  // namespace mv
