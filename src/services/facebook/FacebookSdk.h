// What the game needs of the Facebook SDK. Every callback runs once, on the main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mv {

struct FacebookAnswer {
    std::string error;
    bool cancelled = false;
};

struct FacebookAccessToken {
    std::string userId;
    std::string text;
};

class FacebookSdk {
public:
    virtual ~FacebookSdk() = default;

    virtual void Init(std::function<void()> done) = 0;
    virtual void LogIn(const std::vector<std::string>& readPermissions, std::function<void(FacebookAnswer)> done) = 0;
    virtual void LogOut() = 0;
    // Nothing while nobody is logged in.
    virtual std::optional<FacebookAccessToken> CurrentAccessToken() const = 0;
    // Where that user's small profile picture can be downloaded; empty when there is none.
    virtual std::string PictureUrl(const std::string& userId) const = 0;
};

}  // namespace mv
