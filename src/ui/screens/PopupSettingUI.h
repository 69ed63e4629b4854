// The settings: sound, language and support, and linking the account to an outside login.
#pragma once

#include "ui/popup/PopupUIBase.h"

namespace mv {

enum class LOGIN_TYPE;
struct ParseLinkUserResult;

class PopupSettingUI : public PopupUIBase {
protected:
    void OnCreate() override;
    void PopupAboutToShow() override;

private:
    void ShowVersionAndId();
    void UpdateAudioLabels();
    void UpdateLoginButtons();
    void FacebookButtonClicked();
    Routine Link(LOGIN_TYPE type);
    void OfferOtherAccount(LOGIN_TYPE type, const ParseLinkUserResult& result);
    void UndoLogin(LOGIN_TYPE type);
    Routine LogoutFacebook();
    Routine RelogWithNewUser(LOGIN_TYPE type);
};

}  // namespace mv
