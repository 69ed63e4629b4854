/*
 * Runs the login scene's forms and, apart from them, the popup that changes the player's name. The
 * three forms share one path: confirming checks the email, then the form's own password rule, and
 * shows the fault in the message label. Without a fault the popup manager is notified, and Send
 * later starts the ParseManager request from the text then in the fields. The name popup does
 * without that path: it checks, changes and saves the name itself.
 */
#include "account/popups/AccountPopups.h"

#include "account/PlayerName.h"
#include "backend/ParseManager.h"
#include "engine/widgets/TextInput.h"
#include "foundation/Language.h"
#include "ui/popup/PopupManager.h"

namespace mv {

void PopupAccountUI::OnCreate() {
    PopupUIBase::OnCreate();
    // The return key goes to the next field, and from the last one sends the form.
    const std::vector<TextInput*> fields = FindAll<TextInput>(/*includeInactive=*/true);
    for (size_t i = 0; i < fields.size(); ++i) {
        TextInput* next = i + 1 < fields.size() ? fields[i + 1] : nullptr;
        // With three fields the return key goes from the first to the second, then to the third,
        // and there confirms. Inactive fields take part too, in the order FindAll lists them.
        fields[i]->Submitted.Subscribe(this, [this, next] { next ? next->SetFocus(true) : ConfirmButtonClicked(); });
    }
}

void PopupAccountUI::ConfirmButtonClicked() {
    PopupUIBase::ConfirmButtonClicked();
    // The email is judged first, so a password fault shows only once the address passes.
    const std::string fault = FileUtils::IsEmailValid(TextOf("Email")) ? FindPasswordFault() : "Invalid email address.";
    // An empty fault also wipes the message left by the attempt before.
    SetMessage(fault);
    if (fault.empty()) Manager().NotifyPopupUIUpdate(*this);
}

void PopupAccountUI::CancelButtonClicked() {
    PopupUIBase::CancelButtonClicked();
    SetMessage("");
}

const std::string& PopupAccountUI::TextOf(std::string_view field) { return Child<TextInput>(field).Text(); }

void PopupAccountUI::ClearFields() {
    for (TextInput* field : FindAll<TextInput>(/*includeInactive=*/true)) field->SetText("");
}

void PopupAccountUI::SetMessage(std::string_view text) { Child<Label>("Message").SetText(text); }

namespace {

// The two forms take turns over one blocker.
void SwapTopPopup(PopupManager& popups, POPUP_TYPE next) {
    // HidePopup names no popup and takes the one on top, so it must run before the next form is
    // shown. The blocker is neither hidden nor shown again.
    popups.HidePopup(/*hideBlocker=*/false);
    popups.ShowPopup(popups.GetPopup(next), /*showBlocker=*/false);
}

// Its fields are not cleared when it is shown, unlike those of the other two forms.
class PopupLoginUI : public PopupAccountUI {
    void OnCreate() override {
        PopupAccountUI::OnCreate();
        BindButton("Register", [this] { SwapTopPopup(Manager(), POPUP_TYPE::REGISTER); });
        BindButton("ForgotPassword", [this] { Manager().ShowPopup(POPUP_TYPE::RESET_PASSWORD); });
    }

    void CancelButtonClicked() override {
        // The base's cancel is replaced here, not extended: the callback hears "no" first, then
        // the form is hidden.
        TriggerCallback(/*yes=*/false);
        Manager().HidePopup();
        SetMessage("");
    }

    std::string FindPasswordFault() override { return TextOf("Password").empty() ? "Please key in password." : ""; }
    std::string FailureText() const override { return "Failed to login."; }

    Routine Send(std::shared_ptr<ParseResult> result) override {
        return ParseManager::Instance().LoginParseUser(TextOf("Email"), TextOf("Password"), result);
    }
};
MV_NODE_TYPE(PopupLoginUI);

class PopupRegisterUI : public PopupAccountUI {
    void PopupAboutToShow() override {
        PopupAccountUI::PopupAboutToShow();
        ClearFields();
    }

    void CancelButtonClicked() override {
        TriggerCallback(/*yes=*/false);
        SetMessage("");
        // Cancelling leads back to the login form and does not close the pair.
        SwapTopPopup(Manager(), POPUP_TYPE::LOGIN);
    }

    std::string FindPasswordFault() override {
        // Two empty fields are equal, so they pass this check and get the second message; "abc"
        // against an empty field gets the first.
        if (TextOf("Password") != TextOf("PasswordAgain")) return "Both passwords are not same.";
        return TextOf("Password").empty() ? "Password cannot be empty." : "";
    }
    std::string FailureText() const override { return "Failed to register."; }

    Routine Send(std::shared_ptr<ParseResult> result) override {
        return ParseManager::Instance()._RegisterParseUser(TextOf("Email"), TextOf("Password"), result);
    }
};
MV_NODE_TYPE(PopupRegisterUI);

// It leaves FindPasswordFault to the base, which finds none, so the email alone decides whether
// the form is sent.
class PopupResetPasswordUI : public PopupAccountUI {
    void PopupAboutToShow() override {
        PopupAccountUI::PopupAboutToShow();
        ClearFields();
    }

    std::string FailureText() const override { return "Failed to send."; }

    Routine Send(std::shared_ptr<ParseResult> result) override {
        return ParseManager::Instance().ResetPassword(TextOf("Email"), result);
    }
};
MV_NODE_TYPE(PopupResetPasswordUI);

// Opened from the settings.
class PopupChangeNameUI : public PopupUIBase {
    void OnCreate() override {
        PopupUIBase::OnCreate();
        m_input = &Child<TextInput>("NameInput");
        m_input->SetMaxLength(MAX_PLAYER_NAME_LENGTH);
        m_input->Submitted.Subscribe(this, [this] { ConfirmButtonClicked(); });
    }

    void PopupAboutToShow() override {
        PopupUIBase::PopupAboutToShow();
        UpdateNameLabel();
    }

    void ConfirmButtonClicked() override {
        PopupUIBase::ConfirmButtonClicked();
        ParseManager& player = ParseManager::Instance();
        // A fault returns before the name is touched, so nothing is changed or saved.
        if (const char* fault = FindPlayerNameFault(m_input->Text(), player.GetPlayerName())) return ShowFault(fault);
        player.SetPlayerName(m_input->Text());
        // The label follows only after the save goes through. On a refusal, a message is shown
        // here only if the name itself was the reason.
        SaveThen([this] { UpdateNameLabel(); },
                 [this](const ParseResult& refused) {
                     if (ParseManager::IsErrorInvalidPlayerName(refused.Exception)) ShowFault("msg_name_error");
                 });
    }

    void ShowFault(const char* messageKey) { Child<Label>("Message").SetText(Language::Get(messageKey, "Message")); }

    // Also empties the message and the field, so the popup opens without the last attempt's text.
    void UpdateNameLabel() {
        Child<Label>("CurrentName").SetText(ParseManager::Instance().GetPlayerName());
        Child<Label>("Message").SetText("");
        m_input->SetText("");
    }

    TextInput* m_input = nullptr;
};
MV_NODE_TYPE(PopupChangeNameUI);

}  // namespace
}  // namespace mv
