/*
 * Answers the game's common native calls on the desktop. The constructor registers a handler per
 * method name; the dialog's handler sends the player's choice back later through Answer, while
 * queries return their value directly.
 */
#include "desktop/CommonPlugin.h"

#include "desktop/SystemDialog.h"
#include "engine/platform/Application.h"
#include "foundation/Language.h"
#include "foundation/native/CommonAgent.h"

namespace mv {

CommonPlugin::CommonPlugin() : NativePlugin(CommonAgent::COMMON_PLUGIN) {
    Offer("setLog", [](const NativeArgs&) {});
    Offer("callDialog", [this](const NativeArgs& args) { ShowDialog(args); });
    Offer("callToast", [](const NativeArgs& args) { SystemDialog::ShowToast(NativeArg<std::string>(args, 0)); });
    Offer("callShareDialog", [](const NativeArgs& args) {
        // Argument 2 is preferred, and argument 1 is copied when it is empty.
        const auto shared = NativeArg<std::string>(args, 2);
        Application::SetClipboard(shared.empty() ? NativeArg<std::string>(args, 1) : shared);
        SystemDialog::ShowToast(Language::Get("ui_share_copied"));
    });
    OfferQuery("getInstallSource", [](const NativeArgs&) { return std::string("desktop"); });
    OfferQuery("getCurrentLanguage", [](const NativeArgs&) { return Application::SystemLocale(); });
}

void CommonPlugin::ShowDialog(const NativeArgs& args) const {
    std::vector captions{NativeArg<std::string>(args, 2)};
    const auto cancel = NativeArg<std::string>(args, 3);
    if (!cancel.empty()) captions.push_back(cancel);
    const bool isQuestion = !cancel.empty();
    // The back answer is the last caption's index: 1 for a question, 0 for a lone button, and none
    // if argument 4 is false.
    const auto backAnswer = NativeArg<bool>(args, 4) ? std::optional(isQuestion ? 1 : 0) : std::nullopt;

    // A question answers with a bool, true for the first button; a lone button's answer carries no
    // value.
    const auto answer = [this, isQuestion](int index) {
        isQuestion ? Answer("onDialogReturnResult", {index == 0}) : Answer("onDialogReturn");
    };
    SystemDialog::Show(NativeArg<std::string>(args, 0), NativeArg<std::string>(args, 1), captions, answer, backAnswer);
}

}  // namespace mv
