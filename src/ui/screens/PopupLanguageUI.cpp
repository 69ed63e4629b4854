#include "ui/screens/PopupLanguageUI.h"

#include <array>

#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/MultiLanguageSetting.h"
#include "foundation/UIUtils.h"

namespace mv {
namespace {

constexpr std::array LANGUAGES{LanguageCode::EN, LanguageCode::ZH_CN, LanguageCode::ZH_TW, LanguageCode::JA,
                               LanguageCode::KO};

void SwitchLanguageAndRestartGame(LanguageCode code) {
    if (code == Language::CurrentLanguage() || !Language::SwitchLanguage(code)) return;
    MultiLanguageSetting::setLanguageAsset();
    Global::RestartGame();
}

}  // namespace

MV_NODE_TYPE(PopupLanguageUI);

void PopupLanguageUI::OnCreate() {
    PopupUIBase::OnCreate();
    for (const LanguageCode code : LANGUAGES) {
        BindButton(LanguageName(code), [code] { SwitchLanguageAndRestartGame(code); });
    }
}

void PopupLanguageUI::PopupAboutToShow() {
    PopupUIBase::PopupAboutToShow();
    for (const LanguageCode code : LANGUAGES) {
        const bool isChosen = code == Language::CurrentLanguage();
        auto& button = Child<Button>(LanguageName(code));
        button.SetSprite(UIUtils::GetButtonSpriteName(isChosen ? BUTTON_STYLE::RED : BUTTON_STYLE::LIGHT_GREY));
        button.Child<Label>("Label").SetColor(Layout().Tint(isChosen ? "m_selectedLabelColor" : "m_defaultLabelColor"));
    }
}

}  // namespace mv
