// Services that only the operating system offers: dialogs, the share sheet, toasts and facts about the device.
#pragma once

#include <functional>
#include <string>

namespace mv {

class ICommonClient {
public:
    virtual ~ICommonClient() = default;

    virtual void setLogEnable(bool enable) = 0;
    // The callback runs once, when the dialog closes. A second dialog of the same kind replaces a pending callback.
    virtual void callDialogBox(const std::string& title, const std::string& body, const std::string& okStr,
                               std::function<void()> returnCallback, bool cancellable) = 0;
    virtual void callDialogBox(const std::string& title, const std::string& body, const std::string& okStr,
                               const std::string& cancelStr, std::function<void(bool)> returnCallback,
                               bool cancellable) = 0;
    virtual void callShareDialog(const std::string& title, const std::string& body, const std::string& shareStr) = 0;
    virtual void callToast(const std::string& msg) = 0;
    virtual std::string getInstallSource() = 0;
    virtual std::string getCurrentLanguage() = 0;
    virtual void openSetting() = 0;
};

class CommonAgent {
public:
    static constexpr const char* COMMON_PLUGIN = "com.brevolant.common.CommonPlugin";

    // The plugin's client when the plugin is installed, else one that does nothing and never calls back.
    static ICommonClient& Instance();
};

}  // namespace mv
