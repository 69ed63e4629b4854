/*
 * A box with either one button or a yes and a no, whose answer runs according to the action set
 * beforehand. SetMessageBoxType chooses the buttons, SetMessageAction and the two callback setters
 * say what follows, and each answer takes these settings out before it acts on them. PopupManager
 * reuses closed boxes and calls ForgetLastUse before it hands one out.
 */
#include "ui/popup/PopupMessageBox.h"

#include "account/TimeManager.h"
#include "foundation/CountdownTimer.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/LoadingManager.h"

namespace mv {

MV_NODE_TYPE(PopupMessageBox);

void PopupMessageBox::OnCreate() {
    PopupUIBase::OnCreate();
    m_description = &Child<Label>("Description");
    m_timerLabel = &Child<Label>("Timer");
    BindButton("Ok", &PopupMessageBox::ConfirmButtonClicked);
}

void PopupMessageBox::Update() {
    if (m_timerLabel->IsActive()) m_timerLabel->SetText(TimeManager::Instance().GetNextDayTimer().ToString());
}

void PopupMessageBox::SetMessageBoxType(MESSAGE_BOX_TYPE type, bool confirmButtonOnLeft, bool showCountdownTimer) {
    m_messageType = type;
    m_timerLabel->SetActive(showCountdownTimer);
    // Fills in the time at once, so that the timer does not first show its old text.
    Update();
    Child("Basic").SetActive(type == MESSAGE_BOX_TYPE::BASIC);
    Child("YesNo").SetActive(type == MESSAGE_BOX_TYPE::YES_NO);
    if (type == MESSAGE_BOX_TYPE::BASIC) return;

    // Sets the default words, so labels of one's own must be given after this call.
    SetYesNoLabels(Language::Get("ui_confirm"), Language::Get("ui_cancel"));
    // A reused box may have its buttons swapped, so only the distance counts: from -120 it is 120,
    // and confirm goes to -120 or 120 with cancel opposite.
    const float right = std::abs(m_confirmBtn->Position().x);
    m_confirmBtn->SetX(confirmButtonOnLeft ? -right : right);
    m_cancelBtn->SetX(-m_confirmBtn->Position().x);
}

void PopupMessageBox::SetDescriptionLabel(std::string_view description) { m_description->SetText(description); }

const std::string& PopupMessageBox::Description() const { return m_description->Text(); }

void PopupMessageBox::SetContentLabels(std::string_view title, std::string_view description) {
    SetTitleLabel(title);
    SetDescriptionLabel(description);
}

void PopupMessageBox::SetYesNoLabels(std::string_view yes, std::string_view no) {
    m_confirmBtn->Child<Label>("Label").SetText(yes);
    m_cancelBtn->Child<Label>("Label").SetText(no);
}

void PopupMessageBox::SetMessageAction(MESSAGE_BOX_ACTION action, std::function<void()> dynamicCallback) {
    m_messageAction = action;
    m_dynamicCallback = std::move(dynamicCallback);
}

void PopupMessageBox::ConfirmButtonClicked() {
    // Taken out before anything else runs, so whatever Close or the callback sets on this box is
    // kept.
    const auto action = std::exchange(m_messageAction, MESSAGE_BOX_ACTION::NONE);
    const auto callback = std::exchange(m_dynamicCallback, {});
    switch (action) {
        case MESSAGE_BOX_ACTION::NONE:
            Close();
            // Without an action the answer goes out through TriggerCallback alone, after the box
            // has closed; the callback given to SetMessageAction is dropped.
            TriggerCallback(true);
            return;
        // Opens the update page and then restarts the game as well.
        case MESSAGE_BOX_ACTION::UPDATE_GAME: Global::OpenUpdatePage(); [[fallthrough]];
        case MESSAGE_BOX_ACTION::QUIT_GAME: Global::RestartGame(); break;
        case MESSAGE_BOX_ACTION::RETRY_SAVE:
        case MESSAGE_BOX_ACTION::MAINTENANCE_NOTICE: Close(); break;
    }
    if (callback) callback();
}

void PopupMessageBox::SetDeclineCallback(std::function<void()> callback) { m_declineCallback = std::move(callback); }

void PopupMessageBox::SetPutAsideCallback(std::function<void()> callback) { m_putAsideCallback = std::move(callback); }

void PopupMessageBox::CancelButtonClicked() {
    // Read before the base class closes the box, for the hooks that run then may change it.
    const auto action = std::exchange(m_messageAction, MESSAGE_BOX_ACTION::NONE);
    const auto decline = std::exchange(m_declineCallback, {});
    PopupUIBase::CancelButtonClicked();
    // For other actions the decline callback is dropped and the game goes on.
    if (action != MESSAGE_BOX_ACTION::RETRY_SAVE) return;
    if (decline) decline();
    Global::RestartGame();
}

// The back key is no answer to a retry: the box goes, and the play it would have saved stays for the next save. Where
// the game waits on the save behind the busy indicator, nothing else could save it, and the back key says no.
void PopupMessageBox::HandleAndroidBackButton() {
    const bool mayPutAside = m_messageAction == MESSAGE_BOX_ACTION::RETRY_SAVE && m_putAsideCallback &&
                             !LoadingManager::Instance().IsProgressing();
    if (!mayPutAside) return CancelButtonClicked();
    // Moved to a local first, so that it runs once, after the box has closed.
    const auto putAside = std::exchange(m_putAsideCallback, {});
    // Neither answer may follow once the retry is put aside, so both are forgotten before the box
    // closes.
    m_messageAction = MESSAGE_BOX_ACTION::NONE;
    m_dynamicCallback = {};
    m_declineCallback = {};
    Close();
    putAside();
}

void PopupMessageBox::ForgetLastUse() {
    SetMessageAction(MESSAGE_BOX_ACTION::NONE);
    m_declineCallback = {};
    m_putAsideCallback = {};
    // Listeners of the last use would otherwise hear of the next one's buttons, showing and
    // hiding.
    PopupUIButtonCallback.Clear();
    PopupUIAboutToShowCallback.Clear();
    PopupUIAboutToHideCallback.Clear();
}

}  // namespace mv
