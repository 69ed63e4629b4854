// The base of the login scene's three forms: logging in, registering, and resetting a password.
#pragma once

#include <memory>
#include <string>

#include "ui/popup/PopupUIBase.h"

namespace mv {

struct ParseResult;

// A form that passes its checks reports itself to the popup manager; the scene then sends it.
class PopupAccountUI : public PopupUIBase {
public:
    virtual Routine Send(std::shared_ptr<ParseResult> result) = 0;
    void ShowFailure() { SetMessage(FailureText()); }

    void ConfirmButtonClicked() override;
    void CancelButtonClicked() override;

protected:
    void OnCreate() override;

    // What is wrong with the passwords; empty when nothing is.
    virtual std::string FindPasswordFault() { return {}; }
    virtual std::string FailureText() const = 0;

    const std::string& TextOf(std::string_view field);
    void ClearFields();
    void SetMessage(std::string_view text);
};

}  // namespace mv
