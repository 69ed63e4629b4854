/*
 * Drives the Parse client against a real backend and compares what three places hold after a save,
 * a failure or a restart: the request bodies caught on their way out, the client's own object, and
 * the row that the server stored. An interceptor on the shared Http instance sees requests first
 * and either lets them through, by returning an empty fault, or answers in the server's stead.
 * Client, Http, Users and the merge rules are shared by the whole process, so the fixture connects
 * and shuts down around each test, and tests that set merge rules or a timeout put them back at
 * their end.
 */
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "driver/LogWatch.h"
#include "engine/platform/Files.h"
#include "parse/Query.h"
#include "support/Damages.h"
#include "support/Requests.h"

namespace parse {
namespace {

using namespace mv;
using testing::ElementsAre;

// A column without a rule gives nullopt, so with this function only Gold is merged as a
// difference.
std::optional<ColumnRule> GoldIsCounted(std::string_view column) {
    if (column == "Gold") return ColumnRule{MergeRule::COUNTER};
    return std::nullopt;
}

// Each test gets a folder of its own for the client's saved state, so no login carries over from
// one test to the next.
class ParseClient : public testing::Test {
protected:
    ParseClient() { Connect(); }
    // Interceptors capture a test's locals by reference, and those are gone by now, so the
    // spoiling ends first. Requests still under way are then cancelled before the client that made
    // them shuts down. The folder outlives this body, as members are destroyed after it.
    ~ParseClient() override {
        StopSpoiling();
        Http::Instance().CancelAll();
        Client::Instance().Shutdown();
    }

    // The folder stays the same for the whole test, so calling this again stands for a restart of
    // the game: the client comes up with whatever the earlier one saved there.
    void Connect() {
        const ServerAccess server = Server();
        Client::Instance().Initialize({server.url, server.appId, server.clientKey, folder.Path()});
    }

    static ServerAccess Server() { return DeploymentSettings::Load(Backend::Shared().SettingsFile()).production; }

    // The email is new on each call, so the tests can share one backend without their users
    // colliding. The failure check is an EXPECT because gtest's ASSERT macros return without a
    // value and cannot stand in a function that gives one.
    static ObjectPtr SignUp(const std::string& playerName = "Nova", int level = 1,
                            const std::string& alien = "Strike") {
        ObjectPtr user = Object::Create(USER_CLASS);
        user->Set("username", UniqueEmail());
        user->Set("password", "secret-password");
        user->Set("PlayerName", playerName);
        user->Set("PlayerLevel", level);
        user->Set("EquippedAlien", alien);
        EXPECT_EQ(CodeOf(Users::SignUp(user)), 0);
        return user;
    }

    // Keeps the rows in the order the server gave them, so that comparing with ElementsAre checks
    // the sorting as well as the filter.
    static std::vector<int> LevelsOf(const Query& query) {
        const auto found = query.Find();
        EXPECT_EQ(CodeOf(found), 0);
        std::vector<int> levels;
        for (const ObjectPtr& row : found.Result()) levels.push_back(row->GetInt("PlayerLevel"));
        return levels;
    }

    LogWatch log;
    TempFolder folder;
};

TEST_F(ParseClient, ASaveSendsOnlyWhatChangedAndKeepsEditsMadeMeanwhile) {
    const ObjectPtr user = SignUp();
    std::vector<Json> bodies;
    std::vector<Json> bases;
    // RecordBase is kept aside and the three bookkeeping fields are taken out, since their values
    // differ from run to run and the bodies are compared with fixed texts. The request itself goes
    // to the server unchanged.
    Http::Instance().SetInterceptor([&](const HttpRequest& request) {
        if (request.method != "PUT") return HttpFault();
        Json body = ParseJson(request.body);
        bases.push_back(body["RecordBase"]);
        for (const char* condition : {"RecordBase", "RecordSave", "RecordVersion"}) body.erase(condition);
        bodies.push_back(std::move(body));
        return HttpFault();
    });
    user->Set("Gold", 1);
    user->Set("Notices", Json::array());
    user->AddToList("Notices", "a");
    const Task first = user->Save();
    // The first save has been started but not waited for. Its body already holds Gold 1 and the
    // list with "a", so these edits must neither slip into it nor be wiped when its answer
    // arrives.
    user->Set("Gold", 2);
    user->AddToList("Notices", "b");
    ASSERT_EQ(CodeOf(first), 0);
    EXPECT_EQ(user->GetInt("Gold"), 2);
    // The two sides differ here on purpose: the server has the value that was sent, and the object
    // keeps the later one as unsaved.
    EXPECT_EQ(StoredUser()->GetInt("Gold"), 1);

    // This save is not waited for either, and the removal comes after it. The removal therefore
    // travels alone in a third body, and the order of the bodies shows that saves of one object do
    // not overtake each other.
    user->Save();
    user->Remove("PlayerLevel");
    ASSERT_EQ(CodeOf(user->Save()), 0);
    // The list goes whole the first time because it was set anew. After that only the appended "b"
    // is sent, as an Add.
    EXPECT_THAT(bodies, ElementsAre(R"({"Gold":1,"Notices":["a"]})"_json,
                                    R"({"Gold":2,"Notices":{"__op":"Add","objects":["b"]}})"_json,
                                    R"({"PlayerLevel":{"__op":"Delete"}})"_json));
    // Each save names the version that the one before it was given; the first, the one that the sign-up's answer named.
    EXPECT_TRUE(bases[0].is_number() && bases[1] > bases[0] && bases[2] > bases[1]);
    // Had the second save sent its list whole, or the Add been applied twice, this would not be
    // exactly "a" and "b".
    EXPECT_EQ(StoredUser()->Get("Notices"), Json::array({"a", "b"}));
    EXPECT_FALSE(user->IsDirty());
}

TEST_F(ParseClient, RepeatingASaveWhoseAnswerWasLostAppendsNothingTwice) {
    const ObjectPtr user = SignUp();
    user->AddToList("CardInventory", "first");
    ASSERT_EQ(CodeOf(user->Save()), 0);

    user->AddToList("CardInventory", "second");
    // The server stores "second" but the client is told of a failure, so the item is in the row
    // and at the same time still unsaved in the object.
    Spoil("PUT", "", AnswerLost());
    EXPECT_EQ(CodeOf(user->Save()), -1);
    StopSpoiling();
    user->AddToList("CardInventory", "third");
    // This save carries "second" again along with "third". A plain repeat of the append would
    // leave "second" in the row twice.
    EXPECT_EQ(CodeOf(user->Save()), 0);
    EXPECT_EQ(StoredUser()->Get("CardInventory"), Json::array({"first", "second", "third"}));
}

// Adds two kinds of list to the counted Gold: one whose items are told apart by id, and one that
// is a set of ids. Other columns fall through to GoldIsCounted.
std::optional<ColumnRule> GoldAndCardsMerge(std::string_view column) {
    if (column == "CardInventory") return ColumnRule{MergeRule::ITEMS_BY_ID};
    if (column == "FriendIds") return ColumnRule{MergeRule::SET_OF_IDS};
    return GoldIsCounted(column);
}

// Over the record it was built on, a save tells what play did: a counter's difference, the items removed from a list,
// the items appended; a list changed otherwise goes whole.
TEST_F(ParseClient, ASaveOverItsBaseSendsWhatPlayChanged) {
    Object::SetMergeRules(GoldAndCardsMerge);
    const ObjectPtr user = SignUp();
    user->Set("Gold", 100);
    user->Set("FriendIds", Json::array({"a", "b", "c"}));
    user->Set("CardInventory", Json::array({"x", "y"}));
    ASSERT_EQ(CodeOf(user->Save()), 0);
    std::vector<Json> bodies;
    // Installed only after the first save, so the bodies hold just the two saves made over a known
    // base.
    Http::Instance().SetInterceptor([&](const HttpRequest& request) {
        if (request.method != "PUT") return HttpFault();
        Json body = ParseJson(request.body);
        for (const char* condition : {"RecordBase", "RecordSave", "RecordVersion"}) body.erase(condition);
        bodies.push_back(std::move(body));
        return HttpFault();
    });
    // Against the saved 100 this is a difference of -30. The next change, from 70 to 95, is
    // measured from the save in between and gives 25, not -5.
    user->Set("Gold", 70);
    user->Set("FriendIds", Json::array({"a", "c"}));
    user->AddToList("CardInventory", "z");
    ASSERT_EQ(CodeOf(user->Save()), 0);
    user->Set("Gold", 95);
    // From x, y, z to z, x an item is gone and the rest changed places. Neither a Remove nor an
    // Add can express that, so the list is sent whole. FriendIds did not change since the last
    // save and is left out.
    user->Set("CardInventory", Json::array({"z", "x"}));
    ASSERT_EQ(CodeOf(user->Save()), 0);

    EXPECT_THAT(bodies, ElementsAre(R"({"Gold":{"__op":"Increment","amount":-30},
                                        "FriendIds":{"__op":"Remove","objects":["b"]},
                                        "CardInventory":{"__op":"Add","objects":["z"]}})"_json,
                                    R"({"Gold":{"__op":"Increment","amount":25},
                                        "CardInventory":["z","x"]})"_json));
    const ObjectPtr stored = StoredUser();
    EXPECT_EQ(stored->GetInt("Gold"), 95);
    EXPECT_EQ(stored->Get("FriendIds"), Json::array({"a", "c"}));
    EXPECT_EQ(stored->Get("CardInventory"), Json::array({"z", "x"}));
    EXPECT_EQ(user->GetInt("Gold"), 95);
    // The rules belong to the class and not to the object, so they would otherwise apply to the
    // tests that follow.
    Object::SetMergeRules({});
}

// The server had a save, and refuses its repeat as a duplicate: whether it went in, or was refused as built on an older
// row because another copy saved first, the row tells. Each change counts once, and nothing after the refusal sends a
// whole list.
TEST_F(ParseClient, ASaveRefusedAsADuplicateCountsOnceWhetherOrNotItWentIn) {
    Object::SetMergeRules(GoldAndCardsMerge);
    for (const bool isOutdated : {false, true}) {
        SCOPED_TRACE(isOutdated ? "built on an older row" : "went in");
        const ObjectPtr user = SignUp();
        user->Set("Gold", 100);
        user->Set("CardInventory", Json::array({"first"}));
        ASSERT_EQ(CodeOf(user->Save()), 0);
        // Another copy saves first, naming the row's current version as its base, so it is
        // accepted. The version that this object holds is then behind, and the server turns down
        // the save below.
        if (isOutdated) {
            const Json other = {{"Gold", {{"__op", "Increment"}, {"amount", 10}}},
                                {"CardInventory", {{"__op", "Add"}, {"objects", {"theirs"}}}},
                                {"RecordBase", StoredUser()->Get(VERSION_COLUMN)}};
            ASSERT_EQ(CodeOf(Client::Instance().Request("PUT", "users/" + user->ObjectId(), other)), 0);
        }
        int puts = 0;
        std::vector<Json> repeats;
        Http::Instance().SetInterceptor([&](const HttpRequest& request) {
            if (request.method != "PUT") return HttpFault();
            if (puts++ > 0) {
                repeats.push_back(ParseJson(request.body));
                return HttpFault();
            }
            // Only the first PUT is spoiled. It does reach the server, which takes or refuses it
            // on its merits, but the client sees code 159 in both cases and has to find out from
            // the row which of them happened.
            return HttpFault{.answer = HttpResponse{400, R"({"code":159,"error":"Duplicate request"})"},
                             .reachesServer = true};
        });
        user->Set("Gold", 150);
        user->AddToList("CardInventory", "mine");
        // The caller sees a plain success: finding out what became of the save, and repeating it
        // if needed, happens within this one call.
        EXPECT_EQ(CodeOf(user->Save()), 0);
        StopSpoiling();

        const ObjectPtr stored = StoredUser();
        const std::vector<std::string> cards = isOutdated ? std::vector<std::string>{"first", "theirs", "mine"}
                                                          : std::vector<std::string>{"first", "mine"};
        EXPECT_EQ(ToStringList(stored->Get("CardInventory")), cards);
        EXPECT_EQ(ToStringList(user->Get("CardInventory")), cards);
        // The object adds 50 to its 100. With the other copy's 10 that makes 160, and without it
        // 150. Counting the change twice would give 200 or 210, and dropping it 100 or 110.
        EXPECT_EQ(stored->GetInt("Gold"), isOutdated ? 160 : 150);
        EXPECT_EQ(user->GetInt("Gold"), isOutdated ? 160 : 150);
        EXPECT_FALSE(user->IsDirty());
        // A whole list in a repeat would overwrite what another copy appended in the meantime,
        // such as "theirs".
        for (const Json& repeat : repeats) EXPECT_FALSE(At(repeat, "CardInventory").is_array()) << repeat;
    }
    Object::SetMergeRules({});
}

// Other copies of the record, on another device, save in many runs between this one's save whose answer was lost and
// its repeat.
TEST_F(ParseClient, ASaveWhoseAnswerWasLostCountsOnceHoweverOftenOtherCopiesSavedSince) {
    Object::SetMergeRules(GoldIsCounted);
    const ObjectPtr user = SignUp();
    user->Set("Gold", 100);
    ASSERT_EQ(CodeOf(user->Save()), 0);
    user->Set("Gold", 150);
    // The gain of 50 is stored by this save, though the object still counts it as unsaved.
    Spoil("PUT", "", AnswerLost());
    EXPECT_EQ(CodeOf(user->Save()), -1);
    StopSpoiling();
    constexpr int OTHER_RUNS = 24;
    // Each round reads the current version and names it as its base, so the 24 saves are accepted
    // one after another. RecordSave differs each time, as "tablet:run0:1", "tablet:run1:1" and so
    // on, which makes them separate runs of another device.
    for (int run = 0; run < OTHER_RUNS; ++run) {
        const Json stored = StoredUser()->Get(VERSION_COLUMN);
        const Json save = {{"Gold", {{"__op", "Increment"}, {"amount", 10}}},
                           {"RecordBase", stored},
                           {"RecordSave", "tablet:run" + std::to_string(run) + ":1"}};
        ASSERT_EQ(CodeOf(Client::Instance().Request("PUT", "users/" + user->ObjectId(), save)), 0);
    }

    EXPECT_EQ(CodeOf(user->Save()), 0);
    // 150 + 10 * 24 = 390. If the server no longer knew the first save after so many others, the
    // repeat would add the 50 again and give 440.
    EXPECT_EQ(StoredUser()->GetInt("Gold"), 150 + 10 * OTHER_RUNS);
    EXPECT_EQ(user->GetInt("Gold"), 150 + 10 * OTHER_RUNS);
    Object::SetMergeRules({});
}

// Another copy of the record credits the same claim first: this copy's credit is taken back, and what it changed beside
// the credit, before and after, is kept.
TEST_F(ParseClient, AClaimThatAnotherCopyCreditedFirstIsTakenBackAndNothingElse) {
    Object::SetMergeRules(GoldIsCounted);
    const ObjectPtr user = SignUp();
    user->Set("Gold", 100);
    user->Set("CardInventory", Json::array());
    ASSERT_EQ(CodeOf(user->Save()), 0);
    // The other copy's credit is one request that brings the gold, a card and the claim's id in
    // Notices. The id in that list is what later shows that the claim has been credited.
    const Json credit = {{"Gold", {{"__op", "Increment"}, {"amount", 500}}},
                         {"CardInventory", {{"__op", "Add"}, {"objects", {"theirs"}}}},
                         {"Notices", {{"__op", "Add"}, {"objects", {"gift"}}}},
                         {"RecordBase", StoredUser()->Get(VERSION_COLUMN)}};
    ASSERT_EQ(CodeOf(Client::Instance().Request("PUT", "users/" + user->ObjectId(), credit)), 0);

    user->Set("Gold", 70);
    user->AddToList("CardInventory", "bought");
    // Changes made inside the callback belong to the claim "gift" and can be undone together. The
    // gold spent and the card bought above, and the card appended below, lie outside it.
    user->Credit("Notices", "gift", [&] {
        user->Set("Gold", user->GetInt("Gold") + 500);
        user->AddToList("CardInventory", "mine");
    });
    user->AddToList("CardInventory", "after");
    EXPECT_EQ(CodeOf(user->Save()), 0);
    EXPECT_TRUE(user->IsCreditedElsewhere("gift"));
    const ObjectPtr stored = StoredUser();
    // 100 + 500 from the other copy - 30 spent here = 570. Had both credits stayed, it would be
    // 1070.
    EXPECT_EQ(stored->GetInt("Gold"), 570);
    EXPECT_EQ(user->GetInt("Gold"), 570);
    EXPECT_EQ(stored->Get("Notices"), Json::array({"gift"}));
    // "mine" went with the credit that was taken back. The order is left open, because only the
    // presence of each card matters here.
    EXPECT_THAT(ToStringList(stored->Get("CardInventory")), testing::UnorderedElementsAre("theirs", "bought", "after"));
    EXPECT_EQ(user->Get("CardInventory").size(), 3U);
    Object::SetMergeRules({});
}

// This copy's own credit, whose save's answer was lost, is not taken back when another copy saves before its repeat.
TEST_F(ParseClient, AClaimCreditedInASaveWhoseAnswerWasLostStaysCredited) {
    Object::SetMergeRules(GoldIsCounted);
    const ObjectPtr user = SignUp();
    user->Set("Gold", 100);
    ASSERT_EQ(CodeOf(user->Save()), 0);
    // The gold is set to 600 outright, but Gold is a counter, so the claim is worth the difference
    // of 500.
    user->Credit("Notices", "gift", [&] { user->Set("Gold", 600); });
    Spoil("PUT", "", AnswerLost());
    EXPECT_EQ(CodeOf(user->Save()), -1);
    StopSpoiling();
    // A change to another column is enough to move the row's version, so the repeat below is built
    // on an older row. The row's Notices already name "gift" by then, put there by this copy's own
    // save.
    const Json other = {{"Gem", 3}, {"RecordBase", StoredUser()->Get(VERSION_COLUMN)}};
    ASSERT_EQ(CodeOf(Client::Instance().Request("PUT", "users/" + user->ObjectId(), other)), 0);

    EXPECT_EQ(CodeOf(user->Save()), 0);
    EXPECT_FALSE(user->IsCreditedElsewhere("gift"));
    // 100 would mean that the copy took its own credit for another's and undid it, and 1100 that
    // it was counted twice.
    EXPECT_EQ(StoredUser()->GetInt("Gold"), 600);
    EXPECT_EQ(user->GetInt("Gold"), 600);
    EXPECT_EQ(StoredUser()->Get("Notices"), Json::array({"gift"}));
    Object::SetMergeRules({});
}

// The founding charges the record on the server, and its answer carries the record so charged, as a fetch would.
TEST_F(ParseClient, ACallsAnswerThatCarriesTheRecordIsTakenInUnderTheUnsavedChanges) {
    Object::SetMergeRules(GoldIsCounted);
    const ObjectPtr user = SignUp();
    user->Set("Gem", 1000);
    ASSERT_EQ(CodeOf(user->Save()), 0);
    // Left unsaved on purpose: taking in the record from the call's answer must not overwrite it.
    user->Set("Gold", 5);
    const Json guild = {{"GuildName", "Comets"},
                        {"GuildDesc", ""},
                        {"GuildType", 1},
                        {"Avatar", {{"Icon", 0}, {"IconColor", 1}, {"Frame", 1}, {"FrameColor", 2}}}};
    ASSERT_EQ(CodeOf(Client::Instance().CallFunction("createGuild", guild)), 0);
    const ObjectPtr charged = StoredUser();
    // The price is the server's to set, so the test asks only that something was charged and
    // compares the rest with the stored row.
    EXPECT_LT(charged->GetInt("Gem"), 1000);
    EXPECT_EQ(user->GetInt("Gem"), charged->GetInt("Gem"));
    EXPECT_EQ(user->Get(VERSION_COLUMN), charged->Get(VERSION_COLUMN));
    EXPECT_EQ(user->GetInt("Gold"), 5);
    EXPECT_TRUE(user->IsDirty("Gold"));

    // The next save is built on that version: one request, which keeps the charge.
    std::vector<std::string> sent;
    Http::Instance().SetInterceptor([&](const HttpRequest& request) {
        sent.push_back(request.method);
        return HttpFault();
    });
    ASSERT_EQ(CodeOf(user->Save()), 0);
    // A base that was out of date would show here as further requests after the first PUT.
    EXPECT_THAT(sent, ElementsAre("PUT"));
    const ObjectPtr saved = StoredUser();
    EXPECT_EQ(saved->GetInt("Gem"), charged->GetInt("Gem"));
    EXPECT_EQ(saved->GetInt("Gold"), 5);
    Object::SetMergeRules({});
}

TEST_F(ParseClient, DictionariesAreReplacedWholeAndRevertDropsUnsavedChanges) {
    const ObjectPtr user = SignUp();
    const Date never = ParseIsoDate("9999-12-31T23:59:59.999Z").value();
    // A null value and the last date that a four-digit year can hold are both put in, to see that
    // they come back from the server as they were.
    user->Set("TimeDict", {{"old", 1}, {"none", nullptr}, {"never", EncodeDate(never)}});
    ASSERT_EQ(CodeOf(user->Save()), 0);
    // Edit hands out the dictionary itself to be changed in place. If the server merged it key by
    // key, "old" would survive this save.
    user->Edit("TimeDict").erase("old");
    ASSERT_EQ(CodeOf(user->Save()), 0);

    user->Edit("TimeDict")["unsaved"] = 2;
    user->Set("Gem", 9);
    user->Revert();
    // Gem was never saved, so going back removes it altogether instead of leaving a zero.
    EXPECT_FALSE(user->Has("Gem"));
    EXPECT_EQ(user->Get("TimeDict"), StoredUser()->Get("TimeDict"));
    // The two entries are "none", which is kept although it is null, and "never".
    EXPECT_EQ(user->Get("TimeDict").size(), 2U);
    EXPECT_EQ(ToDate(At(user->Get("TimeDict"), "never")), never);
}

// A proxy's 5xx says that the way to it works, and has the code of the server's own failures. The server's own answer
// that it is busy is as a connection that dropped.
TEST_F(ParseClient, AnAnswerThatIsNotTheBackendsFailsEveryRequest) {
    const ObjectPtr user = SignUp();
    // Status 0 stands for a request that got no HTTP answer. The 200 answers show that the status
    // alone does not make a success: the body must be JSON of the shape that the request expects.
    const std::vector<std::pair<HttpResponse, ErrorCode>> answers{
        {{0, "refused"}, ErrorCode::OtherCause},
        {{200, "<html>"}, ErrorCode::OtherCause},
        {{200, "{}"}, ErrorCode::OtherCause},
        {{200, "[1]"}, ErrorCode::OtherCause},
        {{502, "Bad Gateway"}, ErrorCode::InternalServerError},
        {{503, "<html>Busy"}, ErrorCode::InternalServerError},
        {*Busy().answer, ErrorCode::OtherCause},
        {{403, "<html>Denied"}, ErrorCode::OtherCause}};
    for (const auto& [answer, code] : answers) {
        SCOPED_TRACE(answer.body);
        Spoil("", "", {.answer = answer});
        user->Set("Gold", 5);
        // Reads, writes, batches, the configuration and a login are covered, so that no kind of
        // request takes a foreign answer for a result.
        for (const Task& task :
             std::vector<Task>{user->Save(), user->Fetch(), Query("GameData").Find(), Query("GameData").Count(),
                               Client::Instance().FetchConfig(), Users::LogIn("a", "b"),
                               Object::SaveAll({Object::Create("GiftRequest")}), Object::DeleteAll({user})}) {
            EXPECT_EQ(CodeOf(task), static_cast<int>(code));
        }
        // The change stays to be saved later, and a failed login does not push out the user who is
        // logged in.
        EXPECT_TRUE(user->IsDirty("Gold"));
        EXPECT_EQ(Users::Current(), user);
    }
}

TEST_F(ParseClient, KeysThatTheServerRefusesAreToldApartFromAServerThatCannotBeReached) {
    const ServerAccess server = Server();
    // One pair has a wrong application with the right key, the other the right application with a
    // wrong key. Both must give the same code.
    const std::vector<std::pair<std::string, std::string>> keys{{"another-application", server.clientKey},
                                                                {server.appId, "another-key"}};
    for (const auto& [appId, clientKey] : keys) {
        Client::Instance().Initialize({server.url, appId, clientKey, folder.Path()});
        EXPECT_EQ(CodeOf(Client::Instance().FetchConfig()), static_cast<int>(ErrorCode::KeysRefused)) << appId;
    }
}

TEST_F(ParseClient, ARefusalForTooManyRequestsIsToldApartWhoeverCounted) {
    const ObjectPtr user = SignUp();
    // The first answer is in the server's JSON, with a code of 100 that would mean something else
    // by itself. The second is a page that is not JSON at all. The status 429 has to decide in
    // both.
    const std::vector<HttpResponse> answers{{429, R"({"code":100,"error":"Too many requests. Try again later."})"},
                                            {429, "<html>Slow down</html>"}};
    for (const HttpResponse& answer : answers) {
        SCOPED_TRACE(answer.body);
        Spoil("", "", {.answer = answer});
        user->Set("Gold", 5);
        for (const Task& task : std::vector<Task>{user->Save(), Users::LogIn("a", "b"), Query("GameData").Find()}) {
            EXPECT_EQ(CodeOf(task), static_cast<int>(ErrorCode::TooManyRequests));
        }
    }
}

TEST_F(ParseClient, AServerThatNeverAnswersTimesOut) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at zero, so the system picks a free one, and getsockname reads it back for
    // the address below.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof(address);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
    // Nothing ever accepts. The system completes the connection from the listen queue all the
    // same, so the client connects, sends its request and waits for an answer that does not come.
    ASSERT_EQ(listen(listener, 1), 0);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);

    Http::Instance().SetTimeout(std::chrono::milliseconds(100));
    EXPECT_EQ(CodeOf(Http::Instance().Get(fmt::format("http://127.0.0.1:{}/", ntohs(address.sin_port)))), -1);
    // The timeout is shared by the process, and 100 ms would be too short for later tests that
    // wait for a real server.
    Http::Instance().SetTimeout(Http::DEFAULT_TIMEOUT);
    close(listener);
}

TEST_F(ParseClient, AReadThatFailsAtOnceIsAskedAgainButATimeOutOrAWriteIsNot) {
    const HttpFault unavailable{.answer = HttpResponse{503, R"({"code":1,"error":"Unavailable"})"}};
    const HttpFault timeOut{.answer = HttpResponse{0, "Timeout was reached"}};
    // The first `spoiled` requests meet the fault and later ones go through, while `attempts` is
    // how many requests the client is expected to send before it settles.
    struct Case {
        const char* method;
        HttpFault fault;
        int spoiled;
        int attempts;
        bool succeeds;
    };
    // With two faults the third GET gets through, and with five the client gives up after its
    // third. A time-out has already cost the player the full wait, and a POST may have been
    // carried out, so both are sent once.
    for (const auto& [method, fault, spoiled, attempts, succeeds] :
         {Case{"GET", unavailable, 2, 3, true}, Case{"GET", NoConnection(), 5, 3, false},
          Case{"GET", timeOut, 1, 1, false}, Case{"POST", unavailable, 1, 1, false}}) {
        SCOPED_TRACE(testing::Message() << method << " " << fault.answer->body);
        int sent = 0;
        Http::Instance().SetInterceptor([&](const HttpRequest&) { return sent++ < spoiled ? fault : HttpFault(); });
        const Task task = Client::Instance().Request(method, "config", Json());
        EXPECT_EQ(CodeOf(task) == 0, succeeds);
        EXPECT_EQ(sent, attempts);
    }
}

TEST_F(ParseClient, QueriesFilterOrderAndCount) {
    // The tag sets this run's texts apart from those that earlier runs left in the same backend.
    const std::string tag = NewGuid();
    std::vector<std::string> ids;
    // A player name keeps to letters and digits, so the texts to search are in another column that anyone sees.
    for (const auto& [text, level] : {std::pair{" It's (A.b)", 3}, {" axb", 1}, {" C\\E", 2}}) {
        ids.push_back(SignUp("Nova", level, tag + text)->ObjectId());
    }
    // Both helpers build a new query on each call, so a condition added in one check does not leak
    // into another. The ids are captured by reference, which the last check relies on.
    const auto ours = [&] { return Query(USER_CLASS).WhereContainedIn("objectId", ids).OrderBy("PlayerLevel"); };
    const auto named = [&](const std::string& text, bool ignoreCase) {
        return ours().WhereContains("EquippedAlien", text, ignoreCase);
    };

    EXPECT_THAT(LevelsOf(ours().WhereGreaterThan("PlayerLevel", 1).WhereLessThanOrEqualTo("PlayerLevel", 3)),
                ElementsAre(2, 3));
    // Level 2 is excluded by its value and level 3 by its id, the first one signed up, which
    // leaves level 1.
    EXPECT_THAT(
        LevelsOf(ours().WhereNotEqualTo("PlayerLevel", 2).WhereNotContainedIn("objectId", Json::array({ids[0]}))),
        ElementsAre(1));
    // The search text is taken literally: as a pattern, the dot in "a.B" would match "axb" too.
    // The next checks use an open parenthesis and a backslash before E, which would break a
    // pattern or end a quoted part of one.
    EXPECT_THAT(LevelsOf(named("a.B", true)), ElementsAre(3));
    EXPECT_THAT(LevelsOf(named("a.B", false)), ElementsAre());
    EXPECT_THAT(LevelsOf(named("It's (", false)), ElementsAre(3));
    EXPECT_THAT(LevelsOf(named("C\\E", false)), ElementsAre(2));
    EXPECT_THAT(LevelsOf(Query::Or({ours().WhereEqualTo("PlayerLevel", 1), ours().WhereEqualTo("PlayerLevel", 3)})
                             .OrderByDescending("PlayerLevel")),
                ElementsAre(3, 1));
    // An empty list matches no row. Leaving the condition out instead would return every user.
    EXPECT_THAT(LevelsOf(Query(USER_CLASS).WhereContainedIn("objectId", std::vector<std::string>())), ElementsAre());
    EXPECT_EQ(Finished(ours().Count()).Result(), 3);
    // First treats finding nothing as an error, 101, while FirstOrNone succeeds without a row.
    EXPECT_EQ(CodeOf(ours().WhereLessThan("PlayerLevel", 1).First()), 101);
    EXPECT_EQ(CodeOf(ours().WhereLessThan("PlayerLevel", 1).FirstOrNone()), 0);

    // Too long for an address, and no more values than the server takes in a list.
    ids.resize(200, "0123456789");
    // The list now has the three real ids and 197 fillers that match no row, so the two lowest
    // levels come back as before.
    EXPECT_THAT(LevelsOf(ours().Limit(2)), ElementsAre(1, 2));
}

TEST_F(ParseClient, BatchesReportTheFirstFailureAndIncludedRowsArrive) {
    const ObjectPtr receiver = SignUp("Receiver");
    const ObjectPtr sender = SignUp("Sender");
    const ObjectPtr request = Object::Create("FriendRequest");
    request->SetObject("Sender", sender);
    request->SetObject("Receiver", receiver);
    request->Set("RequestState", 0);
    const ObjectPtr forbidden = Object::Create("BannedUser");
    // The refused object comes first in the batch, and its code 119 is the result. The friend
    // request after it is saved nonetheless, as the query below finds it.
    EXPECT_EQ(CodeOf(Object::SaveAll({forbidden, request})), 119);
    EXPECT_TRUE(forbidden->ObjectId().empty());
    EXPECT_EQ(request->GetObject("Receiver"), receiver);

    const Query sent = Query("FriendRequest").WhereEqualTo("Sender", sender->Pointer()).Include("Receiver");
    const ObjectPtr found = Finished(sent.First()).Result();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->ObjectId(), request->ObjectId());
    EXPECT_EQ(found->GetObject("Receiver")->GetString("PlayerName"), "Receiver");
    // Sender was not named in Include, so it arrives as a bare pointer: its id is known but its
    // columns are not.
    EXPECT_FALSE(found->GetObject("Sender")->IsDataAvailable());
}

TEST_F(ParseClient, TheUserOutlivesTheProcessInAPrivateFileUntilLogout) {
    const std::string id = SignUp("Nova")->ObjectId();
    const std::string token = Users::SessionToken();
    // Beyond the owner's own permissions no bit may be set, since the saved state holds a session
    // token that logs the player in.
    for (const auto& file : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(file.status().permissions() & ~std::filesystem::perms::owner_all, std::filesystem::perms::none);
    }
    EXPECT_THAT(WriteJson(Client::Instance().ReadState("user")), testing::Not(testing::HasSubstr("secret-password")));

    // The state is saved per application, so another application in the same folder finds no user
    // and leaves the first one's file alone for the Connect that follows.
    Client::Instance().Initialize({"http://127.0.0.1:1/parse/", "another-application", "key", folder.Path()});
    EXPECT_FALSE(Users::Current());
    Connect();
    ASSERT_TRUE(Users::Current());
    EXPECT_EQ(Users::Current()->GetString("PlayerName"), "Nova");
    EXPECT_EQ(StoredUser()->ObjectId(), id);

    Spoil("", "", NoConnection());
    // Without a connection the logout fails and the user stays logged in.
    EXPECT_EQ(CodeOf(Users::LogOut()), -1);
    EXPECT_TRUE(Users::Current());
    StopSpoiling();
    // The session is deleted on the server beforehand, so the logout meets a token that is no
    // longer valid. It must still succeed, or the player could never leave such a login.
    ASSERT_EQ(CodeOf(Object::DeleteAll({Finished(Users::CurrentSession()).Result()})), 0);
    EXPECT_EQ(CodeOf(Users::LogOut()), 0);
    Connect();
    EXPECT_FALSE(Users::Current());
    EXPECT_EQ(CodeOf(Users::Become(token)), 209);
}

// The device then had a player whom nothing on it names any more, which a file that was never made does not mean.
TEST_F(ParseClient, ASavedLoginThatIsDamagedOrCannotBeReadIsNobodysAndToldFromNone) {
    SignUp();
    // The name must match the one that the client gives its state file, because the test spoils
    // that file behind the client's back.
    const std::filesystem::path file = folder.Path() / ("user-" + Http::EscapeUrlPart(Server().appId) + ".json");
    const std::string saved = mv::Files::Read(file).value();
    auto damages = DamagedCopies(saved);
    // A folder in the file's place exists but cannot be read as a file, which covers the
    // unreadable case without touching permissions.
    damages.emplace_back("a folder", "");
    for (const auto& [damage, text] : damages) {
        SCOPED_TRACE(damage);
        // The round before may have left a file or a folder here, and remove_all clears either.
        std::filesystem::remove_all(file);
        damage == std::string_view("a folder") ? std::filesystem::create_directory(file)
                                               : mv::Files::WriteAtomically(file, text);
        Connect();
        EXPECT_FALSE(Users::Current());
        EXPECT_TRUE(Users::IsStoredUserDamaged());
    }
    // With nothing at the path there is likewise no user, but this counts as never having had one,
    // not as damage.
    std::filesystem::remove_all(file);
    Connect();
    EXPECT_FALSE(Users::IsStoredUserDamaged());
}

TEST_F(ParseClient, AKillInMidWriteLeavesTheOldSavedLogin) {
    SignUp();
    const Json saved = Client::Instance().ReadState("user");
    // The write is broken off partway, and reading afterwards must give the former login complete,
    // not a mixture of the two or an empty state.
    ExpectKillInMidWrite([] {
        Client::Instance().WriteState("user", {{"objectId", std::string(5000, 'x')}, {"sessionToken", "r:1"}});
    });
    EXPECT_EQ(Client::Instance().ReadState("user"), saved);
}

}  // namespace
}  // namespace parse
