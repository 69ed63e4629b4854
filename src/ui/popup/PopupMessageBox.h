// The general message box: a title, a text, and one or two buttons.
#pragma once

#include "ui/popup/PopupUIBase.h"

namespace mv {

// Boxes are pooled. One comes from `GetPopup` without an action or subscribers; call `SetMessageBoxType` first.
class PopupMessageBox : public PopupUIBase {
public:
    // The countdown is the one to the next game day.
    void SetMessageBoxType(MESSAGE_BOX_TYPE type, bool confirmButtonOnLeft = false, bool showCountdownTimer = false);
    MESSAGE_BOX_TYPE MessageBoxType() const { return m_messageType; }
    void SetTitleLabel(std::string_view title) { SetTitle(title); }
    void SetDescriptionLabel(std::string_view description);
    const std::string& Description() const;
    void SetContentLabels(std::string_view title, std::string_view description);
    void SetYesNoLabels(std::string_view yes, std::string_view no);
    // Confirm then runs the action and the callback, in place of answering yes.
    void SetMessageAction(MESSAGE_BOX_ACTION action, std::function<void()> dynamicCallback = {});
    // What a RETRY_SAVE box does when declined, before the restart.
    void SetDeclineCallback(std::function<void()> callback);
    // What a RETRY_SAVE box does when the back key puts it aside, with no restart. Without it, the back key declines.
    void SetPutAsideCallback(std::function<void()> callback);
    void SetMessageTag(int tag) { m_msgTag = tag; }
    int MessageTag() const { return m_msgTag; }

    // Closes before it answers.
    void ConfirmButtonClicked() override;
    void CancelButtonClicked() override;
    void HandleAndroidBackButton() override;

protected:
    void OnCreate() override;
    void Update() override;

private:
    friend class PopupManager;
    void ForgetLastUse();

    Label* m_description = nullptr;
    Label* m_timerLabel = nullptr;
    MESSAGE_BOX_TYPE m_messageType = MESSAGE_BOX_TYPE::BASIC;
    MESSAGE_BOX_ACTION m_messageAction = MESSAGE_BOX_ACTION::NONE;
    std::function<void()> m_dynamicCallback;
    std::function<void()> m_declineCallback;
    std::function<void()> m_putAsideCallback;
    int m_msgTag = 0;
};

}  // namespace mv
