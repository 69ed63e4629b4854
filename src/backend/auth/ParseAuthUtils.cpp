#include "backend/auth/ParseAuthUtils.h"

#include <array>
#include <nlohmann/json.hpp>

#include "backend/InternalPersistentDataPath.h"
#include "parse/Client.h"
#include "parse/Query.h"

namespace mv {

namespace {

using parse::ErrorCode;
using parse::Task;
using parse::Users;

// Indexed by ParseAccountType.
const auto& Providers() {
    static const std::array<std::shared_ptr<AuthenticationProvider>, 7> PROVIDERS{
        std::make_shared<AnonymousAuthenticationProvider>(), std::make_shared<GameCenterAuthenticationProvider>(),
        std::make_shared<GPGamesAuthenticationProvider>(),   std::make_shared<FacebookAuthenticationProvider>(),
        std::make_shared<XiaoMiAuthenticationProvider>(),    std::make_shared<SignInWithAppleAuthenticationProvider>(),
        std::make_shared<GoogleAuthenticationProvider>()};
    return PROVIDERS;
}

std::string NameOf(ParseAccountType type) { return ParseDefinition::convertParseTypeToString(type); }

}  // namespace

void ParseAuthUtils::Initialize(const std::string& serverUrl, const std::string& applicationId,
                                const std::string& clientKey) {
    parse::Client::Instance().Initialize(
        {serverUrl, applicationId, clientKey, InternalPersistentDataPath::persistentDataPathInternal()});
    for (const auto& provider : Providers()) Users::RegisterProvider(provider);
}

Task ParseAuthUtils::LogInWithAuthDataAsync(Type type, const Json& data) {
    return Users::LogInWith(NameOf(type), data);
}

Task ParseAuthUtils::SignUpWithAuthDataAsync(Type type, const Json& data) {
    if (!data.contains("id")) {
        return Task::Failed({ErrorCode::LinkedIdMissing, "Id is not provided for this service: " + NameOf(type)});
    }
    return CheckAccountIsNull(type, parse::ToString(data["id"]))
        .Continue<Task>([type, data](bool isFree, const Task& task) {
            if (!isFree) return task.Fail({ErrorCode::AccountAlreadyLinked, "Account already Linked!"});
            const Task login = LogInWithAuthDataAsync(type, data);
            task.Follow(login);
            task.Then([login] { login.Cancel(); });
        });
}

parse::TaskOf<bool> ParseAuthUtils::CheckAccountIsNull(Type type, const std::string& id) {
    return parse::Query(parse::USER_CLASS)
        .WhereEqualTo("authData." + NameOf(type) + ".id", id)
        .Count()
        .Continue<parse::TaskOf<bool>>([](int count, const auto& task) { task.Succeed(count == 0); });
}

Task ParseAuthUtils::LinkWithAuthDataAsync(Type type, const Json& data) { return Users::LinkWith(NameOf(type), data); }

Task ParseAuthUtils::UnlinkWithAuthProviderAsync(Type type) { return Users::LinkWith(NameOf(type), Json()); }

bool ParseAuthUtils::IsCurrentUserLinked(Type type) { return Users::IsLinked(NameOf(type)); }

std::string ParseAuthUtils::GetLinkedID(Type type) {
    const auto index = static_cast<size_t>(type);
    return index < Providers().size() ? Providers()[index]->AuthID() : std::string();
}

Task ParseAuthUtils::SignUpAnonymousAsync() {
    return LogInAnonymousAsync(AnonymousAuthenticationProvider::GetAuthData(parse::NewGuid()));
}

}  // namespace mv
