/*
 * Exercises the Parse agent against the shared test backend, then the loading of deployment
 * settings and the choice of a data folder on temporary folders. Agent operations answer through a
 * callback that collects reports. A test starts one operation, lets the device step, and takes the
 * single report before starting the next. The agent and the current user are shared state, so the
 * order of calls within a test matters: many steps rely on who the previous one left signed in.
 */
#include <fstream>

#include "backend/InternalPersistentDataPath.h"
#include "backend/agent/ParseAgent.h"
#include "backend/auth/ParseAuthUtils.h"
#include "desktop/StandInIdentity.h"
#include "support/GameTest.h"
#include "support/Requests.h"

namespace mv {
namespace {

using enum PFCode;
using parse::Json;
using parse::Users;
using StandInIdentity::Credential;
using Type = ParseAccountType;

class Agent : public GameTest {
protected:
    Agent() {
        // The settings must be in place before the server set is asked for, so that the agent is
        // initialised for the shared backend.
        DeploymentSettings::Current() = DeploymentSettings::Load(Backend::Shared().SettingsFile());
        const ParseServerSet set = ParseSetting::Instance().CurrentServerSet();
        agent.init(set.appId, set.dotNetKey, set.server);
    }
    // The agent outlives the fixture, so a probe left in place would keep telling later tests that
    // the network is down.
    ~Agent() override { agent.SetReachabilityProbe({}); }

    // The one report that the operation given `done` makes.
    PFReport Report() {
        // Stepping gives the operation time to finish. Two reports fail the check as much as none
        // does, and with none a placeholder is returned, because front() on an empty vector is
        // undefined. Clearing the list lets the next operation count from zero.
        device.Step(3);
        EXPECT_EQ(reports.size(), 1U);
        const PFReport report = reports.empty() ? PFReport{PF_NO_EXCEPTION} : reports.front();
        reports.clear();
        return report;
    }
    PFCode Code() { return Report().code; }

    // A failed ASSERT in here returns from this helper, not from the test that called it.
    void LogOut() {
        agent.logoutCurrentUser(done);
        ASSERT_EQ(Code(), SUCCESS);
    }

    // The credential is made from the id, so the two match for whichever id is given. Game Center
    // is handled by the default case.
    static Json DataFor(Type type, const std::string& id) {
        switch (type) {
            case Type::FACEBOOK: return FacebookAuthenticationProvider::GetAuthData(id, Credential(id));
            case Type::GOOGLE: return GoogleAuthenticationProvider::GetAuthData(id, Credential(id));
            case Type::GOOGLE_PLAY_GAMES: return GPGamesAuthenticationProvider::GetAuthData(id, Credential(id));
            case Type::SIGNIN_WITH_APPLE: return SignInWithAppleAuthenticationProvider::GetAuthData(id, Credential(id));
            case Type::XIAO_MI: return XiaoMiAuthenticationProvider::GetAuthData(id, "Release", Credential(id));
            default:
                return GameCenterAuthenticationProvider::GetAuthData(id, "url", Credential(id), "salt", "1", "bundle");
        }
    }

    ParseAgent& agent = ParseAgent::Instance();
    std::vector<PFReport> reports;
    const onPFDelegate done = [this](const PFReport& report) { reports.push_back(report); };
    Json content;
    // Passes the report on to `done`, so Report() and Code() work for cloud calls too, and keeps
    // the latest content for the test to read afterwards.
    const onPFCloudDelegate<Json> doneWithContent = [this](const PFReport& report, const Json& given) {
        done(report);
        content = given;
    };
};

TEST_F(Agent, EveryServiceSignsUpSignsInUpdatesUnlinksAndLinks) {
    for (const Type type : {Type::FACEBOOK, Type::GAME_CENTER, Type::GOOGLE, Type::GOOGLE_PLAY_GAMES,
                            Type::SIGNIN_WITH_APPLE, Type::XIAO_MI}) {
        SCOPED_TRACE(ParseDefinition::convertParseTypeToString(type));
        const std::string id = parse::NewGuid();
        const Json data = DataFor(type, id);
        agent.signUpService(type, data, done);
        ASSERT_EQ(Code(), SUCCESS);
        // Kept to prove further down that signing in returns to this same user and does not create
        // another.
        const std::string userId = Users::Current()->ObjectId();
        LogOut();
        EXPECT_EQ(agent.getLinkedID(type), "");

        // The service id now belongs to an account, so a second sign-up is refused and the null
        // check reports the credential as used, while signing in with the same data works.
        agent.signUpService(type, data, done);
        EXPECT_EQ(Report().parseErrorCode, parse::ErrorCode::AccountAlreadyLinked);
        agent.checkAccountIsNull(type, id, done);
        EXPECT_EQ(Code(), LOGIN_CREDENTIAL_USED);
        agent.signInService(type, data, done);
        ASSERT_EQ(Code(), SUCCESS);
        EXPECT_EQ(Users::Current()->ObjectId(), userId);
        EXPECT_EQ(agent.getLinkedID(type), id);

        // The data for the other id is well formed, but the id differs from the linked one, and
        // that alone gives INVALID_ID.
        agent.updateServiceAuthData(type, DataFor(type, "someone-else"), done);
        EXPECT_EQ(Code(), INVALID_ID);
        agent.updateServiceAuthData(type, data, done);
        EXPECT_EQ(Code(), SUCCESS);
        agent.linkService(type, data, done);
        EXPECT_EQ(Code(), USER_ALREADY_LINKED);
        // Once unlinked, the id belongs to nobody, so the null check turns from
        // LOGIN_CREDENTIAL_USED to SUCCESS and the link refused just before goes through.
        agent.unlinkService(type, done);
        EXPECT_EQ(Code(), SUCCESS);
        agent.checkAccountIsNull(type, id, done);
        EXPECT_EQ(Code(), SUCCESS);
        agent.linkService(type, data, done);
        EXPECT_EQ(Code(), SUCCESS);
        EXPECT_TRUE(agent.isUserLinked(type));
        LogOut();
    }
}

TEST_F(Agent, PreconditionsAreReportedAtOnceAndInTheirOrder) {
    agent.unlinkUserFacebook(done);
    // Counted before Report() steps the device, which proves that the callback ran inside the call
    // itself.
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(Report().text, "User Not Linked to FACEBOOK");
    // One empty argument, the salt, is enough for the credentials to count as missing.
    agent.signUpGameCenter("id", "url", "sig", "", "1", "bundle", done);
    EXPECT_EQ(Report().text, "Missing Game Center Login Credentials");
    EXPECT_FALSE(agent.setUserData("Gold", 1));
    EXPECT_EQ(CodeOf(ParseAuthUtils::SignUpFacebookAsync({{"access_token", "token"}})), 250);

    // With the network reported down and nobody signed in, linking complains about the login, so
    // that check comes before the connection. Signing in needs no user and gets as far as the
    // connection check.
    agent.SetReachabilityProbe([] { return false; });
    agent.linkUserFacebook("id", "token", done);
    EXPECT_EQ(Code(), USER_NO_LOGIN);
    agent.signInFacebook("id", "token", done);
    EXPECT_EQ(Code(), NO_CONNECTION);
    agent.callCloudFunction("serverdate", Json::object(), doneWithContent);
    EXPECT_EQ(Report().text, "No Internet");
}

TEST_F(Agent, XiaoMisDebugFlagTravelsAsItsMode) {
    std::vector<Json> modes;
    // Records the mode from the request body and answers with a lost connection, so both sign-ins
    // are expected to fail. The test is about what was sent, not the outcome.
    parse::Http::Instance().SetInterceptor([&](const parse::HttpRequest& request) {
        modes.push_back(Json::parse(request.body)["authData"]["xiaomi"]["mode"]);
        return NoConnection();
    });
    for (const bool isDebug : {true, false}) {
        agent.signInXiaoMi("id", isDebug, "token", done);
        EXPECT_EQ(Code(), PF_ERRORCODE);
    }
    // The interceptor holds `modes` by reference, so it has to be gone before the test returns.
    StopSpoiling();
    EXPECT_THAT(modes, testing::ElementsAre("Debug", "Release"));
}

TEST_F(Agent, ACancelledSignUpLogsNobodyIn) {
    const parse::Task signUp = ParseAuthUtils::SignUpFacebookAsync(DataFor(Type::FACEBOOK, parse::NewGuid()));
    // Cancelled straight after the start and before anything waits for it. The task must end as
    // cancelled and leave no user behind.
    signUp.Cancel();
    EXPECT_EQ(ParseAgent::checkTaskComplete(Finished(signUp)).code, PF_CANCELLED);
    EXPECT_FALSE(agent.IsCurrentUserAvailable());
}

TEST_F(Agent, APasswordAccountKeepsItsDataAndSession) {
    const std::string name = UniqueEmail();
    agent.signUp(name, "password", "", done);
    ASSERT_EQ(Code(), SUCCESS);
    EXPECT_TRUE(agent.setUserData("Gold", 77));
    agent.saveUserData(done);
    EXPECT_EQ(Code(), SUCCESS);
    agent.extendSessionToken(done);
    // The fields are the code, the Parse error code and the text. The text must not be empty here,
    // and the error code is left open.
    EXPECT_THAT(Report(), testing::FieldsAre(SUCCESS, testing::_, testing::Not("")));
    agent.syncConfigFile(done);
    EXPECT_EQ(Code(), SUCCESS);
    EXPECT_EQ(parse::At(agent.currentParseConfig(), "Version"), "2.11.2");

    const std::string token = Users::SessionToken();
    // Forgets the user on this side without logging out. A logout would end the session on the
    // server, and the token kept above could not sign in again below.
    Users::SetCurrent(nullptr, "");
    agent.signUp(name, "password", "", done);
    EXPECT_THAT(Report(), testing::FieldsAre(PF_ERRORCODE, parse::ErrorCode::UsernameTaken, testing::_));
    agent.signInWithSessionToken(token, done);
    EXPECT_EQ(Code(), SUCCESS);
    // The user was dropped and signed in afresh, so the 77 shows that the save reached the server.
    EXPECT_EQ(agent.getUserData("Gold"), 77);

    agent.setDeviceToken(parse::NewGuid(), {{"deviceType", "kiosk"}});
    const parse::ObjectPtr installation = parse::Client::Instance().CurrentInstallation();
    // Fetching replaces the local values with the stored ones, so the checks below cover what was
    // really saved.
    ASSERT_EQ(CodeOf(installation->Fetch()), 0);
    EXPECT_EQ(installation->GetString("deviceType"), "kiosk");
    EXPECT_EQ(installation->GetString("parseVersion"), ParseSetting::Instance().version);
}

TEST_F(Agent, MergesAnAccountOnlyWithProofOfOwningIt) {
    const std::string facebookId = parse::NewGuid();
    agent.signUpFacebook(facebookId, Credential(facebookId), done);
    ASSERT_EQ(Code(), SUCCESS);
    const std::string secondary = Users::Current()->ObjectId();
    // The secondary account's token is the proof of ownership used for the merge. It has to be
    // read before the anonymous sign-up makes another user current.
    const std::string secondaryToken = Users::SessionToken();
    Users::SetCurrent(nullptr, "");
    agent.signUpAnonymous(done);
    ASSERT_EQ(Code(), SUCCESS);
    const std::string primary = Users::Current()->ObjectId();

    agent.checkMergeAccount(primary, "nobody", {}, doneWithContent);
    EXPECT_EQ(Code(), FB_NOT_FOUND);
    // A failed lookup hands over an empty object, so callers need not deal with a null value.
    EXPECT_EQ(content, Json::object());
    agent.checkMergeAccount(primary, facebookId, {"PlayerName"}, doneWithContent);
    EXPECT_EQ(Code(), SUCCESS);
    EXPECT_EQ(content["objectId"], secondary);

    // Knowing both ids is not enough: without proof the merge is refused. The same call succeeds
    // once it carries the secondary account's session token.
    agent.mergeAccount(primary, secondary, Json::object(), done);
    EXPECT_EQ(Code(), SECOND_AUTH_FAIL);
    agent.mergeAccount(primary, secondary, {{"sessionToken", secondaryToken}}, done);
    EXPECT_EQ(Code(), SUCCESS);
    // The merge moves the Facebook link to the primary account, and asking about the secondary one
    // then fails.
    agent.checkAccountLinkage(primary, doneWithContent);
    EXPECT_EQ(Code(), SUCCESS);
    EXPECT_EQ(content, Json::array({"facebook"}));
    agent.checkAccountLinkage(secondary, doneWithContent);
    EXPECT_EQ(Code(), CLOUDFUNC_ERROR);
}

TEST(DeploymentSettings, ABadFileIsRefusedWithItsNameAndFault) {
    const TempFolder folder;
    const auto file = folder.Path() / "settings.json";
    // A valid base for most cases. Each changes one entry of it, so the fault reported must come
    // from that entry.
    const Json good = Json::parse(R"({"servers": {"production": {"url": "http://127.0.0.1:1337/parse/", "appId": "a",
        "clientKey": "k"}}, "statusUrl": "https://[::1]:8443/mirthvane", "cipher": {"account": "x"}})");
    const auto with = [&good](const char* pointer, const Json& value) {
        // Works on a copy, so the cases don't build on each other. Indexing by pointer creates
        // what is absent, which is how the internal server and the store link get in.
        Json changed = good;
        changed[Json::json_pointer(pointer)] = value;
        return changed.dump();
    };
    // Each row pairs a file's text with words its error must contain. The bad addresses each break
    // one thing: no scheme, port 65536 (one past the highest), a missing colon, a space, or no
    // host.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"{", "not a JSON object"},
        {R"({"servers":{"production":{"url":"http://host/","appId":7,"clientKey":[]}}})",
         "servers.production.clientKey"},
        {with("/servers/production/url", "127.0.0.1:1337/parse/"), "\"servers.production.url\" is not a web address"},
        {with("/servers/production/url", "http://127.0.0.1:65536/parse/"), "servers.production.url"},
        {with("/servers/internal", {{"url", "http//host/parse/"}, {"appId", "a"}, {"clientKey", "k"}}),
         "servers.internal.url"},
        {with("/statusUrl", "http://host/mirth vane"), "statusUrl"},
        {with("/privacyPolicyUrl", "https://"), "privacyPolicyUrl"},
        {with("/links/store", "store.example"), "links.store"}};
    for (const auto& [text, fault] : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it. Opening it again replaces the previous case.
        std::ofstream(file) << text;
        EXPECT_THAT([&] { DeploymentSettings::Load(file); },
                    testing::ThrowsMessage<std::runtime_error>(
                        testing::AllOf(testing::HasSubstr(file.string()), testing::HasSubstr(fault))));
    }
    // The unchanged base loads, bracketed IPv6 host and port included, so the refusals above are
    // due to the changes.
    std::ofstream(file) << good.dump();
    EXPECT_EQ(DeploymentSettings::Load(file).file, file);
}

TEST(InternalPersistentDataPath, MakesAFolderOnlyBelowOneThatExistsAndLeavesItEmpty) {
    const TempFolder parent;
    // The root is stripped because the parts are joined from the root again: the result expected
    // below is the absolute path.
    const std::string base = parent.Path().relative_path();
    // The folder above the last part does not exist, so there is no result, and nothing may be
    // created on the way.
    EXPECT_EQ(InternalPersistentDataPath::GetPersistentDataPath({base, "missing", "files"}), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_empty(parent.Path()));
    EXPECT_EQ(InternalPersistentDataPath::GetPersistentDataPath({base, "files"}), parent.Path() / "files");
    // Nothing may be left inside the new folder. The check also proves that it exists, since
    // is_empty throws for a missing path.
    EXPECT_TRUE(std::filesystem::is_empty(parent.Path() / "files"));
}

}  // namespace
}  // namespace mv
