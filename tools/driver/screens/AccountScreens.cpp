/*
 * Brings a device to the screens of login, naming, loading and the support tool, and leaves it
 * there. The screens that start from NewDevice launch the game themselves or through a helper,
 * while the plain ones work at once with a game that is already running. Many are chained:
 * Open_account_naming runs the guest warning, which runs the options, so a changed step early in
 * the chain moves each later screen as well.
 */
#include "Screen.h"
#include "backend/ParseManager.h"
#include "driver/Players.h"
#include "engine/platform/Files.h"
#include "foundation/LoadingManager.h"
#include "parse/Client.h"
#include "parse/Http.h"
#include "support-tool/SupportEditorScript.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {

void OpenEmailLogin(Device& device) {
    device.Launch();
    OpenLoginOptions(device);
    device.Tap("EmailLogin");
}

}  // namespace

DRIVER_SCREEN_FROM(account_consent, NewDevice) {
    device.Launch();
    device.WaitFor("SystemDialog");
}

// No program opens the policy without a window, so the dialog comes back with its address.
DRIVER_SCREEN_FROM(account_consent_address, NewDevice) {
    Open_account_consent(device);
    device.Tap("SystemDialog/Cancel");
    device.WaitFor("SystemDialog");
}

DRIVER_SCREEN_FROM(account_title, NewDevice) {
    device.Launch();
    device.Tap("SystemDialog/Confirm");
    device.WaitFor("TouchToStart");
}

DRIVER_SCREEN_FROM(account_options, NewDevice) {
    device.Launch();
    OpenLoginOptions(device);
}

DRIVER_SCREEN_FROM(account_guest_warning, NewDevice) {
    Open_account_options(device);
    device.Tap("GuestLogin");
}

DRIVER_SCREEN_FROM(account_naming, NewDevice) {
    Open_account_guest_warning(device);
    device.Tap("MESSAGE_BOX/Confirm");
    device.WaitFor("Naming");
}

// Confirms with only the address filled in; no step here enters a password.
DRIVER_SCREEN_FROM(account_login, NewDevice) {
    OpenEmailLogin(device);
    device.Fill("LOGIN/Email", "nova@example.org");
    device.Tap("LOGIN/Confirm");
}

DRIVER_SCREEN_FROM(account_register, NewDevice) {
    OpenEmailLogin(device);
    device.Tap("LOGIN/Register");
}

DRIVER_SCREEN_FROM(account_reset_password, NewDevice) {
    OpenEmailLogin(device);
    device.Tap("ForgotPassword");
}

DRIVER_SCREEN(account_change_name) {
    PopupManager::Current().ShowPopup(POPUP_TYPE::CHANGE_NAME);
    device.Fill("CHANGE_NAME/NameInput", "N!");
    device.Tap("CHANGE_NAME/Confirm");
}

DRIVER_SCREEN(account_loading) { Scenes::Load(LoadingManager::SceneName(SCENE_TYPE::LOADING_SCENE)); }

// The expected message stands here literally, so a change to the tool's wording has to be made
// here too.
DRIVER_SCREEN(account_support_login) {
    SupportEditorScript::Open(device.GetBackend().SettingsFile());
    device.Fill("StaffName", "nobody@example.org");
    device.Tap("LogIn");
    device.ExpectText("LoginStatus", "Failed to logged in!");
}

DRIVER_SCREEN(account_support_record) {
    // Taken from the running game before the tool opens, so the search is for the very player of
    // this device.
    const std::string playerId = ParseManager::Instance().GetUserId();
    OpenSupportTool(device);
    device.Fill("PlayerId", playerId);
    device.Tap("Search");
    device.WaitFor("UserPanel");
}

// ShowGift is tapped with a record on show, so the search has to come first.
DRIVER_SCREEN(account_support_gift) {
    Open_account_support_record(device);
    device.Tap("ShowGift");
    device.Tap("GiftType");
}

namespace {

// A new device's saved login, spoiled by `spoil` before the next start.
void SpoilSavedLogin(Device& device, const std::function<void(const std::filesystem::path&)>& spoil) {
    // The first start has to get as far as the title before the state files are spoiled, and the
    // relaunch then makes the game read them afresh.
    Open_account_title(device);
    for (const std::filesystem::path& file : parse::Client::Instance().StateFiles()) {
        // Other state files stay as they were. If no name matches, nothing is spoiled, and it is
        // the callers' wait for MESSAGE_BOX that would show it.
        if (file.filename().string().starts_with("user-")) spoil(file);
    }
    device.Relaunch();
}

}  // namespace

DRIVER_SCREEN_FROM(account_guest_lost, NewDevice) {
    // An object that opens and never closes, so the file can be read but not parsed as JSON.
    SpoilSavedLogin(device, [](const std::filesystem::path& file) { Files::WriteAtomically(file, "{"); });
    device.WaitFor("MESSAGE_BOX");
}

DRIVER_SCREEN_FROM(account_unusable_file, NewDevice) {
    // A directory at the file's path, unlike broken content, keeps it from being opened for
    // writing as a file.
    SpoilSavedLogin(device, [](const std::filesystem::path& file) { std::filesystem::create_directory(file); });
    device.WaitFor("MESSAGE_BOX");
}

DRIVER_SCREEN_FROM(account_keys_refused, NewDevice) {
    // Set before the launch, so that the first request for the configuration already meets it.
    // Only addresses with "/config" get the 403; the rest get a default HttpFault.
    parse::Http::Instance().SetInterceptor([](const parse::HttpRequest& request) {
        const bool isConfig = request.url.find("/config") != std::string::npos;
        return isConfig ? parse::HttpFault{.answer = parse::HttpResponse{403, R"({"error":"unauthorized"})"}}
                        : parse::HttpFault();
    });
    device.Launch();
    device.Tap("SystemDialog/Confirm");
    device.WaitFor("MESSAGE_BOX");
}

}  // namespace mv
