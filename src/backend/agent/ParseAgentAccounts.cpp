// The agent's account operations: signing up and in, linking login services, and logging out.
#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "backend/agent/ParseAgent.h"
#include "backend/auth/ParseAuthUtils.h"

namespace mv {

namespace {

using parse::Users;

constexpr const char* MISSING_USERNAME = "Username cannot be null/empty";

// How the two messages about credentials name a service.
struct ServiceNames {
    const char* inMissingCredentials;
    const char* inInvalidId;
};

ServiceNames NamesOf(ParseAccountType type) {
    switch (type) {
        case ParseAccountType::FACEBOOK: return {"Facebook", "Facebook"};
        case ParseAccountType::GAME_CENTER: return {"Game Center", "GameCenter"};
        case ParseAccountType::GOOGLE: return {"Google", "Google"};
        case ParseAccountType::GOOGLE_PLAY_GAMES: return {"Google Play Games", "GPGames"};
        case ParseAccountType::SIGNIN_WITH_APPLE: return {"SignInWithApple", "SignInWithApple"};
        case ParseAccountType::XIAO_MI: return {"Xiao Mi", "XiaoMi"};
        default: return {"Anonymous", "Anonymous"};
    }
}

// The server trades these services' one-time codes for other credentials, which only a fetch brings.
parse::Task RefetchAfterCodeExchange(ParseAccountType type, parse::Task task) {
    if (type == ParseAccountType::GOOGLE || type == ParseAccountType::GOOGLE_PLAY_GAMES) {
        task.Then([task] {
            if (task.Succeeded() && Users::Current()) Users::FetchCurrent();
        });
    }
    return task;
}

}  // namespace

bool ParseAgent::HasCredentials(Type type, const Json& data, const Done& done) {
    const bool isComplete = data.contains("id") && std::ranges::none_of(data, [](const Json& value) {
                                return parse::ToString(value).empty();
                            });
    return Check(isComplete, PFCode::MISSING_CREDENTIAL,
                 fmt::format("Missing {} Login Credentials", NamesOf(type).inMissingCredentials), done);
}

void ParseAgent::signUp(const std::string& user, const std::string& password, const std::string& email,
                        const Done& done) {
    if (!CanLogIn(done)) return;
    if (!Check(!user.empty() && !password.empty(), PFCode::MISSING_CREDENTIAL, MISSING_USERNAME, done)) return;
    const parse::ObjectPtr row = parse::Object::Create(parse::USER_CLASS);
    row->Set("username", user);
    row->Set("password", password);
    if (!email.empty()) row->Set("email", email);
    ReportWhenDone(Users::SignUp(row), done);
}

void ParseAgent::signIn(const std::string& user, const std::string& password, const Done& done) {
    if (!CanLogIn(done)) return;
    if (!Check(!user.empty() && !password.empty(), PFCode::MISSING_CREDENTIAL, MISSING_USERNAME, done)) return;
    ReportWhenDone(Users::LogIn(user, password), done);
}

void ParseAgent::signIn(Type type, const Json& data, const Done& done) {
    if (CanLogIn(done)) ReportWhenDone(ParseAuthUtils::LogInWithAuthDataAsync(type, data), done);
}

void ParseAgent::signInWithSessionToken(const std::string& sessionToken, const Done& done) {
    if (!CanLogIn(done) || !Check(!sessionToken.empty(), PFCode::MISSING_CREDENTIAL, "Session Token Empty!", done))
        return;
    ReportWhenDone(Users::Become(sessionToken), done);
}

void ParseAgent::signUpAnonymous(const Done& done) {
    if (CanLogIn(done)) ReportWhenDone(ParseAuthUtils::SignUpAnonymousAsync(), done);
}

void ParseAgent::signUpAnonymous(const std::string& id, const Done& done) {
    if (!CanLogIn(done) || !Check(!id.empty(), PFCode::MISSING_CREDENTIAL, "Anonymous Id is null", done)) return;
    ReportWhenDone(ParseAuthUtils::SignUpAnonymousAsync(AnonymousAuthenticationProvider::GetAuthData(id)), done);
}

void ParseAgent::signInAnonymous(const std::string& id, const Done& done) {
    if (!CanLogIn(done) || !Check(!id.empty(), PFCode::MISSING_CREDENTIAL, "Missing Anonymous ID", done)) return;
    ReportWhenDone(ParseAuthUtils::LogInAnonymousAsync(AnonymousAuthenticationProvider::GetAuthData(id)), done);
}

void ParseAgent::linkUser(Type type, const Json& data, const Done& done) {
    if (!checkHasInternet(done) || !checkIsUserLogin(done)) return;
    ReportWhenDone(ParseAuthUtils::LinkWithAuthDataAsync(type, data), done);
}

void ParseAgent::unlinkUser(Type type, const Done& done) {
    if (!checkIsUserLogin(done) || !checkHasInternet(done)) return;
    ReportWhenDone(ParseAuthUtils::UnlinkWithAuthProviderAsync(type), done);
}

void ParseAgent::checkAccountIsNull(Type type, const std::string& id, const Done& done) {
    if (!checkHasInternet(done) || !Check(!id.empty(), PFCode::MISSING_CREDENTIAL, "ID is null/empty", done)) return;
    const auto isFree = ParseAuthUtils::CheckAccountIsNull(type, id);
    ReportWhenDone(isFree, [isFree, done](PFReport report) {
        if (report.code == PFCode::SUCCESS && !isFree.Result()) report.code = PFCode::LOGIN_CREDENTIAL_USED;
        if (done) done(report);
    });
}

void ParseAgent::logoutCurrentUser(const Done& done) {
    if (checkHasInternet(done) && checkIsUserLogin(done)) ReportWhenDone(Users::LogOut(), done);
}

void ParseAgent::signUpService(Type type, const Json& data, const Done& done) {
    if (!CanLogIn(done) || !HasCredentials(type, data, done)) return;
    ReportWhenDone(RefetchAfterCodeExchange(type, ParseAuthUtils::SignUpWithAuthDataAsync(type, data)), done);
}

void ParseAgent::signInService(Type type, const Json& data, const Done& done) {
    if (!CanLogIn(done) || !HasCredentials(type, data, done)) return;
    ReportWhenDone(RefetchAfterCodeExchange(type, ParseAuthUtils::LogInWithAuthDataAsync(type, data)), done);
}

void ParseAgent::linkService(Type type, const Json& data, const Done& done) {
    if (!checkIsUserLogin(done) || !checkHasInternet(done) || !checkIsUserUnlinked(type, done)) return;
    if (!HasCredentials(type, data, done)) return;
    const parse::Task link = RefetchAfterCodeExchange(type, ParseAuthUtils::LinkWithAuthDataAsync(type, data));
    link.Then([link, type] {
        // The server may have stored a link whose answer was lost.
        if (!link.Succeeded()) ParseAuthUtils::UnlinkWithAuthProviderAsync(type);
    });
    ReportWhenDone(link, done);
}

void ParseAgent::unlinkService(Type type, const Done& done) {
    if (checkIsUserLinked(type, done)) unlinkUser(type, done);
}

void ParseAgent::updateServiceAuthData(Type type, const Json& data, const Done& done) {
    if (!checkIsUserLogin(done) || !checkHasInternet(done) || !checkIsUserLinked(type, done)) return;
    if (!HasCredentials(type, data, done)) return;
    if (!Check(data["id"] == getLinkedID(type), PFCode::INVALID_ID,
               fmt::format("Update AuthData for Invalid {} Id", NamesOf(type).inInvalidId), done)) {
        return;
    }
    ReportWhenDone(RefetchAfterCodeExchange(type, ParseAuthUtils::LinkWithAuthDataAsync(type, data)), done);
}

}  // namespace mv
