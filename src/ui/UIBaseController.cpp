/*
 * Offers the back key to one taker after another, where true means that the press is used up. The
 * subscription passes the key to the virtual handler if this scene is showing and takes input; the
 * base handler lets the busy indicator and then the lock use it up, and BackKeyGoesToPopups hands
 * what is left to the popups.
 */
#include "ui/UIBaseController.h"

#include <spdlog/spdlog.h>

#include "engine/core/Time.h"
#include "foundation/AndroidInputHandler.h"
#include "foundation/Global.h"
#include "foundation/LoadingManager.h"
#include "foundation/native/CommonAgent.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {
constexpr const char* LOCKED_KEY_TOAST = "Back button is temporary disabled";
constexpr double TOAST_SECONDS = 2;
}  // namespace

void UIBaseController::OnCreate() {
    m_popupManager = &PopupManager::Of(*this);
    AndroidInputHandler::Instance().AndroidBackButtonClicked.Subscribe(this, [this] {
        // Hidden, or under the card-pack scene: the key is not meant for this one.
        const auto* scene = FindAncestor<Scene>();
        if (IsActiveInHierarchy() && (scene == nullptr || scene->IsInputEnabled())) AndroidBackButtonClicked();
    });
}

bool UIBaseController::AndroidBackButtonClicked() {
    if (LoadingManager::Instance().IsProgressing()) return true;
    if (!Global::IsBackButtonDisabled) {
        spdlog::info("Back button pressed");
        return false;
    }
    // Limits the toast and the log line, not the lock: presses at 10 and 11.5 seconds show one
    // toast, and the next can come at 12.
    if (Time::RealElapsed() >= m_toastShownUntil) {
        m_toastShownUntil = Time::RealElapsed() + TOAST_SECONDS;
        CommonAgent::Instance().callToast(LOCKED_KEY_TOAST);
        spdlog::warn(LOCKED_KEY_TOAST);
    }
    return true;
}

bool UIBaseController::BackKeyGoesToPopups() {
    // The qualified call goes past any override, which may itself have called this method and
    // would otherwise recurse without end.
    return UIBaseController::AndroidBackButtonClicked() || m_popupManager->HandleAndroidBackButtonClicked();
}

void UIBaseController::ShowProgressUI() { PopupManager::ShowProgressUI(); }

void UIBaseController::HideProgressUI() { PopupManager::HideProgressUI(); }

}  // namespace mv
