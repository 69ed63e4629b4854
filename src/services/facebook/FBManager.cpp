/*
 * Runs the Facebook login, logout and profile picture downloads as routines that wait for SDK
 * answers and then complete a result record. Login state is not stored here: it is read from the
 * SDK's current token each time, and counts as logged out until InitFB has finished. The player's
 * own picture is kept in m_userPicTexture and announced through an event.
 */
#include "services/facebook/FBManager.h"

#include <spdlog/spdlog.h>

#include "engine/render/Atlas.h"
#include "parse/Http.h"

namespace mv {

namespace {

// Counts all downloads, including the first.
constexpr int PICTURE_TRIES = 3;

}  // namespace

void FBManager::OnCreate() { spdlog::info("FBManager initialized"); }

// The flag is set only after InitFB has found an SDK, so testing it first also keeps m_sdk from
// being used while null.
std::optional<FacebookAccessToken> FBManager::CurrentToken() const {
    return m_isInitialized ? m_sdk->CurrentAccessToken() : std::nullopt;
}

// An error text takes precedence over a cancel. This only fills in the record; the caller still
// has to complete it.
bool FBManager::HandleFBError(const FacebookAnswer& answer, FBRequestResult& result) {
    if (answer.error.empty() && !answer.cancelled) return false;
    if (!answer.error.empty()) spdlog::warn("FB Request error: {}", answer.error);
    result.Success = false;
    result.ErrorMessage = answer.error.empty() ? "User cancelled request" : answer.error;
    return true;
}

Routine FBManager::InitFB(ResultPtr result) {
    if (!m_sdk) co_return result->Cancel();
    m_sdk->Init([result] { result->Finish(true); });
    co_await WaitFor(result);
    m_isInitialized = true;
}

Routine FBManager::LoginFB(ResultPtr result, bool fetchProfilePic) {
    if (IsLoggedIn()) co_return result->Finish(true);
    // Shared by the routine and the SDK's callback, so the slot exists for as long as either needs
    // it.
    const auto answer = std::make_shared<std::optional<FacebookAnswer>>();
    if (m_isInitialized) {
        m_sdk->LogIn({"public_profile", "user_friends"},
                     [answer](FacebookAnswer given) { *answer = std::move(given); });
        co_await WaitUntil([answer] { return answer->has_value(); });
    }
    // Before InitFB the SDK is not asked and the slot stays empty, so a default answer stands in
    // for it.
    if (HandleFBError(answer->value_or(FacebookAnswer()), *result)) co_return result->Cancel();
    // The token decides success, not the answer.
    result->ErrorMessage = IsLoggedIn() ? FBError::SUCCESS : FBError::FAILED_LOGIN;
    result->Finish(IsLoggedIn());
    if (IsLoggedIn()) spdlog::info("FBID: {}", UserId());
    if (fetchProfilePic) FetchUserProfilePicture();
}

Routine FBManager::LogoutFB(ResultPtr result) {
    if (IsLoggedIn()) {
        m_sdk->LogOut();
        // The picture is cleared only once the token is gone; the null event then tells listeners
        // to drop theirs.
        co_await WaitUntil([this] { return !IsLoggedIn(); });
        m_userPicTexture = nullptr;
        FBManagerSelfPictureCallback.Raise(nullptr);
    }
    result->Finish(true);
}

// The callback must be set, as it runs after every try: two failures and a success give null, null
// and the picture. With an empty address it never runs, and the result finishes as failed.
Routine FBManager::FetchProfilePicture(ResultPtr result, std::string fbId, FBManagerPictureDelegate callback) {
    if (!ValidateLogin(*result)) co_return;
    spdlog::info("Fetching profile picture {}", fbId);
    const std::string url = m_sdk->PictureUrl(fbId);
    Picture picture;
    for (int tries = 0; !url.empty() && !picture && tries < PICTURE_TRIES; ++tries) {
        const auto download = parse::Http::Instance().Get(url);
        co_await WaitFor(download);
        if (download.Succeeded()) picture = Atlas::DecodePicture(download.Result());
        picture ? spdlog::info("{} image fetched", fbId) : spdlog::warn("Failed to download image");
        callback(picture, fbId);
    }
    result->Finish(picture != nullptr);
}

void FBManager::FetchUserProfilePicture() {
    if (!IsLoggedIn()) return;
    Start(FetchProfilePicture(
        std::make_shared<FBRequestResult>(), UserId(),
        [this](const Picture& picture, const std::string& fbId) { OnSelfPictureCallback(picture, fbId); }));
}

void FBManager::OnSelfPictureCallback(const Picture& picture, const std::string& fbId) {
    // The player may have logged out or changed during the download, so the picture is kept only
    // if the id still matches. A failed try stores null.
    if (fbId == UserId()) {
        m_userPicTexture = picture;
        spdlog::info("User pic fetched!");
    }
    FBManagerSelfPictureCallback.Raise(picture);
}

}  // namespace mv
