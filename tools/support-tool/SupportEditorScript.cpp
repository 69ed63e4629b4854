/*
 * Lets staff log in, look a player up by id, and send that player a gift or change the ban, all
 * through backend tasks. Buttons start routines that wait for those tasks while the frames go on.
 * SearchUser fills m_user, on which the gift and the ban work, so a search has to come first.
 * Update chooses between the login and main screens from the session, which spares the routines
 * from switching them.
 */
#include "SupportEditorScript.h"

#include <fmt/format.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "account/TimeManager.h"
#include "backend/DeploymentSettings.h"
#include "backend/ParseUtils.h"
#include "data/items/ShopItem.h"
#include "engine/widgets/TextInput.h"
#include "foundation/Enum.h"
#include "parse/Client.h"
#include "parse/Query.h"
#include "parse/Users.h"

namespace mv {

MV_NODE_TYPE(SupportEditorScript);

namespace {

using parse::Query;
using parse::Users;

// The position in this list ties three things together: the scene's node Choice0 to Choice8, its
// caption, and m_giftTypeIndex. A new type needs a further choice node in the scene.
constexpr std::array GIFT_TYPES{SHOP_ITEM_TYPE::GOLD,        SHOP_ITEM_TYPE::GEM,        SHOP_ITEM_TYPE::SPIRIT,
                                SHOP_ITEM_TYPE::SMALL_SPARK, SHOP_ITEM_TYPE::BIG_SPARK,  SHOP_ITEM_TYPE::SUPREME_SPARK,
                                SHOP_ITEM_TYPE::DNA_SET,     SHOP_ITEM_TYPE::BOLT_SPARK, SHOP_ITEM_TYPE::GUILD_COIN};
constexpr float REFRESH_DELAY = 1;
constexpr unsigned NORMAL_TEXT = 0xffffff;
constexpr unsigned ERROR_TEXT = 0xff7a85;

std::string OrNone(const std::string& text) { return text.empty() ? "NONE" : text; }

std::string DateText(std::optional<DateTime> date) {
    return date ? TimeManager::ConvertToFullDateTimeString(*date, /*showUTC=*/true) : "NONE";
}

std::string FlagText(bool flag) { return flag ? "True" : "False"; }

std::string ListText(const std::vector<int>& numbers) { return fmt::format("{}", fmt::join(numbers, ", ")); }

// The order here is the order on the screen: entry 0 fills the node Fact0 and entry 21 fills
// Fact21, so a new entry needs another row in the scene. The status is passed in because it comes
// from the ban list and not from the user object.
std::vector<std::pair<const char*, std::string>> DescribePlayer(const parse::Object& user, USER_STATUS status) {
    return {{"Name", ParseUtils::GetUserName(user)},
            {"Status", EnumName(status)},
            {"Created", DateText(DecodeDate(user.Get("createdAt")))},
            {"Updated", DateText(DecodeDate(user.Get("updatedAt")))},
            {"Version", ParseUtils::GetUserVersion(user)},
            {"Facebook", OrNone(ParseUtils::GetUserLoginID(user, LOGIN_TYPE::FACEBOOK))},
            {"Game Center", OrNone(ParseUtils::GetUserLoginID(user, LOGIN_TYPE::GAME_CENTER))},
            {"Google Play", OrNone(ParseUtils::GetUserLoginID(user, LOGIN_TYPE::GOOGLE_PLAY))},
            {"Level", std::to_string(ParseUtils::GetUserLevel(user))},
            {"VIP level", std::to_string(ParseUtils::GetUserVIPLevel(user))},
            {"VIP until", DateText(ParseUtils::GetUserVIPExpiryDate(user))},
            {"Power suit", FlagText(ParseUtils::GetUserIsUniqueIAPPurchased(user, "power_suit"))},
            {"Ads removed", FlagText(ParseUtils::GetUserIsAdsRemoved(user))},
            {"Gems", std::to_string(ParseUtils::GetUserGem(user))},
            {"Gold", std::to_string(ParseUtils::GetUserGold(user))},
            {"Guild coins", std::to_string(ParseUtils::GetUserGuildCoins(user))},
            {"Spirit", std::to_string(ParseUtils::GetUserSpirit(user))},
            {"Bolt sparks", std::to_string(ParseUtils::GetUserBoltSpark(user))},
            {"DNA", ListText(ParseUtils::GetUserDNA(user))},
            {"Small sparks", ListText(ParseUtils::GetUserSmallSparks(user))},
            {"Big sparks", ListText(ParseUtils::GetUserBigSparks(user))},
            {"Supreme sparks", ListText(ParseUtils::GetUserSupremeSparks(user))}};
}

// Of a player's rows, the newest counts.
parse::TaskOf<parse::ObjectPtr> FindStatusRow(const std::string& userId) {
    // A player without a row is no failure: the task succeeds with a null result, which callers
    // must check.
    return Query("BannedUser").WhereEqualTo("UserId", userId).OrderByDescending("createdAt").FirstOrNone();
}

}  // namespace

void SupportEditorScript::Open(const std::filesystem::path& settingsFile) {
    // The tool works on the production entry of the settings, so gifts and bans reach real
    // players.
    const ServerAccess server = DeploymentSettings::Load(settingsFile).production;
    // The client is set up before the scene loads, because the scene's script asks for the current
    // session.
    parse::Client::Instance().Initialize({server.url, server.appId, server.clientKey, /*stateFolder=*/{}});
    Scenes::Load("Support");
}

void SupportEditorScript::OnCreate() {
    m_loginScreen = &Child("LoginScreen");
    m_mainScreen = &Child("MainScreen");
    Child<Label>("Version").SetText(VERSION_LABEL);
    // Kept before any refusal can recolour the label, so that LoginUser can put the scene's own
    // colour back.
    m_loginStatusColor = Child<Label>("LoginStatus").GetColor();

    // The button and the submitted text field share one function. It reads the fields when it
    // runs, not when it is bound.
    const auto logIn = [this] { Start(LoginUser(TextOf("StaffName"), TextOf("StaffPassword"))); };
    const auto search = [this] { Start(SearchUser(TextOf("PlayerId"))); };
    BindButton("LogIn", logIn);
    Child<TextInput>("StaffPassword").Submitted.Subscribe(this, logIn);
    BindButton("Search", search);
    Child<TextInput>("PlayerId").Submitted.Subscribe(this, search);
    BindButton("LogOut", [this] { Start(LogoutUser()); });
    BindButton("ShowUser", [this] { SetView(EDITOR_SUPPORT_VIEW::USER_VIEW); });
    BindButton("ShowGift", [this] { SetView(EDITOR_SUPPORT_VIEW::GIFT_VIEW); });
    BindButton("Ban", [this] { Start(ChangeStatus(USER_STATUS::BANNED)); });
    BindButton("Unflag", [this] { Start(ChangeStatus(USER_STATUS::NORMAL)); });
    BindButton("SendGift", [this] { Start(SendGift()); });
    BindGiftTypes();
    SetView(EDITOR_SUPPORT_VIEW::USER_VIEW);
}

void SupportEditorScript::BindGiftTypes() {
    Node& list = Child("GiftTypes");
    BindButton("GiftType", [&list] { list.SetActive(!list.IsActive()); });
    for (int i = 0; i < std::ssize(GIFT_TYPES); ++i) {
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        Button& choice = BindButton(fmt::format("Choice{}", i), [this, i] { OnGiftTypeChanged(i); });
        choice.Child<Label>("Label").SetText(EnumName(GIFT_TYPES[i]));
    }
    // Gives the caption a value that matches m_giftTypeIndex from the start, and closes the list.
    OnGiftTypeChanged(0);
}

void SupportEditorScript::OnGiftTypeChanged(int index) {
    m_giftTypeIndex = index;
    Child<Label>("GiftType/Label").SetText(EnumName(GIFT_TYPES.at(index)));
    Child("GiftTypes").SetActive(false);
}

void SupportEditorScript::Update() {
    // A session exists as soon as the password is accepted, before the staff check has ended, so
    // the session alone is not enough to open the main screen.
    const bool isIn = Users::Current() && !m_isLoggingIn;
    m_loginScreen->SetActive(!isIn);
    m_mainScreen->SetActive(isIn);
}

// The player's part follows m_user in both views. Code that sets or clears m_user has to call this
// afterwards, or the old state stays on the screen.
void SupportEditorScript::SetView(EDITOR_SUPPORT_VIEW view) {
    Child("Player").SetActive(m_user != nullptr);
    Child("UserPanel").SetActive(view == EDITOR_SUPPORT_VIEW::USER_VIEW);
    Child("GiftPanel").SetActive(view == EDITOR_SUPPORT_VIEW::GIFT_VIEW);
}

void SupportEditorScript::ShowStatus(std::string_view text, bool error) {
    auto& label = Child<Label>("Status");
    label.SetText(text);
    // The colour is set on every call, or the text after an error would keep the error's colour.
    label.SetColor(Color::Rgb(error ? ERROR_TEXT : NORMAL_TEXT));
}

// Needs m_user to be set, as it is read without a check.
void SupportEditorScript::UpdatePlayerInfo(USER_STATUS status) {
    SetView(EDITOR_SUPPORT_VIEW::USER_VIEW);
    int index = 0;
    for (const auto& [caption, value] : DescribePlayer(*m_user, status)) {
        Node& row = Child(fmt::format("Fact{}", index++));
        row.Child<Label>("Caption").SetText(caption);
        row.Child<Label>("Value").SetText(value);
    }
    Child("Unflag").SetActive(status == USER_STATUS::BANNED);
}

// Gives a reference to the field's text, which can change while a routine waits. LoginUser and
// SearchUser therefore take their texts by value.
const std::string& SupportEditorScript::TextOf(std::string_view field) { return Child<TextInput>(field).Text(); }

// Call it only once the task has been waited for. A true result tells the caller to stop, as the
// message is already on the screen. The logout is started without waiting for it.
bool SupportEditorScript::Failed(const parse::Task& task, std::string_view text) {
    if (task.Succeeded()) return false;
    ShowStatus(text, /*error=*/true);
    if (task.Failure()->code == parse::ErrorCode::InvalidSessionToken) Start(LogoutUser());
    return true;
}

Routine SupportEditorScript::LoginUser(std::string id, std::string password) {
    // Enter and the button can both start a login; the second one ends here while the first is
    // under way.
    if (Users::Current() || m_isLoggingIn) co_return;
    auto& status = Child<Label>("LoginStatus");
    status.SetText("Logging in...");
    status.SetColor(m_loginStatusColor);
    m_isLoggingIn = true;
    const parse::Task login = Users::LogIn(id, password);
    co_await WaitFor(login);
    // From here on a null `refusal` means that the login stands.
    const char* refusal = login.Succeeded() ? nullptr : "Failed to logged in!";
    if (!refusal) {
        // Only staff may read the ban list. Anyone else would meet a refusal behind every button.
        const auto rights = Query("BannedUser").Count();
        co_await WaitFor(rights);
        if (!rights.Succeeded()) {
            // The count itself is not used, only whether it was allowed. Other failures, such as a
            // lost connection, say nothing about the account's rights and get the general message.
            const bool isForbidden = rights.Failure()->code == parse::ErrorCode::OperationForbidden;
            refusal = isForbidden ? "This account is not staff." : "Failed to logged in!";
            // The session is closed before m_isLoggingIn falls, because Update would open the main
            // screen to a session that is still current.
            co_await WaitFor(Users::LogOut());
        }
    }
    m_isLoggingIn = false;
    status.SetText(refusal ? refusal : "");
    status.SetColor(refusal ? Color::Rgb(ERROR_TEXT) : m_loginStatusColor);
    if (refusal) co_return;
    // Emptied only after a success, so the field does not still hold the password when the login
    // screen returns.
    Child<TextInput>("StaffPassword").SetText("");
    ShowStatus("Successfully logged in");
}

Routine SupportEditorScript::LogoutUser() {
    if (!Users::Current()) co_return;
    const parse::Task logout = Users::LogOut();
    co_await WaitFor(logout);
    if (Failed(logout, "Failed to logout")) co_return;
    // The next account may have no right to see it.
    m_user = nullptr;
    SetView(EDITOR_SUPPORT_VIEW::USER_VIEW);
}

Routine SupportEditorScript::SearchUser(std::string id) {
    ShowStatus("Searching " + id);
    // Both queries must succeed before m_user changes. A failed search thus leaves the earlier
    // player selected and shown.
    const auto user = Query(parse::USER_CLASS).WhereEqualTo("objectId", id).First();
    co_await WaitFor(user);
    if (Failed(user, "Error finding user " + id)) co_return;
    const auto row = FindStatusRow(id);
    co_await WaitFor(row);
    if (Failed(row, "Error searching user status")) co_return;

    m_user = user.Result();
    // The row is null for a player who has none, hence the check before its status is read.
    UpdatePlayerInfo(ParseUtils::GetUserStatus(row.Result() ? row.Result()->GetString("UserStatus") : ""));
    ShowStatus("");
}

Routine SupportEditorScript::SendGift() {
    if (m_isSendingGift) co_return;
    const std::string& amount = TextOf("GiftValue");
    const ShopItemPtr item = ShopItem::Create(GIFT_TYPES.at(m_giftTypeIndex), 0);
    // The whole text has to be the number. For "50x" the parse gives 50 but stops at the x, so
    // `end` is not the end of the text and the gift is refused. An empty text, a leading space or
    // a plus sign fails too, as does a number too large for the item's value. What a player can
    // receive is left to FindItemFault.
    const auto [end, error] = std::from_chars(amount.data(), amount.data() + amount.size(), item->Value);
    if (error != std::errc() || end != amount.data() + amount.size() || !ParseUtils::FindItemFault(*item).empty()) {
        co_return ShowStatus("The value must be a whole number that a player can receive", /*error=*/true);
    }

    ShowStatus("Sending gift");
    const std::string& message = TextOf("GiftMessage");
    const parse::Task save =
        ParseUtils::CreateGMGiftRequest(m_user->ObjectId(), TextOf("GiftTitle"), message, message, item)->Save();
    // Raised before the first wait, so another press during the save returns at the top.
    m_isSendingGift = true;
    co_await WaitFor(save);
    m_isSendingGift = false;
    if (!Failed(save, "Failed to send!")) ShowStatus("Successfully sent!");
}

Routine SupportEditorScript::ChangeStatus(USER_STATUS status) {
    const bool isBan = status == USER_STATUS::BANNED;
    // A copy, because a logout or another search can replace m_user while this routine waits.
    const std::string id = m_user->ObjectId();
    ShowStatus("Getting user...");
    const auto found = FindStatusRow(id);
    co_await WaitFor(found);
    if (Failed(found, "Error searching user status")) co_return;
    // Lifting a ban needs a row to change, while a ban may create the first one.
    if (!found.Result() && !isBan) co_return ShowStatus("User not found in Banner list! BUG!", /*error=*/true);

    // An existing row is changed in place, so banning, lifting and banning again keeps to one row.
    const parse::ObjectPtr row = found.Result() ? found.Result() : ParseUtils::CreateBannedUserRequest(id);
    row->Set("UserStatus", ParseUtils::GetUserStatusString(status));
    ShowStatus(isBan ? "Banning..." : "Unflagging...");
    const parse::Task save = row->Save();
    co_await WaitFor(save);
    if (Failed(save, isBan ? "Error banning!" : "Error unflagging!")) co_return;

    ShowStatus(fmt::format("Successfully {}. Refreshing user info...", isBan ? "banned" : "unflagged"));
    // SearchUser replaces the status text at once, so without this pause the success message could
    // not be read. The search then shows what the backend now holds.
    co_await WaitSeconds(REFRESH_DELAY);
    co_await SearchUser(id);
}

}  // namespace mv
