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
    // The JSON text of a Graph answer.
    std::string body = {};
    // Those an app request went to.
    std::vector<std::string> recipients = {};
};

struct FacebookAccessToken {
    std::string userId;
    std::string text;
};

struct FacebookAppRequest {
    std::string message;
    std::string title;
    std::string data;
    int maxRecipients = 0;
};

class FacebookSdk {
public:
    virtual ~FacebookSdk() = default;

    virtual void Init(std::function<void()> done) = 0;
    virtual void LogIn(const std::vector<std::string>& readPermissions, std::function<void(FacebookAnswer)> done) = 0;
    virtual void LogOut() = 0;
    // Nothing while nobody is logged in.
    virtual std::optional<FacebookAccessToken> CurrentAccessToken() const = 0;
    virtual void Graph(const std::string& method, const std::string& path,
                       std::function<void(FacebookAnswer)> done) = 0;
    // Lets the player choose whom to send it to.
    virtual void AppRequest(const FacebookAppRequest& request, std::function<void(FacebookAnswer)> done) = 0;
    // Where that user's small profile picture can be downloaded; empty when there is none.
    virtual std::string PictureUrl(const std::string& userId) const = 0;
};

}  // namespace mv
