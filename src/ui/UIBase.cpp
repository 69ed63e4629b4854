/*
 * Gives a bound button its feedback on the press, takes it back on the lift or release, and on a
 * click plays the sound and runs the handler. The kind of feedback is settled at the press and
 * kept in a string that the button's handlers share, so that the way back matches the way in. The
 * resting colour and scale are kept once for the whole widget, not for each button.
 */
#include "ui/UIBase.h"

#include "backend/ParseResult.h"
#include "engine/render/Atlas.h"
#include "foundation/AudioManager.h"
#include "ui/Busy.h"

namespace mv {
namespace {

constexpr std::string_view BTN_DOWN_SUFFIX = "_prs";
constexpr Color PRESSED_TINT{0.5f, 0.5f, 0.5f, 1};
// How far the face of a pressed button sinks, and what lies on it with it.
constexpr float PRESSED_DEPTH = 4;

// Looks for the suffixed picture in the atlas: "play" has a pressed form if "play_prs" is found
// there.
bool HasPressedForm(const Button& button) {
    return Atlas::Find(button.SpriteName() + std::string(BTN_DOWN_SUFFIX)) != nullptr;
}

// Moves the children and not the button itself. The shifts add up, so each -4 of a press needs
// exactly one +4 to bring the face back.
void ShiftFace(Button& button, float y) {
    for (int i = 0; i < button.ChildCount(); ++i) button.ChildAt(i).SetY(button.ChildAt(i).Position().y + y);
}

// The sprites that show, or the labels when there are none.
std::vector<Visual*> TintTargets(Node& item) {
    std::vector<Visual*> targets;
    for (Sprite* sprite : item.FindAll<Sprite>()) {
        if (!sprite->SpriteName().empty()) targets.push_back(sprite);
    }
    if (!targets.empty()) return targets;
    const auto labels = item.FindAll<Label>();
    return {labels.begin(), labels.end()};
}

// The result is shared because the save may outlive this routine. A failure that leaves no
// Exception calls neither handler, and either handler may be empty.
Routine SaveAndContinue(std::function<void()> onSaved, std::function<void(const ParseResult&)> onRefused) {
    const auto saved = std::make_shared<ParseResult>();
    co_await SaveBehindBusy(saved);
    if (saved->Success && onSaved) onSaved();
    if (saved->Exception && onRefused) onRefused(*saved);
}

}  // namespace

MV_NODE_TYPE(UIBase);

Button& UIBase::BindButton(std::string_view name, std::function<void()> handler) {
    return BindButton(Child<Button>(name), std::move(handler));
}

Button& UIBase::BindButton(Button& button, std::function<void()> handler) {
    BindFeedback(button);
    button.Clicked.Subscribe(this, [this, handler = std::move(handler)] {
        // Asked at the click and not when binding, as the answer can change while the button
        // lives. A refused click makes no sound either.
        if (!IsClickable()) return;
        ButtonClicked();
        if (handler) handler();
    });
    return button;
}

void UIBase::BindFeedback(Button& button) {
    // The kind of feedback that the press under way was given; empty while the button is up.
    const auto shown = std::make_shared<std::string>();
    const auto lift = [this, &button, shown] {
        // The exchange empties the string, so of Lifted and Released the first to come undoes the
        // feedback and the second finds nothing to do.
        if (!shown->empty()) ShowFeedback(button, std::exchange(*shown, {}), /*pressed=*/false);
    };
    button.Pressed.Subscribe(this, [this, &button, shown, lift] {
        // Undoes a press that never got its lift. Without this the face would sink by 8 and later
        // rise by only 4.
        lift();
        *shown = button.Layout().Text("feedback", HasPressedForm(button) ? "sprite" : "shrink");
        ShowFeedback(button, *shown, /*pressed=*/true);
    });
    button.Lifted.Subscribe(this, lift);
    button.Released.Subscribe(this, lift);
}

// Press and lift must come in pairs of the same kind, since each step undoes just its own
// opposite. An unknown kind is reported against the layout and shows nothing.
void UIBase::ShowFeedback(Button& button, const std::string& kind, bool pressed) {
    if (kind == "sprite") {
        pressed ? ButtonSpriteDown(button) : ButtonSpriteUp(button);
        ShiftFace(button, pressed ? -PRESSED_DEPTH : PRESSED_DEPTH);
    } else if (kind == "shrink" || kind == "grow") {
        pressed ? ScalePressed(button, kind == "grow" ? BTN_SCALE_UP : BTN_SCALE_DOWN) : ButtonUpScaleDown(button);
    } else if (kind == "tint") {
        pressed ? ButtonDown(button) : ButtonUp(button);
    } else if (kind == "tintAll") {
        pressed ? ButtonDownAll(button) : ButtonUpAll(button);
    } else if (kind != "none") {
        button.Layout().Report("unknown feedback " + kind);
    }
}

// Climbs from widget to widget, so a single refusal at any level above blocks the click.
bool UIBase::IsClickable() const {
    const auto* outer = FindAncestor<UIBase>();
    return AcceptsClicks() && (outer == nullptr || outer->IsClickable());
}

void UIBase::ButtonClicked() { PlaySound(Audio::BTN_CLICK); }

void UIBase::ButtonSpriteDown(Button& item) {
    if (HasPressedForm(item)) item.SetSprite(item.SpriteName() + std::string(BTN_DOWN_SUFFIX));
}

// Cuts "play_prs" back to "play". A name without the suffix stays as it is, such as one given to
// the button during the press.
void UIBase::ButtonSpriteUp(Button& item) {
    const std::string name = item.SpriteName();
    if (name.ends_with(BTN_DOWN_SUFFIX)) item.SetSprite(name.substr(0, name.size() - BTN_DOWN_SUFFIX.size()));
}

void UIBase::ScalePressed(Node& item, float factor) {
    // A scale caught on its way back would become the resting one.
    m_scaleTween.Complete();
    // From a resting scale of 1 a "shrink" press aims at 0.8. Were the scale read at 0.9 on the
    // way back, 0.9 would be kept and the next press would aim at 0.72.
    m_buttonDefaultScale = item.Scale();
    m_scaleTween = Tweens::Scale(item, m_buttonDefaultScale * factor, BTN_SCALE_DURATION).SetRealTime();
}

void UIBase::ButtonUpScaleDown(Node& item) {
    // Killed and not completed, so that a quick lift turns back from the scale reached so far
    // instead of jumping to the pressed one first.
    m_scaleTween.Kill();
    m_scaleTween = Tweens::Scale(item, m_buttonDefaultScale, BTN_SCALE_DURATION).SetRealTime();
}

void UIBase::ButtonDown(Visual& item) {
    m_buttonDefaultColor = item.GetColor();
    item.SetColor(PRESSED_TINT);
    UIButtonDownCallback.Raise(*this);
}

void UIBase::ButtonUp(Visual& item) {
    item.SetColor(m_buttonDefaultColor);
    UIButtonUpCallback.Raise(*this);
}

// Only the first target's colour is kept, and ButtonUpAll gives it to every target. With no
// targets the remembered colour stays as it was, but the callback is still raised.
void UIBase::ButtonDownAll(Node& item) {
    const auto targets = TintTargets(item);
    if (!targets.empty()) m_buttonDefaultColor = targets.front()->GetColor();
    for (Visual* target : targets) target->SetColor(PRESSED_TINT);
    UIButtonDownCallback.Raise(*this);
}

void UIBase::ButtonUpAll(Node& item) {
    for (Visual* target : TintTargets(item)) target->SetColor(m_buttonDefaultColor);
    UIButtonUpCallback.Raise(*this);
}

void UIBase::SaveThen(std::function<void()> onSaved, std::function<void(const ParseResult&)> onRefused) {
    Start(SaveAndContinue(std::move(onSaved), std::move(onRefused)));
}

}  // namespace mv
