/*
 * Signs the player in to the game service, Facebook or Apple and writes the outcome as an
 * `Identity`: the kind of login, the provider, the user's id and the data that proves it. The
 * routines write through the caller's pointer, which must stay valid until they end. Those for the
 * game service and Apple leave it untouched when the sign-in fails, while the one for Facebook
 * writes what `FBManager` holds after the attempt. `PluginAnswer` turns a plugin's callback into
 * something a routine can wait for.
 */
#include "account/login/Identity.h"

#include <spdlog/spdlog.h>

#include "backend/ParseUtils.h"
#include "engine/core/Time.h"
#include "services/facebook/FBManager.h"
#include "services/gameservice/GameAgent.h"
#include "services/gameservice/SiwaAgent.h"

namespace mv {

namespace {

constexpr double GAME_SERVICE_PATIENCE_SECONDS = 10;

// What a plugin says through its callback, which may come after the asker is gone.
class PluginAnswer {
public:
    GSTextCallback Callback() const {
        // The callback owns a share of the state, so a late answer still writes to live memory.
        return [state = m_state](GSCode code, const std::string& text) { *state = {code, text}; };
    }
    Wait Arrives() const {
        // The code is empty until the plugin answers, so a failure ends the wait as well.
        return WaitUntil([state = m_state] { return state->code.has_value(); });
    }
    bool Succeeded() const { return m_state->code == GSCode::SUCCESS; }
    const std::string& Text() const { return m_state->text; }

private:
    struct State {
        std::optional<GSCode> code;
        std::string text;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace

Routine SignInToGameService(Identity* identity, bool giveUpWhenSlow) {
    GameAgent& service = GameAgent::Instance();
    if (!service.isLogined()) service.connect();
    const double deadline = Time::Elapsed() + GAME_SERVICE_PATIENCE_SECONDS;
    // Without `giveUpWhenSlow` the wait lasts as long as the service is logging in, and the
    // deadline has no effect.
    co_await WaitUntil([&] { return !service.isLoggingIn() || (giveUpWhenSlow && Time::Elapsed() > deadline); });
    if (service.isLoggingIn()) spdlog::warn("GS login timeout!");
    if (!service.isLogined()) co_return;

    const PluginAnswer answer;
    service.getAuthData(answer.Callback(), /*isGPGames=*/true);
    co_await answer.Arrives();
    if (!answer.Succeeded()) co_return;
    const parse::Json credential = parse::ParseJson(answer.Text());
    const std::string id = parse::ToString(parse::At(credential, "id"));
    *identity = {ParseUtils::GetGameServiceType(), GPGamesAuthenticationProvider::TYPE, id,
                 GPGamesAuthenticationProvider::GetAuthData(id, parse::ToString(parse::At(credential, "auth_code")))};
}

Routine SignInToFacebook(Identity* identity, bool fetchProfilePic) {
    FBManager& facebook = FBManager::Instance();
    co_await facebook.LoginFB(std::make_shared<FBRequestResult>(), fetchProfilePic);
    *identity = {LOGIN_TYPE::FACEBOOK, FacebookAuthenticationProvider::TYPE, facebook.UserId(),
                 FacebookAuthenticationProvider::GetAuthData(facebook.UserId(), facebook.AccessTokenString())};
}

Routine SignInToApple(Identity* identity, bool reuseStoredCredential) {
    SiwaAgent& apple = SiwaAgent::Instance();
    // A stored credential spares the player the login; without a stored user id the login runs
    // even if reuse was asked for.
    if (!reuseStoredCredential || apple.GetUserId().empty()) {
        // An agent without support would never answer.
        if (!apple.isSupported()) co_return;
        const PluginAnswer answer;
        apple.Login(answer.Callback());
        co_await answer.Arrives();
        if (!answer.Succeeded()) co_return;
    }
    *identity = {LOGIN_TYPE::APPLE, SignInWithAppleAuthenticationProvider::TYPE, apple.GetUserId(),
                 SignInWithAppleAuthenticationProvider::GetAuthData(apple.GetUserId(), apple.GetIdToken())};
}

}  // namespace mv
