/*
 * Gives the game one interface to system dialogs, the share sheet and toasts, and decides at each
 * request which client serves it. With the plugin present, calls go out over the bridge, and a
 * dialog's answer comes back as a plugin event that runs the callback stored by the request.
 * Without it, a silent client takes the same calls, so callers need no check of their own but must
 * not depend on a dialog's answer.
 */
#include "foundation/native/CommonAgent.h"

#include <spdlog/spdlog.h>

#include <utility>

#include "foundation/native/NativeBridge.h"

namespace mv {
namespace {

// Talks to the common plugin over the bridge.
class CommonAndroid final : public ICommonClient {
public:
    // The listeners hold `this`, so the object has to outlive them. It is made as a static that
    // lasts to the end of the process.
    CommonAndroid() {
        auto& bridge = NativeBridge::Instance();
        bridge.Listen(CommonAgent::COMMON_PLUGIN, "onDialogReturn", [this](const NativeArgs&) {
            // The slot is emptied before the callback runs. The callback can thus open another
            // dialog and store a new callback that is not wiped afterwards, and a repeated event
            // finds nothing to run.
            if (const auto callback = std::exchange(m_diagCallB, {})) callback();
        });
        bridge.Listen(CommonAgent::COMMON_PLUGIN, "onDialogReturnResult", [this](const NativeArgs& args) {
            if (const auto callback = std::exchange(m_optDiagCallB, {})) callback(NativeArg<bool>(args, 0));
        });
    }

    void setLogEnable(bool enable) override {
        // The flag changes after the call, so switching the log on leaves no line for this call,
        // while switching it off still does.
        Call("setLogEnable", "setLog", {enable});
        m_logEnable = enable;
    }

    void callDialogBox(const std::string& title, const std::string& body, const std::string& okStr,
                       std::function<void()> returnCallback, bool cancellable) override {
        // Stored before the call goes out, so that even an immediate answer finds it.
        m_diagCallB = std::move(returnCallback);
        // The empty value holds the place of the cancel text, so both kinds of dialog use one
        // plugin method with five arguments.
        Call("callDialogBox", "callDialog", {title, body, okStr, NativeValue{}, cancellable});
    }

    void callDialogBox(const std::string& title, const std::string& body, const std::string& okStr,
                       const std::string& cancelStr, std::function<void(bool)> returnCallback,
                       bool cancellable) override {
        m_optDiagCallB = std::move(returnCallback);
        Call("callDialogBox", "callDialog", {title, body, okStr, cancelStr, cancellable});
    }

    void callShareDialog(const std::string& title, const std::string& body, const std::string& shareStr) override {
        Call("callShareDialog", "callShareDialog", {title, body, shareStr});
    }

    void callToast(const std::string& msg) override { Call("callToast", "callToast", {msg}); }
    std::string getInstallSource() override { return Ask("getInstallSource"); }
    std::string getCurrentLanguage() override { return Ask("getCurrentLanguage"); }

    void openSetting() override {
        spdlog::warn("Such Functions doesn't exists on Android");
        Call("openSetting", "callDialog",
             {"Error", "Open Settings is not exists on Android!", "OK", NativeValue{}, true});
    }

private:
    // `operation` is for the log alone; `method` is the name the plugin receives, and the two can
    // differ.
    NativeValue Call(const char* operation, const char* method, const NativeArgs& args) const {
        if (m_logEnable) spdlog::info("[Android] {}", operation);
        return NativeBridge::Instance().Call(CommonAgent::COMMON_PLUGIN, method, args);
    }

    std::string Ask(const char* method) const { return NativeAs<std::string>(Call(method, method, {})); }

    bool m_logEnable = false;
    // Separate slots keep a dialog with one button and a dialog with two from replacing each
    // other's callback.
    std::function<void()> m_diagCallB;
    std::function<void(bool)> m_optDiagCallB;
};

// Stands in where there is no plugin.
class CommonBase final : public ICommonClient {
public:
    void setLogEnable(bool enable) override {
        Skip("setLogEnable");
        m_logEnable = enable;
    }

    void callDialogBox(const std::string&, const std::string&, const std::string&, std::function<void()>,
                       bool) override {
        // The callback is dropped here, neither stored nor run.
        Skip("callDialogBox");
    }

    void callDialogBox(const std::string&, const std::string&, const std::string&, const std::string&,
                       std::function<void(bool)>, bool) override {
        Skip("callDialogBox");
    }

    void callShareDialog(const std::string&, const std::string&, const std::string&) override {
        Skip("callShareDialog");
    }

    void callToast(const std::string&) override { Skip("callToast"); }
    std::string getInstallSource() override { return NoAnswer("getInstallSource"); }
    std::string getCurrentLanguage() override { return NoAnswer("getCurrentLanguage"); }
    void openSetting() override { Skip("openSetting"); }

private:
    void Skip(const char* operation) const {
        if (m_logEnable) spdlog::info("Dummy {}", operation);
    }

    std::string NoAnswer(const char* operation) const {
        Skip(operation);
        // Callers have to take an empty string as "not known".
        return {};
    }

    bool m_logEnable = false;
};

}  // namespace

ICommonClient& CommonAgent::Instance() {
    // Both clients are made on the first request, so the listeners are registered even when the
    // plugin is absent.
    static CommonAndroid bridged;
    static CommonBase silent;
    // Asked anew each time, so the answer can change between requests. Each client keeps its own
    // log flag, which does not carry over.
    if (NativeBridge::Instance().HasPlugin(COMMON_PLUGIN)) return bridged;
    return silent;
}

}  // namespace mv
