/*
 * Builds message boxes and toasts as nodes of the persistent scene. A box starts at opacity 0 and
 * turns visible and touchable once its pictures are ready. A button or the back key then goes
 * through `Answer`, which closes the box and hands the index to the caller. A toast takes no
 * answer and removes itself.
 */
#include "desktop/SystemDialog.h"

#include "engine/render/Pictures.h"
#include "foundation/AndroidInputHandler.h"
#include "foundation/UIUtils.h"

namespace mv {
namespace {

constexpr std::array BUTTON_NAMES{"Confirm", "Cancel", "Other"};
constexpr float BUTTON_ROW_WIDTH = 480;
constexpr float BUTTON_GAP = 12;
constexpr float MAX_BUTTON_WIDTH = 230;
constexpr float TOAST_SECONDS = 2;
constexpr float TOAST_FADE = 0.25f;

// The toast stands for 1.75 s and fades for 0.25 s, 2 s in all. Both waits count real seconds, so
// it also goes away while the time scale is 0.
Routine FadeToast(Node* toast) {
    co_await WaitRealSeconds(TOAST_SECONDS - TOAST_FADE);
    Tweens::FadeTree(*toast, 0, TOAST_FADE).SetRealTime();
    co_await WaitRealSeconds(TOAST_FADE);
    toast->Destroy();
}

}  // namespace

MV_NODE_TYPE(SystemDialog);

SystemDialog& SystemDialog::Show(const std::string& title, const std::string& body,
                                 const std::vector<std::string>& buttons, std::function<void(int)> onAnswer,
                                 std::optional<int> backAnswer) {
    auto& dialog = Scenes::Persistent().Instantiate<SystemDialog>("desktop/System#Dialog");
    dialog.m_onAnswer = std::move(onAnswer);
    dialog.Child<Label>("DialogTitle").SetText(title);
    auto& text = dialog.Child<Label>("DialogBody");
    text.SetText(body);
    if (title.empty()) text.SetY(text.Layout().Float("untitledY"));
    dialog.AddButtons(buttons);
    // The back key bypasses the buttons, whose touch is off until the box shows, so it needs its
    // own check of `IsShown`.
    AndroidInputHandler::Instance().SystemBackButtonClicked.Subscribe(&dialog, [&dialog, backAnswer] {
        if (backAnswer && dialog.IsShown()) dialog.Answer(*backAnswer);
    });
    dialog.SetOpacity(0);
    dialog.Start(dialog.AppearWhole());
    return dialog;
}

Routine SystemDialog::AppearWhole() {
    const std::vector<Button*> buttons = Child("DialogButtons").FindAll<Button>();
    for (Button* button : buttons) button->SetTouchable(false);
    while (!Pictures::PrepareBelow(*this)) co_await NextFrame();
    for (Button* button : buttons) button->SetTouchable(true);
    SetOpacity(1);
}

void SystemDialog::AddButtons(const std::vector<std::string>& captions) {
    const int count = static_cast<int>(captions.size());
    for (int i = 0; i < count; ++i) {
        // Two buttons get 480 / 2 - 12 = 228 each, three get 148, and a single one is held at 230.
        const float width = std::min(MAX_BUTTON_WIDTH, BUTTON_ROW_WIDTH / static_cast<float>(count) - BUTTON_GAP);
        auto& button = Child("DialogButtons").Instantiate<Button>("desktop/System#Button");
        button.SetName(BUTTON_NAMES.at(i));
        button.SetWidth(width);
        // The first, the confirming one, stands on the right as in the game's own boxes.
        button.SetX(-UIUtils::CentredOffset(i, count, width + BUTTON_GAP));
        if (i > 0) button.SetColor(button.Layout().Tint("secondaryColor"));
        auto& label = button.Child<Label>("Label");
        label.SetWidth(width - 2 * BUTTON_GAP);
        label.SetText(captions[i]);
        BindButton(button, [this, i] { Answer(i); });
    }
}

void SystemDialog::Answer(int index) {
    AndroidInputHandler::Instance().SystemBackButtonClicked.Unsubscribe(this);
    Destroy();
    // Emptying `m_onAnswer` before the call keeps a second answer from reaching the caller. The
    // member is read after `Destroy`, so this relies on the node outliving that call.
    if (const auto onAnswer = std::exchange(m_onAnswer, {})) onAnswer(index);
}

void SystemDialog::ShowToast(const std::string& message) {
    if (Node* earlier = Scenes::Persistent().FindChild("Toast")) earlier->Destroy();
    auto& toast = Scenes::Persistent().Instantiate("desktop/System#Toast");
    toast.Child<Label>("ToastText").SetText(message);
    toast.Start(FadeToast(&toast));
}

}  // namespace mv
