#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "backend/ParseManager.h"
#include "backend/RecordColumns.h"
#include "driver/Players.h"
#include "engine/platform/Files.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "parse/Client.h"
#include "support/GameTest.h"
#include "support/Requests.h"

namespace mv {
namespace {

using parse::Json;

struct SpoiltRow {
    std::string fault;
    Json row;
};

// Values that no column of `type` holds.
std::vector<Json> WrongValuesOf(ColumnType type) {
    switch (type) {
        case ColumnType::WHOLE_NUMBER: return {"many", 1.5, 1LL << 40, Json::array()};
        case ColumnType::REAL_NUMBER: return {"many", true};
        case ColumnType::TEXT: return {7, Json::object()};
        case ColumnType::DATE: return {"2026-12-29", Json{{"__type", "Date"}, {"iso", "soon"}}};
        case ColumnType::LIST: return {Json::object(), "[]"};
        case ColumnType::DICTIONARY: return {Json::array(), "{}", Json{{"__type", "Date"}, {"iso", "soon"}}};
    }
    return {};
}

// The whole row with one column missing or of the wrong type, for every column of the record, and the answer of
// an account that seems to have no record.
std::vector<SpoiltRow> SpoiltRows(const Json& whole) {
    std::vector<SpoiltRow> spoilt{{"only its id", Json{{"objectId", whole["objectId"]}}}};
    for (const RecordColumn& column : RecordColumns()) {
        const std::string name(column.name);
        if (column.isAlwaysSaved) {
            Json row = whole;
            row.erase(name);
            spoilt.push_back({name + " missing", row});
        }
        for (const Json& wrong : WrongValuesOf(column.type)) {
            Json row = whole;
            row[name] = wrong;
            spoilt.push_back({fmt::format("{} = {}", name, wrong.dump()), row});
        }
    }
    return spoilt;
}

// Parse Server's own, which the game neither writes nor reads as progress.
const std::set<std::string> ACCOUNT_COLUMNS{"objectId", "username", "createdAt", "updatedAt", "authData", "ACL"};

parse::HttpFault Answer(const Json& row) { return {.answer = parse::HttpResponse{200, row.dump()}}; }

class BadAnswer : public GameTest {
protected:
    static constexpr const char* PASSWORD = "correct-horse";

    static ParseManager& Player() { return ParseManager::Instance(); }

    // Ends on the login options, with a named player's record saved. Answers the server's row.
    Json RegisterAndLogOut(const std::string& email) {
        device.Launch();
        OpenLoginOptions(device);
        device.Tap("EmailLogin");
        device.Tap("LOGIN/Register");
        device.Fill("REGISTER/Email", email);
        device.Fill("REGISTER/Password", PASSWORD);
        device.Fill("REGISTER/PasswordAgain", PASSWORD);
        device.Tap("REGISTER/Confirm");
        ChooseName(device, "Nova");
        Player().SetGold(4321, /*relative=*/false);
        SaveRecord(device);
        const Json whole = ServersRow();
        Player().Start(Player().LogoutParseUser(std::make_shared<ParseResult>(), /*logoutFb=*/true));
        device.WaitUntil([] { return !Player().HasUser(); }, "the logout");
        device.Relaunch();
        OpenLoginOptions(device);
        return whole;
    }

    void LogIn(const std::string& email) {
        device.Tap("EmailLogin");
        device.Fill("LOGIN/Email", email);
        device.Fill("LOGIN/Password", PASSWORD);
        device.Tap("LOGIN/Confirm");
    }

    void ChooseNameAndConfirm(const std::string& name) {
        device.Fill("NameInput", name);
        device.Tap("ConfirmName");
    }

    void ExpectRestartBox() { device.ExpectText("MESSAGE_BOX", Language::Get("msg_error_parse", "Message")); }

    // The row as the server holds it, asked for by a way that the spoiling leaves alone.
    static Json ServersRow() {
        Json row = Finished(parse::Client::Instance().Get("users/me")).Result();
        row.erase("sessionToken");
        return row;
    }

    static std::filesystem::path SavedLogin() {
        for (const auto& entry : std::filesystem::directory_iterator(Files::Home())) {
            if (entry.path().filename().string().starts_with("user-")) return entry.path();
        }
        return {};
    }
};

TEST_F(BadAnswer, AFetchedRecordThatDoesNotReadIsRefusedAndNothingIsSaved) {
    StartAsVeteran(device);
    const std::string id = Player().GetUserId();
    const int gold = Player().GetGold();
    const Json whole = ServersRow();
    const std::string savedLogin = Files::Read(SavedLogin()).value();
    // The table knows every column that a saved record has, so that the cases below are all of them.
    EXPECT_EQ(FindRecordFault(whole), std::nullopt);
    for (const auto& [column, value] : whole.items()) {
        if (ACCOUNT_COLUMNS.contains(column)) continue;
        EXPECT_TRUE(std::ranges::any_of(RecordColumns(), [&](const RecordColumn& known) {
            return known.name == column;
        })) << column;
    }
    // The issue's own: a number that is text, and one that is null.
    std::vector<SpoiltRow> spoilt = SpoiltRows(whole);
    Json garbled = whole;
    garbled["Gold"] = "many";
    garbled["Gem"] = nullptr;
    spoilt.push_back({"garbled gold and gems", garbled});

    Global::RestartGame();
    for (const auto& [fault, row] : spoilt) {
        SCOPED_TRACE(fault);
        Spoil("GET", "users/" + id, Answer(row));
        WaitForScene(device, SCENE_TYPE::LOGIN_MENU_SCENE);
        ExpectRestartBox();
        EXPECT_EQ(ServersRow(), whole);
        EXPECT_EQ(Files::Read(SavedLogin()), savedLogin);
        device.Tap("MESSAGE_BOX/Ok");
    }
    StopSpoiling();
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    EXPECT_EQ(Player().GetGold(), gold);
    EXPECT_EQ(Player().GetPlayerLevelIndex() + 1, 30);
}

// A login's answer brings the row too. The account of a new player has no record yet, and that one is taken.
TEST_F(BadAnswer, ALoginWhoseRowDoesNotReadIsRefused) {
    const std::string email = UniqueEmail();
    const Json whole = RegisterAndLogOut(email);

    for (const auto& [fault, row] : SpoiltRows(whole)) {
        if (!HoldsRecord(row)) continue;
        SCOPED_TRACE(fault);
        Json answer = row;
        answer["sessionToken"] = "r:spoilt";
        Spoil("POST", "/login", Answer(answer));
        LogIn(email);
        ExpectRestartBox();
        EXPECT_FALSE(Player().HasUser());
        device.Tap("MESSAGE_BOX/Ok");
        OpenLoginOptions(device);
    }
    StopSpoiling();
    LogIn(email);
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    EXPECT_EQ(ServersRow()["Gold"], whole["Gold"]);
}

// A login whose answer lost the record leads to the naming screen; the name must not cost the player their record.
TEST_F(BadAnswer, ARecordThatALoginsAnswerLeftOutIsNotReplacedByANewOne) {
    const std::string email = UniqueEmail();
    const Json whole = RegisterAndLogOut(email);
    const Json session = Finished(parse::Client::Instance().RequestAs("", "POST", "login",
                                                                      {{"username", email}, {"password", PASSWORD}}))
                             .Result();
    Spoil("POST", "/login",
          Answer({{"objectId", whole["objectId"]}, {"username", email}, {"sessionToken", session["sessionToken"]}}));
    LogIn(email);
    StopSpoiling();
    ChooseNameAndConfirm("Comet");
    ExpectRestartBox();
    EXPECT_EQ(ServersRow()["Gold"], whole["Gold"]);
    EXPECT_EQ(ServersRow()["PlayerName"], whole["PlayerName"]);

    device.Tap("MESSAGE_BOX/Ok");
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    EXPECT_EQ(Player().GetGold(), whole["Gold"]);
}

// The connection is fine when the server, or a proxy before it, answers that it failed.
TEST_F(BadAnswer, AServerThatFailsIsToldApartFromOneThatCannotBeReached) {
    StartAsVeteran(device);
    const std::string id = Player().GetUserId();
    const parse::HttpFault failures[] = {
        ServerError(),
        {.answer = parse::HttpResponse{503, "Service Unavailable"}},
        {.answer = parse::HttpResponse{500, R"({"code":1,"error":"Internal server error."})"}},
    };
    const std::string serverMessage = Language::Get("msg_error_server", "Message");
    Global::RestartGame();
    for (const char* address :
         {"/mirthvane?", "/config", "GameData", "serverdate", "ZoneData", "getUserStatus", "/users/"}) {
        for (const parse::HttpFault& failure : failures) {
            SCOPED_TRACE(fmt::format("{} {}", address, failure.answer->status));
            Spoil("", address, failure);
            WaitForScene(device, SCENE_TYPE::LOGIN_MENU_SCENE);
            device.ExpectText("MESSAGE_BOX", serverMessage);
            device.Tap("MESSAGE_BOX/Ok");
        }
    }
    StopSpoiling();
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);

    // A new start first chooses its server by the status document.
    Spoil("", "/mirthvane", failures[1]);
    device.Relaunch();
    device.ExpectText("MESSAGE_BOX", serverMessage);
    StopSpoiling();
    device.Tap("MESSAGE_BOX/Ok");
    WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);

    // A save offers its retry with the same words, and keeps what it has to save.
    Player().SetGold(4321, /*relative=*/false);
    Spoil("PUT", "users/" + id, failures[1]);
    Player().Start(Player().SaveUser());
    device.ExpectText("MESSAGE_BOX", Language::Get("msg_error_server_retry", "Message"));
    StopSpoiling();
    device.Tap("MESSAGE_BOX/Confirm");
    device.WaitUntil([] { return StoredUser()->GetInt("Gold") == 4321; }, "the retried save");
}

}  // namespace
}  // namespace mv
