/*
 * Checks sign-in, achievements and cloud saves of the game service, and the agents for the Apple
 * sign-in and iCloud, without a device. Recording plugins take the place of the native side: they
 * note the calls, return prepared results and report events when a test says so. Most calls answer
 * through callbacks, whose codes the fixture gathers in order, so a test reads as calls, then a
 * report, then the list of codes.
 */
#include <gmock/gmock.h>
#include "RecordingPlugin.h"
#include "services/gameservice/GameAgent.h"
#include "services/gameservice/SiwaAgent.h"
#include "services/gameservice/iCloudAgent.h"
#include "support/EngineTest.h"

namespace mv {
namespace {

class GameServiceTest : public EngineTest {
protected:
    // The result is set before the report, so that a service that asks isSignedIn while it handles
    // the event gets the same answer as the event gives.
    void AnswerSignIn(bool success) const {
        plugin->results["isSignedIn"] = success;
        plugin->Report("onSignInResult", {success, ""});
    }

    void SignInAs(const std::string& id) {
        // Logging out first ends the earlier account's session, so the answer below starts a new
        // one under the new id.
        service.logout();
        plugin->results["getPlayerId"] = plugin->results["getGoogleId"] = id;
        AnswerSignIn(true);
    }

    GSCallback Note() {
        return [this](GSCode code) { codes.push_back(code); };
    }
    GSTextCallback NoteText() {
        return [this](GSCode code, const std::string& answer) {
            codes.push_back(code);
            text = answer;
        };
    }

    // The order of these members matters: the plugin is installed before the service is built, and
    // settings comes before the service, which follows changes that tests make to it later.
    std::shared_ptr<RecordingPlugin> plugin =
        RecordingPlugin::Install(GServiceAndroid::GPG_PLUGIN,
                                 {"buildLibrary", "configure", "setRequestServerAuthCode", "signInSilently", "signIn",
                                  "signOut", "isSignedIn", "getPlayerId", "getGoogleId", "getServerAuthCode",
                                  "showAchievement", "submitAchievement", "readData", "writeData"});
    GServiceSetting settings = GServiceSetting::Get();
    GServiceAndroid service{settings};
    std::vector<GSCode> codes;
    std::string text;
};

TEST_F(GameServiceTest, OnlyTheFirstConnectWaitsForTheSignIn) {
    service.connect(Note());
    service.connect(Note());
    service.logout(Note());
    AnswerSignIn(true);
    service.connect(Note());
    // The second connect and the logout are turned away at once while the first still waits. Its
    // SUCCESS comes third, with the answer, and the last connect succeeds at once because the
    // player is signed in by then.
    EXPECT_EQ(codes, (std::vector{GSCode::LOGGING_IN, GSCode::LOGGING_IN, GSCode::SUCCESS, GSCode::SUCCESS}));
    EXPECT_EQ(plugin->calls["signIn"].size(), 1);
    EXPECT_TRUE(plugin->calls["signOut"].empty());
}

TEST_F(GameServiceTest, AFailedSignInStopsTheSilentOneOfTheNextStart) {
    service.setupClient();
    EXPECT_TRUE(service.isLoggingIn());
    AnswerSignIn(false);
    service.setupClient();
    EXPECT_FALSE(service.isLoggingIn());
    // The argument tells the two starts apart: true on the first, false after the failure, when
    // the service no longer counts as logging in.
    EXPECT_EQ(plugin->calls["signInSilently"], (std::vector<NativeArgs>{{true}, {false}}));
}

TEST_F(GameServiceTest, TheAchievementScreenOpensAfterEverySignInUntilALogout) {
    service.showAchievementUI();
    EXPECT_TRUE(plugin->calls["showAchievement"].empty());
    AnswerSignIn(true);
    // The wish to see the screen is not used up by the first sign-in, so a second answer opens it
    // again. The logout inside SignInAs below clears it.
    AnswerSignIn(true);
    EXPECT_EQ(plugin->calls["showAchievement"].size(), 2);
    SignInAs("other");
    EXPECT_EQ(plugin->calls["showAchievement"].size(), 2);
}

TEST_F(GameServiceTest, NoticesAnotherAccountOnTheSameDevice) {
    // The first account has none before it to differ from and counts as the same. "b" differs
    // once, and from then on it is the account to compare with.
    for (const auto& [id, isSame] : {std::pair{"a", true}, {"a", true}, {"b", false}, {"b", true}}) {
        SignInAs(id);
        EXPECT_EQ(service.isSameAccount(), isSame) << id;
    }
}

TEST_F(GameServiceTest, AuthDataIsEscapedAndKeepsItsSpacing) {
    SignInAs(R"(p"1)");
    service.getAuthData(NoteText(), true);
    plugin->Report("onRequestAuthCodeResult", {true, R"(c\2)"});
    // The text is compared letter by letter, with a space after the first colon and none
    // elsewhere. The quote in the id and the backslash in the code each gain a backslash.
    EXPECT_EQ(text, R"({"id": "p\"1","auth_code": "c\\2"})");
}

TEST_F(GameServiceTest, AchievementsAreReportedAsPercentagesAndOnlyWhenSignedIn) {
    service.reportAchievement("first", 1, NoteText());
    AnswerSignIn(true);
    service.reportAchievement("first", 1, NoteText());
    settings.isUseGPGLogin = false;
    service.reportAchievement("first", 1, NoteText());
    // Three reports, three outcomes: not signed in, sent, and sent nowhere because the Play Games
    // login is switched off. Just the second reaches the plugin, where a progress of 1 has become
    // 100.0.
    EXPECT_EQ(codes, (std::vector{GSCode::NOT_LOGINED, GSCode::SUCCESS, GSCode::GOOGLE_DEFAULT_LOGIN}));
    EXPECT_EQ(plugin->calls["submitAchievement"], (std::vector<NativeArgs>{{"first", 100.0}}));
}

TEST_F(GameServiceTest, AnUnreadableAchievementLeavesItsSlotEmpty) {
    OnlineAchievementList loaded;
    service.m_onAchievementLoaded.Subscribe(nullptr, [&](const OnlineAchievementList& list) { loaded = list; });
    // Each achievement takes four fields between commas. "many" is no number, so the second slot
    // stays empty but keeps its place, and the trailing "c,1" is too short to get a slot.
    plugin->Report("onGetAchievementResult", {"a,62.5,FALSE,2026 03 04 05 06 07,b,many,True,2026 03 04 05 06 07,c,1"});
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[0].value().lastReportedDate.ToIso(), "2026-03-04T05:06:07.000Z");
    EXPECT_FALSE(loaded[1]);
    EXPECT_EQ(service.AchievementProgress(), (std::map<std::string, double>{{"a", 62.5}}));
}

TEST_F(GameServiceTest, CloudDataTravelsEnciphered) {
    settings.isUseCloudSaveEncrypted = true;
    service.saveCloudData("slot", "progress");
    // What was written is handed back as the read result below, so the test needs to know nothing
    // about its form, just that it differs from the plain text and reads back.
    const NativeValue stored = plugin->calls["writeData"].at(0).at(1);
    EXPECT_NE(stored, NativeValue("progress"));

    service.loadCloudData("slot", NoteText());
    plugin->Report("onReadDataResult", {true, stored});
    EXPECT_EQ(text, "progress");
    service.loadCloudData("slot", NoteText());
    // A successful read of data that does not decipher reports ENCRYPTION_ERROR, not SUCCESS.
    plugin->Report("onReadDataResult", {true, "damaged!"});
    EXPECT_EQ(codes, (std::vector{GSCode::SUCCESS, GSCode::ENCRYPTION_ERROR}));
}

TEST_F(GameServiceTest, OneCloudWriteAtATimeEvenWithoutACallback) {
    service.saveCloudData("slot", "first");
    service.saveCloudData("slot", "second", Note());
    service.saveCloudData("slot", "", Note());
    EXPECT_EQ(plugin->calls["writeData"].size(), 1U);
    // Ends the first write. Until then the two further saves reach the plugin with nothing and
    // yield a single code between them, BAD_INPUT.
    plugin->Report("onWriteDataResult", {true, ""});
    EXPECT_EQ(codes, std::vector{GSCode::BAD_INPUT});

    service.saveCloudData("slot", "third", Note());
    // A write that fails gives FAIL to its own callback; that it was started at all shows that the
    // first write no longer blocks.
    plugin->Report("onWriteDataResult", {false, ""});
    EXPECT_EQ(plugin->calls["writeData"].size(), 2U);
    EXPECT_EQ(codes, (std::vector{GSCode::BAD_INPUT, GSCode::FAIL}));
}

TEST_F(GameServiceTest, TheAppleCredentialSurvivesARestartUntilItIsRevoked) {
    const auto apple = RecordingPlugin::Install(SiwaAgent::SIWA_PLUGIN, {"Login", "CheckCredential"});
    SiwaAgent& agent = SiwaAgent::Instance();
    // The second answer has no email, and the one from the first stays. The third is broken JSON,
    // gives FAIL and leaves the stored credential as it was.
    for (const char* data :
         {R"({"userId":"u","email":"u@example.com","idToken":"old"})", R"({"userId":"u","idToken":"n\"ew"})", "{"}) {
        agent.Login(NoteText());
        apple->Report("LoginCompletedCallback", {true, data});
    }
    EXPECT_EQ(codes, (std::vector{GSCode::SUCCESS, GSCode::SUCCESS, GSCode::FAIL}));
    EXPECT_EQ(agent.GetEmail(), "u@example.com");
    // init reads the stored credential again, as a restart would, and finds the newer token with
    // its quote still escaped.
    agent.init();
    EXPECT_EQ(agent.GetAuthData(), R"({"id":"u","idToken":"n\"ew"})");

    std::optional<UserCredentialState> state;
    agent.CheckCredential("u", [&](UserCredentialState given) { state = given; });
    apple->Report("CheckCredentialCompletedCallback", {"", static_cast<int>(UserCredentialState::Revoked)});
    // Reading the store again shows that the revoked credential is gone from there too, not just
    // from memory.
    agent.init();
    EXPECT_EQ(state, UserCredentialState::Revoked);
    EXPECT_EQ(agent.GetUserId(), "");
}

TEST_F(GameServiceTest, OnlyWellFormedCloudChangesGetThrough) {
    using testing::FieldsAre;
    using Value = iCloudKeyValueChange::Value;
    const auto cloud = RecordingPlugin::Install(iCloudAgent::ICLOUD_PLUGIN, {"GetInt"});
    // The plugin has no result prepared for GetInt, so the given default comes back.
    EXPECT_EQ(iCloudAgent::GetInt("missing", 5), 5);
    std::vector<iCloudExternalChange> changes;
    iCloudAgent::Instance().ExternalChanges = [&](const iCloudExternalChange& change) { changes.push_back(change); };
    // The last text alone is well formed. Its key b.c and its values 1.5 and x.y contain dots
    // themselves, so it cannot be read by splitting at each dot.
    for (const char* text : {"", "0.1", "4.0.", "0.-1.", "0.99999999999.1.1.1.a1", "0.1.9.3.1.ab", "0.1.1.3.9.ab",
                             "0.1.1.4.1.ab", "0.1.1.1.1.ab", "1.4.1.1.2.3.2.3.1.0.7.1.3.3.a-7b.c1.5dex.y"}) {
        cloud->Report("KeyValueStoreDidChangeExternally", {text});
    }
    // The agent outlives the test, while the callback refers to the local changes; left in place,
    // it would point at a vector that is gone.
    iCloudAgent::Instance().ExternalChanges = nullptr;

    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0].Reason, iCloudChangeReason::iCloudInitialSyncChange);
    // Values keep their type: a whole number, a float, nothing for "d", and a text.
    EXPECT_THAT(changes[0].ChangedKeyValues,
                testing::ElementsAre(FieldsAre("a", Value(-7)), FieldsAre("b.c", Value(1.5f)), FieldsAre("d", Value()),
                                     FieldsAre("e", Value("x.y"))));
}

}  // namespace
}  // namespace mv
