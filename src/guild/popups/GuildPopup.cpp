/*
 * Runs a guild operation behind the busy indicator and then either calls the success callback or,
 * if asked to, reports the refusal. `Load` and `Perform` differ only in the flag that they hand to
 * `Run`.
 */
#include "guild/popups/GuildPopup.h"

#include "ui/Busy.h"
#include "ui/popup/PopupManager.h"
#include "ui/popup/PopupMessageBox.h"

namespace mv {

// Takes the routine by value, so that it lives in this coroutine's frame for as long as it is
// awaited.
Routine GuildPopup::BehindBusy(Routine work) {
    const BusyScope busy;
    co_await work;
}

void GuildPopup::Load(Operation operation, std::function<void()> onSuccess) {
    Start(Run(std::move(operation), std::move(onSuccess), /*showsFailure=*/false));
}

void GuildPopup::Perform(Operation operation, std::function<void()> onSuccess) {
    Start(Run(std::move(operation), std::move(onSuccess), /*showsFailure=*/true));
}

Routine GuildPopup::Run(Operation operation, std::function<void()> onSuccess, bool showsFailure) {
    // Shared with the operation, which fills it in; it is read only after the wait has ended.
    const auto result = std::make_shared<ParseGuildResult>();
    co_await BehindBusy(operation(result));
    if (result->Success) {
        onSuccess();
    } else if (showsFailure) {
        ShowFailure(*result);
    }
}

void GuildPopup::ShowFailure(const ParseGuildResult& result) const {
    // After a claim, the manager has already put up the box that ends the game.
    const PopupUIBase* top = m_manager->GetTopPopup();
    // Only an update refusal under a message box stays silent. Without that box it is reported
    // like the others.
    const bool isBoxShown = top != nullptr && top->PopupUIType() == POPUP_TYPE::MESSAGE_BOX;
    if (result.GuildErrorCode == GUILD_ERROR_CODE::UpdateRequired && isBoxShown) return;
    m_manager->ShowBasicMessagePopup(result.GetGuildErrorMessage());
}

void GuildPopup::AskToConfirm(const std::string& question, std::function<void()> onYes) {
    PopupMessageBox& box = m_manager->AskYesNo(*this, Message("msg_title"), question, std::move(onYes));
    box.SetMessageBoxType(MESSAGE_BOX_TYPE::YES_NO, /*confirmButtonOnLeft=*/true);
    box.SetYesNoLabels(Language::Get("ui_yes"), Language::Get("ui_no"));
}

}  // namespace mv
