// The player's Facebook login and the profile pictures, behind routines that fill result records.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/Result.h"
#include "foundation/Singleton.h"
#include "parse/Value.h"
#include "services/facebook/FacebookSdk.h"

namespace mv {

struct SpriteFrame;

struct FBError {
    static constexpr const char* SUCCESS = "SUCCESS";
    static constexpr const char* NOT_LOGGED_IN = "USER_NOT_LOGGED_IN";
    static constexpr const char* FAILED_LOGIN = "USER_FAILED_LOGIN";
};

struct FBRequestResult : ResultBase {
    std::string ErrorMessage = FBError::SUCCESS;
};

struct FBFriend {
    std::string Name;
    std::string UserId;
};

struct FBUser {
    std::string Name, FirstName, LastName, Email, UserId, Gender, Locale;
};

struct FBFriendResult : FBRequestResult {
    std::vector<FBFriend> FriendIDList;
};

struct FBAppRequestResult : FBRequestResult {
    std::vector<std::string> SentIDList;
};

struct FBPermissionResult : FBRequestResult {
    bool Granted = false;
};

class FBManager : public PersistentManager<FBManager> {
    using ResultPtr = std::shared_ptr<FBRequestResult>;

public:
    using Picture = std::shared_ptr<const SpriteFrame>;
    // After every try of a download; the picture is null when the try failed.
    using FBManagerPictureDelegate = std::function<void(Picture picture, const std::string& fbId)>;

    // The player's own picture; null after a logout.
    Event<Picture> FBManagerSelfPictureCallback;

    // Without the platform's SDK, nobody can log in.
    void SetSdk(std::shared_ptr<FacebookSdk> sdk) { m_sdk = std::move(sdk); }

    bool IsInitialized() const { return m_isInitialized; }
    bool IsLoggedIn() const { return CurrentToken().has_value(); }
    // Both are empty while nobody is logged in.
    std::string UserId() const { return CurrentToken().value_or(FacebookAccessToken()).userId; }
    std::string AccessTokenString() const { return CurrentToken().value_or(FacebookAccessToken()).text; }
    const Picture& UserPicTexture() const { return m_userPicTexture; }
    // Filled by `GetMe`.
    const FBUser& Me() const { return m_me; }

    Routine InitFB(ResultPtr result);
    Routine LoginFB(ResultPtr result, bool fetchProfilePic);
    Routine LogoutFB(ResultPtr result);

    // Started while nobody is logged in, these fail with NOT_LOGGED_IN and ask the player to log in.
    Routine GetMe(ResultPtr result);
    Routine IsPermissionGranted(std::string permission, std::shared_ptr<FBPermissionResult> result);
    Routine RemovePermissions(std::shared_ptr<FBPermissionResult> result);
    Routine GetFriends(std::shared_ptr<FBFriendResult> result);
    Routine SendAppRequest(std::shared_ptr<FBAppRequestResult> result, std::string message, std::string title,
                           std::string data);
    Routine FetchProfilePicture(ResultPtr result, std::string fbId, FBManagerPictureDelegate callback);
    void FetchUserProfilePicture();

protected:
    void OnCreate() override;

private:
    std::optional<FacebookAccessToken> CurrentToken() const;
    // True, with the reason in `result`, when the answer is an error or a cancel.
    static bool HandleFBError(const FacebookAnswer& answer, FBRequestResult& result);
    bool ValidateLogin(FBRequestResult& result);
    Routine LogInAgain();
    // Completes `result`, after `read` has taken what it needs from a good answer.
    Routine AskGraph(ResultPtr result, std::string method, std::string path,
                     std::function<void(const parse::Json&)> read);
    void OnSelfPictureCallback(const Picture& picture, const std::string& fbId);

    std::shared_ptr<FacebookSdk> m_sdk;
    bool m_isInitialized = false;
    Picture m_userPicTexture;
    FBUser m_me;
};

}  // namespace mv
