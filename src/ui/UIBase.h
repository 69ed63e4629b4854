// The base of every screen, popup, row and toolbar: it binds buttons and gives them their sound and feedback.
#pragma once

#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"

namespace mv {

struct ParseResult;

class UIBase : public Node {
public:
    // The world map softens this for the rest of the run.
    static inline float BTN_SCALE_DOWN = 0.8f;
    static constexpr float BTN_SCALE_UP = 1.2f;
    static constexpr float BTN_SCALE_DURATION = 0.2f;

    // A widget reports to its owner through these. The first two come with the tint feedback.
    Event<UIBase&> UIButtonDownCallback;
    Event<UIBase&> UIButtonUpCallback;
    Event<UIBase&> UIButtonClickCallback;
    Event<UIBase&> UIButtonReleaseCallback;

    // A click plays the click sound and runs the handler, unless it comes while the popup around it is closing.
    // The button's layout key "feedback" is "sprite", "shrink", "grow", "tint", "tintAll" or "none"; the default is
    // "sprite" for a picture with a pressed form, else "shrink".
    Button& BindButton(Button& button, std::function<void()> handler);
    Button& BindButton(std::string_view name, std::function<void()> handler);
    template <class Self>
    Button& BindButton(std::string_view name, void (Self::*handler)()) {
        return BindButton(name, [self = static_cast<Self*>(this), handler] { (self->*handler)(); });
    }
    // The feedback alone, for a button with its own sound or events.
    void BindFeedback(Button& button);

    void TriggerButtonCallback() { UIButtonClickCallback.Raise(*this); }
    // The click sound.
    static void ButtonClicked();

    // The steps of the feedback. One colour and one scale are remembered, those of the last press.
    static void ButtonSpriteDown(Button& item);
    static void ButtonSpriteUp(Button& item);
    void ButtonDownScaleDown(Node& item) { ScalePressed(item, BTN_SCALE_DOWN); }
    void ButtonDownScaleUp(Node& item) { ScalePressed(item, BTN_SCALE_UP); }
    void ButtonUpScaleDown(Node& item);
    void ButtonDown(Visual& item);
    void ButtonUp(Visual& item);
    void ButtonDownAll(Node& item);
    void ButtonUpAll(Node& item);
    void ButtonRelease() { UIButtonReleaseCallback.Raise(*this); }

protected:
    // Saves the player's record behind the busy indicator. A failure is the save's own to handle, but for one that it
    // leaves to the caller (see ParseManager::SaveUser), which goes to `onRefused`.
    void SaveThen(std::function<void()> onSaved, std::function<void(const ParseResult&)> onRefused = {});
    // Also decides for the widgets below this one.
    virtual bool AcceptsClicks() const { return true; }

private:
    bool IsClickable() const;
    void ShowFeedback(Button& button, const std::string& kind, bool pressed);
    void ScalePressed(Node& item, float factor);

    Color m_buttonDefaultColor;
    Vec2 m_buttonDefaultScale{1, 1};
    Tween m_scaleTween;
};

}  // namespace mv
