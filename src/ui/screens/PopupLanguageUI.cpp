/*
 * Turns the buttons named after language codes into a language menu. Creation collects and binds
 * them, each show repaints them to mark the current language, and picking another one switches to
 * it and restarts the game.
 */
#include "ui/screens/PopupLanguageUI.h"

#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/MultiLanguageSetting.h"
#include "foundation/UIUtils.h"

namespace mv {
namespace {

void SwitchLanguageAndRestartGame(LanguageCode code) {
    // The current language is ruled out first, so tapping it costs no restart. A failed switch
    // also stops here, before the language asset is set.
    if (code == Language::CurrentLanguage() || !Language::SwitchLanguage(code)) return;
    MultiLanguageSetting::setLanguageAsset();
    Global::RestartGame();
}

}  // namespace

MV_NODE_TYPE(PopupLanguageUI);

void PopupLanguageUI::OnCreate() {
    PopupUIBase::OnCreate();
    for (Button* button : FindAll<Button>(/*includeInactive=*/true)) {
        const std::optional<LanguageCode> code = FindLanguageCode(button->Name());
        // Buttons with other names are no languages and keep their own bindings.
        if (!code) continue;
        m_rows.emplace_back(*code, button);
        BindButton(*button, [code = *code] { SwitchLanguageAndRestartGame(code); });
    }
}

void PopupLanguageUI::PopupAboutToShow() {
    PopupUIBase::PopupAboutToShow();
    for (const auto& [code, button] : m_rows) {
        const bool isChosen = code == Language::CurrentLanguage();
        // Both styles are written on each show, so an earlier mark does not linger.
        button->SetSprite(UIUtils::GetButtonSpriteName(isChosen ? BUTTON_STYLE::RED : BUTTON_STYLE::LIGHT_GREY));
        button->Child<Label>("Label").SetColor(
            Layout().Tint(isChosen ? "m_selectedLabelColor" : "m_defaultLabelColor"));
    }
}

}  // namespace mv
