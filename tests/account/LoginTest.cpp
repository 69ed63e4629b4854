#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "account/TimeManager.h"
#include "account/login/LoginKeys.h"
#include "backend/ParseManager.h"
#include "backend/ParseServerInitializer.h"
#include "backend/ParseUtils.h"
#include "data/GameTables.h"
#include "data/cards/PowerCardFactory.h"
#include "data/items/ShopCollectionData.h"
#include "data/units/PlayerExperienceData.h"
#include "driver/Hands.h"
#include "driver/Players.h"
#include "driver/WriteWatch.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/widgets/TextInput.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "parse/Query.h"
#include "support/Damages.h"
#include "support/GameTest.h"
#include "support/Requests.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {

using parse::Users;

class Login : public GameTest {
protected:
    static constexpr const char* PASSWORD = "correct-horse";

    static ParseManager& Player() { return ParseManager::Instance(); }

    void ExpectBox(const char* key) { device.ExpectText("MESSAGE_BOX", Language::Get(key, "Message")); }
    // The box that says another login ended this one, confirmed: the game goes back to its title.
    void ConfirmTheSessionEnded() {
        ExpectBox("msg_session_ended");
        device.Tap("MESSAGE_BOX/Ok");
        device.WaitFor("TouchToStart");
    }
    // The box of a start that cannot go on. The back key puts it aside, and it comes back alone with its own text.
    void ExpectBoxThatOutlastsTheBackKey(const std::string& text) {
        device.ExpectText("MESSAGE_BOX", text);
        device.Back();
        device.Wait(1);
        device.ExpectText("MESSAGE_BOX", text);
        EXPECT_EQ(PopupManager::Current().PopupCount(), 1);
    }
    static std::string TableMessage(std::string_view table) {
        return fmt::format(fmt::runtime(Language::Get("msg_error_table", "Message")), table);
    }
    void ReachMap() { WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE); }

    void Run(Routine routine) {
        WriteWatch::End();
        const RoutineHandle running = Player().Start(std::move(routine));
        device.WaitUntil([&] { return !running.IsRunning(); }, "the routine");
    }

    // Ends on the login options.
    void LogOut() {
        Run(Player().LogoutParseUser(std::make_shared<ParseResult>(), /*logoutFb=*/true));
        device.Relaunch();
        OpenLoginOptions(device);
    }

    void SendForm(const std::string& popup, const std::string& email, const std::vector<std::string>& passwords) {
        device.Fill(popup + "/Email", email);
        for (size_t i = 0; i < passwords.size(); ++i)
            device.Fill(popup + (i == 0 ? "/Password" : "/PasswordAgain"), passwords[i]);
        device.Tap(popup + "/Confirm");
    }

    // The server answers before it sends, and the game's frames take no real time.
    bool MailArrives() {
        const auto folder = device.GetBackend().Home() / "mail";
        for (int tries = 0; tries < 600; ++tries) {
            if (exists(folder) && !is_empty(folder)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The one file of the player's folder whose name starts so.
    static std::filesystem::path FileOfFolder(std::string_view start) {
        for (const auto& entry : std::filesystem::directory_iterator(Files::Home())) {
            if (entry.path().filename().string().starts_with(start)) return entry.path();
        }
        throw std::runtime_error(fmt::format("No file {}* in the player's folder", start));
    }

    void Register(const std::string& email) {
        device.Launch();
        OpenLoginOptions(device);
        device.Tap("EmailLogin");
        device.Tap("LOGIN/Register");
        SendForm("REGISTER", email, {PASSWORD, PASSWORD});
        ChooseName(device, "Nova");
    }
};

TEST_F(Login, AGuestReturnsToTheSameRecordAndGetsOneRefreshADay) {
    Backend backend;
    StartAsVeteran(device, "Nova", backend);
    const std::string id = Player().GetUserId();
    const int gold = Player().GetGold();
    const int cards = Player().GetTotalCards();
    Player().SetDailyEventLevel(2);
    SaveRecord(device);

    device.Relaunch();
    ReachMap();
    EXPECT_EQ(Player().GetUserId(), id);
    EXPECT_EQ(Player().GetGold(), gold);
    EXPECT_EQ(Player().GetTotalCards(), cards);
    EXPECT_EQ(Player().GetDailyEventLevel(), 2);

    backend.Operate({"clock", "--days", "1"});
    device.Relaunch();
    ReachMap();
    EXPECT_EQ(StoredUser()->Get("DataDict")["daily_event_level"], 0);
    EXPECT_EQ(Player().GetLastLoginDate(), TimeManager::Instance().CreateNextDate(0));
}

// The device keeps the guest's session token beside the saved login, and the server keeps its session.
TEST_F(Login, ADamagedSavedLoginBringsTheGuestBackFromTheDevicesToken) {
    device.Launch();
    SignUpAsGuest(device);
    const std::string id = Player().GetUserId();
    const std::filesystem::path file = FileOfFolder("user-");
    const std::string saved = Files::Read(file).value();
    auto damages = DamagedCopies(saved);
    damages.emplace_back("missing", "");
    for (const auto& [damage, text] : damages) {
        SCOPED_TRACE(damage);
        device.Relaunch();
        damage == std::string_view("missing") ? std::filesystem::remove(file) : Files::WriteAtomically(file, text);
        ReachMap();
        EXPECT_EQ(Player().GetUserId(), id);
        EXPECT_EQ(parse::At(parse::ParseJson(Files::Read(file).value_or("")), "objectId"), id);
    }
}

TEST_F(Login, AGuestThatCannotBeRecoveredIsSaidToBeLostBeforeANewOneIsOffered) {
    device.Launch();
    SignUpAsGuest(device);
    const std::filesystem::path file = FileOfFolder("user-");
    // The box says so before touch-to-start, and no player is left logged in.
    const auto expectGuestLost = [&] {
        ExpectBox("msg_guest_lost");
        device.Tap("MESSAGE_BOX/Ok");
        device.WaitFor("TouchToStart");
        EXPECT_FALSE(Player().HasUser());
    };

    // A damaged file and no token; a token that the server no longer knows and no file.
    for (const bool hasToken : {false, true}) {
        SCOPED_TRACE(hasToken);
        device.Relaunch();
        if (hasToken) {
            KeyValueStore::SetString(LoginKeys::GUEST_SESSION_TOKEN, "r:0123456789abcdef0123456789abcdef");
            std::filesystem::remove(file);
        } else {
            KeyValueStore::Remove(LoginKeys::GUEST_SESSION_TOKEN);
            Files::WriteAtomically(file, "{\"objectId\": ");
        }
        expectGuestLost();
        EXPECT_FALSE(KeyValueStore::Has(LoginKeys::GUEST_SESSION_TOKEN));

        // Said once: the next start is that of a new device.
        device.Relaunch();
        device.WaitFor("TouchToStart");
        EXPECT_FALSE(Hands::Find("MESSAGE_BOX"));
        device.Tap("TouchToStart");
        device.Tap("GuestLogin");
        device.Tap("MESSAGE_BOX/Confirm");
        ChooseName(device, "Nova");
    }

    // Another backend's token is that backend's to try, and to keep, even when this backend's guest is lost.
    device.Relaunch();
    KeyValueStore::SetString(LoginKeys::GUEST_SESSION_APPLICATION, "another-application");
    std::filesystem::remove(file);
    device.WaitFor("TouchToStart");
    EXPECT_FALSE(Hands::Find("MESSAGE_BOX"));
    EXPECT_TRUE(KeyValueStore::Has(LoginKeys::GUEST_SESSION_TOKEN));

    device.Relaunch();
    Files::WriteAtomically(file, "{\"objectId\": ");
    expectGuestLost();
    EXPECT_TRUE(KeyValueStore::Has(LoginKeys::GUEST_SESSION_TOKEN));
    EXPECT_EQ(KeyValueStore::GetString(LoginKeys::GUEST_SESSION_APPLICATION), "another-application");
}

// A folder in place of a file is unreadable even to its owner, and in the way of a new file.
TEST_F(Login, AFileOfThePlayersFolderThatCannotBeUsedIsNamedAndTheStartWaitsForIt) {
    device.Launch();
    SignUpAsGuest(device);
    const std::string id = Player().GetUserId();
    for (const std::filesystem::path& file :
         {FileOfFolder("user-"), FileOfFolder("installation-"), KeyValueStore::FilePath()}) {
        SCOPED_TRACE(file);
        device.Relaunch();
        std::filesystem::remove(file);
        std::filesystem::create_directories(file / "in the way");
        ExpectBoxThatOutlastsTheBackKey(file.string());
        EXPECT_THAT(log.TakeErrors(), testing::Each(testing::HasSubstr(file.string())));

        std::filesystem::remove_all(file);
        device.Tap("MESSAGE_BOX/Ok");
        ReachMap();
        EXPECT_EQ(Player().GetUserId(), id);
    }
}

TEST_F(Login, KeysThatTheServerRefusesNameTheSettingsFile) {
    Spoil("", "/config", {.answer = parse::HttpResponse{403, R"({"error":"unauthorized"})"}});
    device.Launch();
    device.Tap("SystemDialog/Confirm");
    const std::string settingsFile = Backend::Shared().SettingsFile().string();
    ExpectBoxThatOutlastsTheBackKey(settingsFile);
    StopSpoiling();
    device.Tap("MESSAGE_BOX/Ok");
    device.WaitFor("TouchToStart");
}

TEST_F(Login, EveryAccountRequestThatTheLimitsRefuseSaysSo) {
    const parse::HttpFault tooMany{
        .answer = parse::HttpResponse{429, R"({"code":100,"error":"Too many requests. Try again later."})"}};
    const std::vector<std::pair<const char*, std::function<void()>>> roads{
        {"createAnonymous",
         [&] {
             device.Tap("GuestLogin");
             device.Tap("MESSAGE_BOX/Confirm");
         }},
        {"/login",
         [&] {
             device.Tap("EmailLogin");
             SendForm("LOGIN", UniqueEmail(), {PASSWORD});
         }},
        {"requestPasswordReset", [&] {
             device.Tap("EmailLogin");
             device.Tap("ForgotPassword");
             SendForm("RESET_PASSWORD", UniqueEmail(), {});
         }}};
    device.Launch();
    for (const auto& [address, road] : roads) {
        SCOPED_TRACE(address);
        device.Relaunch();
        OpenLoginOptions(device);
        Spoil("", address, tooMany);
        road();
        ExpectBox("msg_error_too_many_requests");
        StopSpoiling();
    }
}

TEST_F(Login, AnOfferWhoseWindowClosedOpensAgainAtTheFirstStartAfterItsRefreshDate) {
    StartAsVeteran(device);
    const ShopBundleData& suit =
        *Global::ShopCollectionData->GetUniqueBundleDataByUniqueItemType(UNIQUE_ITEM_TYPE::ALIEN_POWER_SUIT);
    const DateTime now = TimeManager::Instance().GetCurrentDate();
    Player().SetIAPExpiryRefreshDates(suit, now - TimeSpan::FromDays(suit.m_refreshDays) - TimeSpan::FromHours(1));
    SaveRecord(device);
    const auto storedExpiry = [] { return DecodeDate(StoredUser()->Get("TimeDict")["expiry_iap_power_suit"]); };

    device.Relaunch();
    ReachMap();
    const auto reopened = storedExpiry();
    ASSERT_TRUE(reopened);
    EXPECT_GT(*reopened, now);
    device.Relaunch();
    ReachMap();
    EXPECT_EQ(storedExpiry(), reopened);
}

TEST_F(Login, RefusedConsentIsAskedAgainOrEndsTheGame) {
    device.Launch();
    for (const char* answer : {"MESSAGE_BOX/Confirm", "MESSAGE_BOX/Cancel"}) {
        device.Reach("SystemDialog/Confirm");
        EXPECT_FALSE(Application::IsQuitting());
        device.Back();
        device.Tap(answer);
    }
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_EQ(Scenes::Active().Name(), "Intro");
}

TEST_F(Login, ANameMustPassItsRules) {
    device.Launch();
    OpenLoginOptions(device);
    device.Tap("GuestLogin");
    device.Tap("MESSAGE_BOX/Confirm");
    for (const auto& [name, fault] : {std::pair{"ab", "msg_short_name_error"}, {"a b c", "msg_name_error"}}) {
        device.Fill("NameInput", name);
        device.Tap("ConfirmName");
        ExpectBox(fault);
        device.Tap("MESSAGE_BOX/Ok");
    }
    // The name fields hold no more than a record's name may.
    device.Fill("NameInput", std::string(13, 'x'));
    EXPECT_EQ(TextInput::Focused()->Text(), std::string(12, 'x'));
    // A guest without a name is asked again at the next start.
    device.Relaunch();
    ChooseName(device, "小星星");
    EXPECT_EQ(StoredUser()->GetString("PlayerName"), "小星星");

    SkipTutorials();
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    PopupManager::Current().ShowPopup(POPUP_TYPE::CHANGE_NAME);
    device.Fill("CHANGE_NAME/NameInput", "小星星");
    device.Tap("CHANGE_NAME/Confirm");
    device.ExpectText("CHANGE_NAME/Message", Language::Get("msg_same_name_error", "Message"));
    device.Fill("CHANGE_NAME/NameInput", "Comet");
    device.Tap("CHANGE_NAME/Confirm");
    device.ExpectText("CurrentName", "Comet");
    EXPECT_EQ(StoredUser()->GetString("PlayerName"), "Comet");
    device.Fill("CHANGE_NAME/NameInput", "Comet" + std::string(8, 'x'));
    EXPECT_EQ(TextInput::Focused()->Text(), "Cometxxxxxxx");
}

// The C library counts the digits of other scripts among the letters; the game, as the server, does not.
TEST_F(Login, ANameWithADigitOfAnotherScriptIsRefusedWithTheNameMessage) {
    const std::string digitOfAnotherScript = "\u0663";
    device.Launch();
    OpenLoginOptions(device);
    device.Tap("GuestLogin");
    device.Tap("MESSAGE_BOX/Confirm");
    device.Fill("NameInput", "Nova" + digitOfAnotherScript);
    device.Tap("ConfirmName");
    ExpectBox("msg_name_error");
    device.Tap("MESSAGE_BOX/Ok");
    EXPECT_FALSE(StoredUser()->Has("PlayerName"));
    ChooseName(device, "Nova");

    SkipTutorials();
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    PopupManager::Current().ShowPopup(POPUP_TYPE::CHANGE_NAME);
    device.Fill("CHANGE_NAME/NameInput", "Comet" + digitOfAnotherScript);
    device.Tap("CHANGE_NAME/Confirm");
    device.ExpectText("CHANGE_NAME/Message", Language::Get("msg_name_error", "Message"));
    device.ExpectText("CurrentName", "Nova");
    EXPECT_EQ(StoredUser()->GetString("PlayerName"), "Nova");
    EXPECT_EQ(Player().GetPlayerName(), "Nova");
}

TEST_F(Login, AnEmailAccountRegistersLogsInAndResetsWithoutLoggingSecrets) {
    const auto everyLine = std::make_shared<spdlog::sinks::ringbuffer_sink_st>(10'000);
    spdlog::default_logger()->sinks().front()->set_level(spdlog::level::warn);
    spdlog::default_logger()->sinks().push_back(everyLine);
    spdlog::set_level(spdlog::level::trace);
    const std::string email = UniqueEmail();
    Register(email);
    const std::string id = Player().GetUserId();
    const std::string token = Users::SessionToken();
    LogOut();

    device.Tap("EmailLogin");
    SendForm("LOGIN", "nova@nowhere", {PASSWORD});
    device.ExpectText("LOGIN/Message", "Invalid email address.");
    SendForm("LOGIN", email, {"wrong"});
    device.ExpectText("LOGIN/Message", "Failed to login.");
    device.Tap("LOGIN/Register");
    SendForm("REGISTER", email, {"one", "two"});
    device.ExpectText("REGISTER/Message", "Both passwords are not same.");
    device.Back();
    device.Tap("ForgotPassword");
    SendForm("RESET_PASSWORD", email, {});
    device.WaitForGone("RESET_PASSWORD");
    EXPECT_EQ(PopupManager::Current().BlockerCount(), 1);
    EXPECT_TRUE(MailArrives());

    SendForm("LOGIN", email, {PASSWORD});
    ReachMap();
    EXPECT_EQ(Player().GetUserId(), id);
    const std::string written = fmt::to_string(fmt::join(everyLine->last_formatted(), ""));
    EXPECT_THAT(written, testing::HasSubstr(id));
    for (const std::string& secret : {token, Users::SessionToken(), std::string(PASSWORD), email,
                                      DeploymentSettings::Current().production.clientKey}) {
        EXPECT_EQ(written.find(secret), std::string::npos);
    }
}

// A request of another device, with its own session.
parse::Json AsOtherDevice(const std::string& token, const char* method, const std::string& path,
                          const parse::Json& body) {
    const ServerAccess& server = DeploymentSettings::Current().production;
    parse::HttpRequest request{method,
                               server.url + path,
                               {"X-Parse-Application-Id: " + server.appId, "X-Parse-Client-Key: " + server.clientKey,
                                "Content-Type: application/json", "X-Parse-Session-Token: " + token},
                               body.is_null() ? "" : body.dump()};
    return parse::ParseJson(Finished(parse::Http::Instance().Send(request)).Result().body);
}

std::string LogInElsewhere(const std::string& email, const std::string& password) {
    return parse::ToString(
        AsOtherDevice("", "POST", "login", {{"username", email}, {"password", password}})["sessionToken"]);
}

TEST_F(Login, StartingTheGameEndsOtherSessionsAndTheReplacedDeviceIsLoggedOut) {
    const std::string email = UniqueEmail();
    Register(email);
    const auto otherDevice = AsOtherDevice;
    const auto logInElsewhere = [&] { return LogInElsewhere(email, PASSWORD); };
    const std::string replaced = logInElsewhere();
    ASSERT_EQ(otherDevice(replaced, "GET", "users/me", {})["objectId"], Player().GetUserId());
    device.Relaunch();
    ReachMap();
    EXPECT_EQ(otherDevice(replaced, "GET", "users/me", {})["code"], 209);

    otherDevice(logInElsewhere(), "DELETE", "sessions/" + Finished(Users::CurrentSession()).Result()->ObjectId(), {});
    Player().Start(Player().SaveUser());
    ConfirmTheSessionEnded();
    EXPECT_FALSE(Player().HasUser());
    EXPECT_FALSE(ParseManager::IsLogoutRequired());
}

// Logging in by email where another device holds a session of the account ends that session, as every start does; the
// end follows the login up, so the tap is one write of its own.
TEST_F(Login, AnEmailLoginEndsTheSessionOfAnotherDeviceInAWriteThatFollowsItUp) {
    const std::string email = UniqueEmail();
    Register(email);
    LogOut();
    const std::string replaced = LogInElsewhere(email, PASSWORD);
    WriteWatch::Start();
    device.Tap("EmailLogin");
    SendForm("LOGIN", email, {PASSWORD});
    ReachMap();
    device.Wait(1);
    WriteWatch::Stop();
    EXPECT_EQ(AsOtherDevice(replaced, "GET", "users/me", {})["code"], 209);
}

// A purchase of 30 gems comes back to a session that another device's login ended: it is kept on the device, and saved
// once the player logs in again. It may have been played offline, or gone in with its answer lost, when it counts
// once. Where the other device spent meanwhile so much that the two cannot pay together, the purchase is refused with
// a box instead, and taken back whole with what it cost. The end of the session may be found by the save's retry, or,
// with the retry box put aside, by any other request, as a look-up of a player by their code. A game killed as the
// login saves it, its save cut off, or gone in while its answer was still to come, saves it at its next start, once.
enum class LoginSave { GOES_IN, CUT_OFF, IN_FLIGHT };

struct EndedSessionCase {
    const char* name;
    bool isAnswerLost;
    bool isOverspent;
    bool isFoundByALookUp = false;
    LoginSave atTheLogin = LoginSave::GOES_IN;
};

class EndedSession : public Login, public testing::WithParamInterface<EndedSessionCase> {};

TEST_P(EndedSession, APurchaseThatItCouldNotSaveIsSavedAtTheNextLoginOrRefusedWhole) {
    const auto [name, isAnswerLost, isOverspent, isFoundByALookUp, atTheLogin] = GetParam();
    const std::string email = UniqueEmail();
    Register(email);
    // Past the tutorials and the first visit's boxes, the back key reaches the retry box.
    SkipTutorials();
    Player().SetIsVIPRewarded(true);
    Player().SetRateUsStatus(RATE_US_STATUS::RATED);
    Player().SetGem(50, /*relative=*/false);
    SaveRecord(device);
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    const int gold = Player().GetGold();
    const size_t cards = StoredUser()->Get("CardInventory").size();
    const std::string session = Finished(Users::CurrentSession()).Result()->ObjectId();

    isAnswerLost ? Spoil("PUT", "users", AnswerLost()) : Spoil("", "", NoConnection());
    Player().SetGold(100, /*relative=*/true);
    Player().SetGem(-30, /*relative=*/true);
    Player().AddCardsToInventory(
        {PowerCardFactory::CreateNewPowerCardData(POWER_CARD_RARITY::RARE, POWER_CARD_COLOR::RED)});
    Player().Start(Player().SaveUser());
    ExpectBox("msg_error_parse_retry");
    StopSpoiling();
    if (isFoundByALookUp) {
        device.Back();
        device.WaitForGone("MESSAGE_BOX");
    }
    const std::string otherSession = LogInElsewhere(email, PASSWORD);
    if (isOverspent) AsOtherDevice(otherSession, "PUT", "users/" + Player().GetUserId(), {{"Gem", 10}});
    AsOtherDevice(otherSession, "DELETE", "sessions/" + session, {});
    if (isFoundByALookUp) {
        PopupManager::Current().ShowPopup(POPUP_TYPE::FRIEND);
        device.Tap("FRIEND/Tab3");
        device.Fill("CodeInput", "nobody12345");
        device.Tap("InviteByCode");
    } else {
        device.Tap("MESSAGE_BOX/Confirm");
    }
    ConfirmTheSessionEnded();

    OpenLoginOptions(device);
    device.Tap("EmailLogin");
    if (atTheLogin == LoginSave::CUT_OFF) {
        Spoil("PUT", "users", NoConnection());
        SendForm("LOGIN", email, {PASSWORD});
        ExpectBox("msg_error_parse_retry");
        StopSpoiling();
        device.Kill();
    } else if (atTheLogin == LoginSave::IN_FLIGHT) {
        // The login's save reaches the server, and its answer is held back when the game is killed.
        const auto isSent = std::make_shared<bool>(false);
        parse::Http::Instance().SetInterceptor([isSent](const parse::HttpRequest& request) {
            if (request.method != "PUT" || request.url.find("users") == std::string::npos) return parse::HttpFault();
            *isSent = true;
            parse::HttpFault held = AnswerLost();
            held.delayPolls = 1'000'000;
            return held;
        });
        SendForm("LOGIN", email, {PASSWORD});
        // Nothing busy once the server answered it.
        device.WaitUntil([isSent] { return *isSent && !parse::Http::Instance().IsBusy(); }, "the login's save");
        const std::string userId = Player().GetUserId();
        StopSpoiling();
        device.Kill();
        const parse::Json row = parse::ParseJson(device.GetBackend().RequestAsMaster("GET", "users/" + userId).body);
        ASSERT_EQ(parse::At(row, "Gold"), gold + 100) << "the login's save went in";
    } else {
        SendForm("LOGIN", email, {PASSWORD});
    }
    ReachMap();
    if (isOverspent) {
        ExpectBox("msg_record_overspent");
        device.Relaunch();
        ReachMap();
    } else {
        device.Wait(1);
        EXPECT_FALSE(Hands::Find("MESSAGE_BOX"));
    }
    const int bought = isOverspent ? 0 : 1;
    EXPECT_EQ(StoredUser()->GetInt("Gold"), gold + 100 * bought);
    EXPECT_EQ(StoredUser()->GetInt("Gem"), isOverspent ? 10 : 20);
    EXPECT_EQ(StoredUser()->Get("CardInventory").size(), cards + bought);
    EXPECT_EQ(Player().GetGold(), gold + 100 * bought);
    EXPECT_EQ(Player().GetGem(), isOverspent ? 10 : 20);
    EXPECT_EQ(Player().GetTotalCards(), static_cast<int>(cards + bought));
}

INSTANTIATE_TEST_SUITE_P(
    Purchases, EndedSession,
    testing::Values(EndedSessionCase{"Offline", false, false}, EndedSessionCase{"AnswerLost", true, false},
                    EndedSessionCase{"OverspentElsewhere", false, true},
                    EndedSessionCase{"FoundByALookUp", false, false, true},
                    EndedSessionCase{"KilledAsTheLoginSaves", false, false, false, LoginSave::CUT_OFF},
                    EndedSessionCase{"KilledAfterTheLoginsSaveWentIn", false, false, false, LoginSave::IN_FLIGHT}),
    [](const auto& info) { return std::string(info.param.name); });

// The device whose login ended the session played too, the same play as this one made offline: a win short of the next
// level, a card gained, a claim in each list of claims. At the next login this device's play is laid over theirs as a
// save's would be: the two wins rise the level, which pays its gold and fills the bar once; each card keeps an index of
// its own; and each claim, which both credited, counts once.
TEST_F(Login, PlayKeptWhenTheSessionEndedAddsUpWithTheOtherDevicesPlay) {
    const std::string email = UniqueEmail();
    Register(email);
    const int level = Player().GetPlayerLevelIndex();
    Player().SetExp(Global::GetMaxExp() - 10, /*relative=*/false);
    Player().SetStamina(1, /*relative=*/false);
    TimeManager::Instance().UpdateStaminaTimer();
    SaveRecord(device);
    const parse::ObjectPtr before = StoredUser();
    const int next = Player().GetCollectedCardIndex();
    const size_t cards = before->Get("CardInventory").size();
    const std::string gift = "gift-both";
    const std::string daily = Player().DailyClaimId("reward-both");
    const std::string session = Finished(Users::CurrentSession()).Result()->ObjectId();

    Spoil("", "", NoConnection());
    Player().SetExp(6, /*relative=*/true);
    Player().AddCardsToInventory(
        {PowerCardFactory::CreateNewPowerCardData(POWER_CARD_RARITY::RARE, POWER_CARD_COLOR::RED)});
    Player().CreditOnce(gift, [] {
        Player().SetGold(500, /*relative=*/true);
        return ShopNoticeData();
    });
    Player().CreditOnceToday(daily, [] {
        Player().SetGem(5, /*relative=*/true);
        return ShopNoticeData();
    });
    Player().Start(Player().SaveUser());
    ExpectBox("msg_error_parse_retry");
    StopSpoiling();

    const std::string otherSession = LogInElsewhere(email, PASSWORD);
    const PowerCardPtr theirs =
        PowerCardFactory::CreateNewPowerCardData(POWER_CARD_RARITY::RARE, POWER_CARD_COLOR::BLUE);
    theirs->m_collectedIndex = next;
    parse::Json data = before->Get("DataDict");
    data["exp"] = parse::ToInt(data["exp"]) + 6;
    data["collected_index"] = next + 1;
    const auto added = [](const std::string& item) { return parse::Json{{"__op", "Add"}, {"objects", {item}}}; };
    AsOtherDevice(otherSession, "PUT", "users/" + Player().GetUserId(),
                  {{"DataDict", data},
                   {"CardInventory", added(theirs->GetSerializedString())},
                   {"Notices", added(gift)},
                   {"DailyClaimIds", added(daily)},
                   {"Gold", before->GetInt("Gold") + 500},
                   {"Gem", before->GetInt("Gem") + 5}});
    AsOtherDevice(otherSession, "DELETE", "sessions/" + session, {});
    device.Tap("MESSAGE_BOX/Confirm");
    ConfirmTheSessionEnded();

    OpenLoginOptions(device);
    device.Tap("EmailLogin");
    SendForm("LOGIN", email, {PASSWORD});
    ReachMap();
    device.Wait(1);
    EXPECT_FALSE(Hands::Find("MESSAGE_BOX"));
    const int gold = before->GetInt("Gold") + 500 + Global::PlayerExpData->GetLevelUpGold(level + 1);
    const parse::ObjectPtr stored = StoredUser();
    for (const parse::Object* row : std::initializer_list<const parse::Object*>{stored.get(), &Player().User()}) {
        SCOPED_TRACE(row == &Player().User() ? "this game" : "the server");
        EXPECT_EQ(row->GetInt("PlayerLevel"), level + 2);
        EXPECT_EQ(parse::ToInt(parse::At(row->Get("DataDict"), "exp")), 2);
        EXPECT_EQ(row->GetInt("Gold"), gold) << "the claim's and the level's gold, once each";
        EXPECT_EQ(row->GetInt("Gem"), before->GetInt("Gem") + 5) << "the daily claim's gems, once";
        EXPECT_EQ(row->GetInt("Stamina"), Global::PlayerExpData->GetMaxStamina(level + 1)) << "the bar filled";
        std::set<int> indices;
        for (const std::string& line : parse::ToStringList(row->Get("CardInventory"))) {
            indices.insert(PowerCardData::Parse(line)->m_collectedIndex);
        }
        EXPECT_EQ(indices.size(), cards + 2) << "a card each, at an index each";
    }
    EXPECT_EQ(Player().GetGold(), gold);
}

TEST_F(Login, ALeftOverLogoutFlagDoesNotCostTheNextGuestTheirAccount) {
    ParseManager::SetIsLogoutRequired(true);
    device.Launch();
    SignUpAsGuest(device);
    EXPECT_EQ(KeyValueStore::GetInt(LoginKeys::LOGOUT_REQUIRED), 0);
    // As a duplicate login on another backend leaves it.
    KeyValueStore::SetInt(LoginKeys::LOGOUT_REQUIRED, 1);
    KeyValueStore::SetString(LoginKeys::LOGOUT_USER_ID, "elsewhere");
    device.Relaunch();
    ReachMap();
    LogOut();
    EXPECT_FALSE(KeyValueStore::Has(LoginKeys::GUEST_SESSION_TOKEN));
}

TEST_F(Login, TheOperatorsGatesStopTheStartUntilTheyAreLifted) {
    Backend backend;
    backend.Stop();
    device.Launch(backend);
    device.Tap("SystemDialog/Confirm");
    ExpectBox("msg_error_parse");
    backend.Start();
    backend.Operate({"maintenance", "--on"});
    device.Tap("MESSAGE_BOX/Ok");
    ExpectBox("msg_maintenance");

    backend.Operate({"maintenance", "--off"});
    backend.Operate({"version", "--current", "2.12.0"});
    device.Relaunch();
    ExpectBox("msg_update_game");
    EXPECT_TRUE(ParseServerInitializer::Instance().GetIsProductionServer());

    backend.Operate({"version", "--current", "2.11.1"});
    backend.Operate({"maintenance", "--from", "2099-01-01T10:00:00Z", "--until", "2099-01-01T12:00:00Z"});
    device.Relaunch();
    device.ExpectText("MESSAGE_BOX", "2099");
    device.Wait(1);
    EXPECT_FALSE(Hands::Find("TouchToStart"));
    device.Tap("MESSAGE_BOX/Ok");
    SignUpAsGuest(device);
    EXPECT_TRUE(ParseServerInitializer::Instance().GetIsForcedToInternal());

    backend.Operate({"maintenance", "--off"});
    backend.Operate({"ban", "--player", Player().GetUserId()});
    device.Relaunch();
    ExpectBox("msg_banned");
}

// The back key puts the box aside, and it comes back: a screen that is still loading has no other way on.
TEST_F(Login, EveryFailedStepOfTheStartKeepsOneBoxThatLeadsOn) {
    StartAsVeteran(device);
    const int gold = Player().GetGold();
    const std::string noConnection = Language::Get("msg_error_parse", "Message");
    const parse::HttpFault noTables{.answer = parse::HttpResponse{200, R"({"results":[]})"}};
    const std::vector<std::tuple<const char*, parse::HttpFault, std::string>> faults{
        {"/mirthvane?", NoConnection(), noConnection},
        {"/config", Refusal(101), noConnection},
        {"GameData", noTables, TableMessage("game_data")},
        {"GameData", Rubbish(), noConnection},
        {"serverdate", Refusal(101), noConnection},
        {"EventData", Refusal(208), noConnection},
        {"sessions/me", Refusal(208), noConnection},
        {"ZoneData", Refusal(101), noConnection},
        {"getUserStatus", Rubbish(), noConnection},
        {"getUserStatus", Refusal(101), noConnection},
        {"/users/", Refusal(101), noConnection}};
    Global::RestartGame();
    for (const auto& [address, fault, message] : faults) {
        SCOPED_TRACE(address);
        Spoil("", address, fault);
        WaitForScene(device, SCENE_TYPE::LOGIN_MENU_SCENE);
        ExpectBoxThatOutlastsTheBackKey(message);
        device.Tap("MESSAGE_BOX/Ok");
    }
    StopSpoiling();
    ReachMap();
    EXPECT_EQ(Player().GetGold(), gold);
}

// The server answers, with a table that reads but that the game cannot use: that is no fault of the connection.
TEST_F(Login, ATableThatCannotBeUsedStopsTheStartWithABoxThatNamesIt) {
    StartAsVeteran(device);
    const int maxStamina = Player().GetMaxStamina();
    const std::pair<const char*, const char*> spoilt[] = {
        {"exp_data", R"({"m_maxLevel":80,"m_nextExpList":[0,7],"m_staminaList":null})"},
        {"shop_data", "{}"},
        {"monster", "[{"},
    };
    Global::RestartGame();
    for (const auto& [table, data] : spoilt) {
        SCOPED_TRACE(table);
        parse::Json rows = parse::Json::array();
        for (const auto& [name, tableData] : GameTables::WriteTables())
            rows.push_back({{"objectId", name}, {"FileName", name}, {"Data", name == table ? data : tableData}});
        Spoil("", "GameData", {.answer = parse::HttpResponse{200, parse::WriteJson(parse::Json{{"results", rows}})}});
        WaitForScene(device, SCENE_TYPE::LOGIN_MENU_SCENE);
        ExpectBoxThatOutlastsTheBackKey(TableMessage(table));
        device.Tap("MESSAGE_BOX/Ok");
    }
    StopSpoiling();
    ReachMap();
    EXPECT_EQ(Player().GetMaxStamina(), maxStamina);
}

TEST_F(Login, AFailedLookUpOfTheIdentityCreatesNoAccount) {
    device.Launch();
    OpenLoginOptions(device);
    Spoil("GET", "GPID", Refusal(101));
    device.Tap("GameServiceLogin");
    device.Tap("SystemDialog/Confirm");
    ExpectBox("msg_login_refused");
    EXPECT_FALSE(Player().HasUser());
}

struct Service {
    const char* button;
    LOGIN_TYPE type;
    Routine (*link)(std::shared_ptr<ParseLinkUserResult>);
};

class OutsideLogin : public Login, public testing::WithParamInterface<Service> {
protected:
    std::vector<std::string> m_writes;

    static constexpr const char* FIRST_IDENTITY = "SystemDialog/Confirm";
    static constexpr const char* SECOND_IDENTITY = "SystemDialog/Cancel";

    // A service that is still signed in does not ask.
    void AnswerIfAsked(const char* identity) {
        device.Wait(0.1f);
        if (Hands::Find("SystemDialog")) device.Tap(identity);
    }

    void LogIn(const char* identity) {
        device.Tap(GetParam().button);
        AnswerIfAsked(identity);
    }

    // The writes that the game sends from now on until StopSpoiling, but for its installation's.
    const std::vector<std::string>& CountWrites() {
        parse::Http::Instance().SetInterceptor([this](const parse::HttpRequest& request) {
            if (request.method != "GET" && request.url.find("/installations") == std::string::npos)
                m_writes.push_back(request.method + " " + request.url);
            return parse::HttpFault();
        });
        return m_writes;
    }

    ParseLinkUserResult Link(const char* identity) {
        const auto result = std::make_shared<ParseLinkUserResult>();
        Player().Start(GetParam().link(result));
        AnswerIfAsked(identity);
        device.WaitUntil([&] { return result->IsCompleted; }, "the link");
        return *result;
    }
};

TEST_P(OutsideLogin, CreatesAnAccountAndFindsItAgain) {
    device.Launch();
    OpenLoginOptions(device);
    LogIn("SystemDialog/Other");
    device.ExpectText("MESSAGE_BOX", "Could not sign in");
    device.Tap("MESSAGE_BOX/Ok");

    LogIn(FIRST_IDENTITY);
    device.WaitFor("Naming");
    // Before the record is fetched the counters are nobody's, so the login must not have saved them.
    EXPECT_FALSE(StoredUser()->Has("Gold"));
    ChooseName(device, "Nova");
    const std::string id = Player().GetUserId();
    Player().SetGold(4321, /*relative=*/false);
    SaveRecord(device);
    LogOut();

    LogIn(FIRST_IDENTITY);
    ReachMap();
    EXPECT_EQ(Player().GetUserId(), id);
    EXPECT_EQ(Player().GetGold(), 4321);
}

TEST_P(OutsideLogin, LinksAGuestOnlyWhenTheServerAgreesAndOffersTheAccountToTheNextGuest) {
    StartAsVeteran(device);
    const std::string id = Player().GetUserId();
    parse::Http::Instance().SetInterceptor([](const parse::HttpRequest& request) {
        return request.body.find("authData") == std::string::npos ? parse::HttpFault() : Refusal(206);
    });
    EXPECT_FALSE(Link(FIRST_IDENTITY).Success);
    EXPECT_FALSE(Player().IsUserAccountLinked());
    Spoil("GET", "users?", Refusal(101));
    EXPECT_FALSE(Link(FIRST_IDENTITY).Success);
    StopSpoiling();
    SaveRecord(device);
    EXPECT_EQ(ParseUtils::GetUserLoginID(*StoredUser(), GetParam().type), "");

    EXPECT_TRUE(Link(FIRST_IDENTITY).Success);
    EXPECT_TRUE(Link(FIRST_IDENTITY).Success);
    EXPECT_NE(ParseUtils::GetUserLoginID(*StoredUser(), GetParam().type), "");
    LogOut();

    device.Tap("GuestLogin");
    device.Tap("MESSAGE_BOX/Confirm");
    ChooseName(device, "Comet");
    const ParseLinkUserResult taken = Link(FIRST_IDENTITY);
    ASSERT_TRUE(!taken.Success && taken.User);
    EXPECT_EQ(taken.User->ObjectId(), id);

    Run(Player().LogoutParseUser(std::make_shared<ParseResult>(), /*logoutFb=*/false));
    Player().SetNextLoginData(GetParam().type);
    Global::RestartGame();
    ReachMap();
    EXPECT_EQ(Player().GetUserId(), id);
    EXPECT_EQ(Player().NextUserLoginType(), LOGIN_TYPE::GUEST);
}

// The link rewrites the guest's row; the game's save after it is built on the version that the link left, so the server
// takes it at once, rather than refusing it as built on an older record and making the game fetch the row first.
TEST_P(OutsideLogin, TheSavesAfterALinkAreBuiltOnTheRowThatTheLinkLeft) {
    StartAsVeteran(device);
    const std::string row = "users/" + Player().GetUserId();
    int fetches = 0;
    parse::Http::Instance().SetInterceptor([&](const parse::HttpRequest& request) {
        if (request.method == "GET" && request.url.ends_with(row)) ++fetches;
        return parse::HttpFault();
    });
    ASSERT_TRUE(Link(FIRST_IDENTITY).Success);
    Player().SetGold(77, /*relative=*/false);
    SaveRecord(device);
    StopSpoiling();
    EXPECT_EQ(fetches, 0);
    EXPECT_EQ(StoredUser()->GetInt("Gold"), 77);
}

// The server takes the identity's id into its column from every write of the identity itself, so neither the login
// that makes an account nor a link is followed by a save of it: each is one write.
TEST_P(OutsideLogin, ALoginThatMakesAnAccountIsOneWrite) {
    device.Launch();
    OpenLoginOptions(device);
    const std::vector<std::string>& writes = CountWrites();
    LogIn(FIRST_IDENTITY);
    device.WaitFor("Naming");
    StopSpoiling();
    EXPECT_THAT(writes, testing::SizeIs(1));
    EXPECT_NE(ParseUtils::GetUserLoginID(*StoredUser(), GetParam().type), "");
}

TEST_P(OutsideLogin, ALinkIsOneWrite) {
    StartAsVeteran(device);
    const std::vector<std::string>& writes = CountWrites();
    ASSERT_TRUE(Link(FIRST_IDENTITY).Success);
    StopSpoiling();
    EXPECT_THAT(writes, testing::SizeIs(1));
    EXPECT_NE(ParseUtils::GetUserLoginID(*StoredUser(), GetParam().type), "");
    EXPECT_TRUE(Player().IsUserAccountLinked(GetParam().type));
}

TEST_P(OutsideLogin, LinkingAnEmailAccountKeepsItsPasswordLogin) {
    const std::string email = UniqueEmail();
    Register(email);
    EXPECT_TRUE(Link(SECOND_IDENTITY).Success);
    EXPECT_EQ(StoredUser()->GetString("username"), email);

    LogOut();
    device.Tap("EmailLogin");
    SendForm("LOGIN", email, {PASSWORD});
    ReachMap();
    if (GetParam().type != LOGIN_TYPE::GOOGLE_PLAY) EXPECT_TRUE(Link(FIRST_IDENTITY).IsNewUser);
}

INSTANTIATE_TEST_SUITE_P(
    Services, OutsideLogin,
    testing::Values(Service{"GameServiceLogin", LOGIN_TYPE::GOOGLE_PLAY,
                            [](auto result) { return ParseManager::Instance().LinkWithGameService(result); }},
                    Service{"FacebookLogin", LOGIN_TYPE::FACEBOOK,
                            [](auto result) { return ParseManager::Instance().LinkWithFB(result, true); }},
                    Service{"AppleLogin", LOGIN_TYPE::APPLE,
                            [](auto result) { return ParseManager::Instance().LinkWithSIWA(result); }}),
    [](const auto& info) { return info.param.button; });

}  // namespace
}  // namespace mv
