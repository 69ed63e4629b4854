// The desktop's stand-ins for the Facebook SDK and for Sign in with Apple.
#pragma once

#include "foundation/native/NativeBridge.h"
#include "services/facebook/FacebookSdk.h"

namespace mv {

// A login lasts from run to run, as on a phone. The two identities are each other's friends, and have no pictures.
class DesktopFacebookSdk : public FacebookSdk {
public:
    void Init(std::function<void()> done) override { done(); }
    void LogIn(const std::vector<std::string>& readPermissions, std::function<void(FacebookAnswer)> done) override;
    void LogOut() override;
    std::optional<FacebookAccessToken> CurrentAccessToken() const override;
    void Graph(const std::string& method, const std::string& path, std::function<void(FacebookAnswer)> done) override;
    void AppRequest(const FacebookAppRequest& request, std::function<void(FacebookAnswer)> done) override;
    std::string PictureUrl(const std::string& /*userId*/) const override { return {}; }
};

// A credential holds as long as it is one of this device's two identities.
class AppleSignInPlugin : public NativePlugin {
public:
    AppleSignInPlugin();

private:
    void FinishSignIn(int identity) const;
};

}  // namespace mv
