// The base of every popup: two standard buttons, one answer, and the hooks around each show and hide.
#pragma once

#include <array>

#include "ui/UIBase.h"
#include "ui/popup/PopupType.h"

namespace mv {

class PopupManager;

// The descendants "Confirm", "Cancel" and "Close" are bound by themselves; the last two both cancel. The layout key
// "m_defaultPos" is where the popup rests. Popups are reused, so a handler left subscribed also hears later uses.
class PopupUIBase : public UIBase {
public:
    // Yes from confirm; no from cancel and the back key.
    Event<PopupUIBase&, bool> PopupUIButtonCallback;
    Event<PopupUIBase&> PopupUIAboutToShowCallback;
    Event<PopupUIBase&> PopupUIAboutToHideCallback;

    POPUP_TYPE PopupUIType() const { return m_type; }
    PopupManager& Manager() const { return *m_manager; }
    // From about-to-show until about-to-hide.
    bool IsOpen() const { return m_isActive; }
    // From the end of the slide-in until the end of the slide-out.
    bool IsAppeared() const { return m_isAppeared; }
    // A popup in the theme's frame has the frame's size; none without one.
    bool IsFramed() const { return Size().y > 0; }
    // The parts of the frame that stand out above and beside it: a framed popup under another hides them.
    static constexpr std::array<const char*, 3> FRAME_HEAD{"TitlePlate", "Title", "Close"};
    // The frame and what stands out of it, its title plate and close button, in world space.
    Rect FrameBounds() const;

    // Answers yes and stays open.
    virtual void ConfirmButtonClicked();
    // Answers no and closes.
    virtual void CancelButtonClicked();
    virtual void HandleAndroidBackButton() { CancelButtonClicked(); }
    void TriggerCallback(bool yes) { PopupUIButtonCallback.Raise(*this, yes); }
    // Hides this popup and its blocker without an answer, also from under another popup.
    void Close();

    static void ShowProgressUI();
    static void HideProgressUI();

protected:
    // Overrides of these call the base first. `m_manager` is already set in `OnCreate`.
    void OnCreate() override;
    virtual void OnPopupManagerAssigned() {}
    virtual void PopupAboutToShow();
    virtual void PopupDidShown() {}
    virtual void PopupAboutToHide();
    virtual void PopupDidHidden() {}
    // The player bought gold or gems in a small shop over this popup.
    virtual void UpdateUILabelsCallback() {}

    bool AcceptsClicks() const override;
    void SetTitle(std::string_view title) { Child<Label>("Title").SetText(title); }

    PopupManager* m_manager = nullptr;
    // Null when the layout has none. The cancel button is "Cancel", or else "Close".
    Button* m_confirmBtn = nullptr;
    Button* m_cancelBtn = nullptr;
    Vec2 m_defaultPos{0, 0};
    POPUP_TYPE m_type = POPUP_TYPE::TOTAL;
    bool m_isActive = false;

private:
    friend class PopupManager;
    void OnPopupReported(PopupUIBase& reporter);

    Tween m_slideIn;
    Tween m_slideOut;
    RoutineHandle m_autoHide;
    // The wait for its pictures before it slides in.
    RoutineHandle m_awaitPictures;
    bool m_isAppeared = false;
};

}  // namespace mv
