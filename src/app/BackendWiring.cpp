/*
 * Replaces the logging defaults of BackendBoxes with lambdas that ask for the current PopupManager
 * whenever a box is shown, so a later scene's stack is found too.
 */
#include "app/BackendWiring.h"

#include "backend/BackendBoxes.h"
#include "ui/popup/PopupManager.h"

namespace mv {

void WireBackendBoxes() {
    BackendBoxes& boxes = BackendBoxes::Instance();
    boxes.ShowMessage = [](const std::string& key) { PopupManager::Current().ShowMessage(key); };
    boxes.ShowQuitBox = [](const std::string& text) {
        PopupManager::Current().ShowErrorMessagePopup(text, {}, MESSAGE_BOX_ACTION::QUIT_GAME);
    };
    boxes.ShowNotice = [](const std::string& text) { PopupManager::Current().ShowBasicMessagePopup(text); };
    boxes.OfferRetry = [](const std::string& messageKey, std::function<void()> onRetry, std::function<void()> onDecline,
                          std::function<void()> onPutAside) -> std::function<bool()> {
        // The same handle shows the box and is kept by the returned check, which thus answers for
        // this box's stack even after another one has become current. ShowRetryMessagePopup takes
        // the retry action before the message key, the reverse of OfferRetry.
        const Handle<PopupManager> popups = PopupManager::Current();
        popups->ShowRetryMessagePopup(std::move(onRetry), messageKey, std::move(onDecline), std::move(onPutAside));
        return [popups] { return static_cast<bool>(popups); };
    };
}

}  // namespace mv
