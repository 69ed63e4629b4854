// The popup stack of one scene. It makes each kind of popup once, and slides popups in and out over dimming blockers.
#pragma once

#include <map>

#include "engine/core/DateTime.h"
#include "foundation/SceneType.h"
#include "ui/popup/PopupUIBase.h"

namespace mv {

class PopupMessageBox;
enum class SHOP_ITEM_TYPE;

class PopupManager : public Node {
public:
    static constexpr float TRANSITION_DURATION = 0.18f;
    // A popup waits this long at most for its pictures before it slides in: it comes rather than hold the player up.
    static constexpr double LONGEST_WAIT_FOR_PICTURES = 1;

    // Raised by `NotifyPopupUIUpdate`.
    Event<PopupUIBase&> PopupUIUpdateCallback;
    Event<PopupUIBase&> PopupUIAboutToEnterCallback;
    Event<PopupUIBase&> PopupUIDidEnterCallback;
    Event<PopupUIBase&> PopupUIAboutToExitCallback;
    Event<PopupUIBase&> PopupUIDidExitCallback;

    // Each kind's layout under "Prefabs/". The application fills it in.
    static std::map<POPUP_TYPE, std::string>& PopupTable();
    // The manager of the node's scene, made on first use: scene layouts need not hold one.
    static PopupManager& Of(const Node& node);
    // That of the frontmost scene.
    static PopupManager& Current();

    // Builds the popups that the scene shows early, so that opening them does not stall.
    void InitPopupManager(SCENE_TYPE scene);

    // The kind's popup, active but not shown: configure it, then show it. A missing one is reported, and a blank takes
    // its place.
    template <class T = PopupUIBase>
    T& GetPopup(POPUP_TYPE type) {
        if (T* popup = dynamic_cast<T*>(Fetch(type))) return *popup;
        ReportMissingPopup(type);
        return Add<T>();
    }

    // Without `targetPosY`, or without the slide, the popup rests at its own height. Error popups lie above everything
    // else in the scene.
    void ShowPopup(PopupUIBase& popup, bool showBlocker = true, bool animated = true,
                   std::optional<float> targetPosY = std::nullopt, bool errorPopup = false);
    // For a popup that needs no configuring.
    void ShowPopup(POPUP_TYPE type) { ShowPopup(GetPopup(type)); }
    // The next touch anywhere closes it.
    void ShowTouchPopup(PopupUIBase& popup, bool showBlocker = true);
    // It closes by itself, as soon as it is on top after that time.
    void ShowAutoPopup(PopupUIBase& popup, float hideAfterSec, bool showBlocker = true);
    // Hides the top popup, and the top blocker whoever it belongs to.
    void HidePopup(bool hideBlocker = true, bool animated = true);
    // Hides that popup and its own blocker, wherever they are in the stack.
    void ClosePopup(PopupUIBase& popup);

    PopupUIBase* GetTopPopup() const { return m_popupStack.empty() ? nullptr : m_popupStack.back().popup; }
    int PopupCount() const { return static_cast<int>(m_popupStack.size()); }
    int BlockerCount() const { return static_cast<int>(m_popupBlockerStack.size()); }
    // False when no popup is open.
    bool HandleAndroidBackButtonClicked();
    // A popup reports that it changed the player's data.
    void NotifyPopupUIUpdate(PopupUIBase& popup) { PopupUIUpdateCallback.Raise(popup); }
    static void ShowProgressUI();
    static void HideProgressUI();

    // An empty title is the default one.
    void ShowBasicMessagePopup(const std::string& desc, const std::string& title = {}, bool showBlocker = true,
                               bool showTimer = false);
    // A basic box with that text of the sheet "Message".
    void ShowMessage(std::string_view key);
    // Runs `onYes` after the box has closed, if `asker` still lives. The box is returned for further settings.
    PopupMessageBox& AskYesNo(const Tracked& asker, const std::string& title, const std::string& question,
                              std::function<void()> onYes, std::function<void()> onNo = {});
    void ShowErrorMessagePopup(const std::string& desc, const std::string& title = {},
                               MESSAGE_BOX_ACTION action = MESSAGE_BOX_ACTION::NONE);
    void ShowMaintenanceNoticePopup(DateTime maintenanceDate, DateTime endDate, std::function<void()> callback);
    // Yes runs `callback`; no runs `onDecline` and restarts the game; the back key runs `onPutAside` and the game goes
    // on, where it is given (else the back key says no).
    void ShowRetryMessagePopup(std::function<void()> callback, std::string_view messageKey = "msg_error_parse_retry",
                               std::function<void()> onDecline = {}, std::function<void()> onPutAside = {});
    void ShowNoVideoAdsMessagePopup() { ShowMessage("msg_ad_not_ready"); }

    // The small shop, preset to what the player lacks of the cost.
    void ShowGoldShop(int cost);
    // Whether the player has that much gold or gems. If not, the small gold shop opens; gems are not for sale,
    // so a message tells of their lack.
    bool CanPayOrOfferShop(SHOP_ITEM_TYPE currency, int cost);
    // The main shop at its gold or gems, or a message while it is still locked.
    void ShowMainShop(SHOP_ITEM_TYPE currency);

protected:
    void OnCreate() override;

private:
    struct Shown {
        PopupUIBase* popup;
        int place;
        int layer;
        bool closesOnTouch = false;
    };
    struct Blocker {
        Button* sprite;
        const PopupUIBase* owner;
    };

    static PopupManager& In(Node& scene);
    PopupUIBase* Fetch(POPUP_TYPE type);
    PopupUIBase* Create(POPUP_TYPE type);
    static void ReportMissingPopup(POPUP_TYPE type);
    Shown* FindShown(const PopupUIBase& popup);
    void Push(PopupUIBase& popup, bool showBlocker, bool errorPopup);
    static float FitBelowTopBar(PopupUIBase& popup, float restY);
    void Remove(PopupUIBase& popup, bool animated);
    void SlideIn(PopupUIBase& popup, float restY);
    Routine SlideInOncePrepared(PopupUIBase* popup, float restY);
    void OnTransitionIn(PopupUIBase& popup);
    void OnTransitionOut(PopupUIBase& popup);
    Routine HideAfter(PopupUIBase* popup, float seconds);
    void ShowBlocker(const PopupUIBase& owner, int layer);
    void HideBlocker(std::vector<Blocker>::iterator blocker);
    void UpdateTouchCatcher();
    void UpdateCoveredFrames();
    PopupMessageBox& MakeBox(MESSAGE_BOX_TYPE type, const std::string& title, const std::string& desc,
                             bool showTimer = false);
    void ShowErrorBox(PopupMessageBox& box, MESSAGE_BOX_ACTION action, std::function<void()> callback);

    std::map<POPUP_TYPE, PopupUIBase*> m_popups;
    std::vector<PopupMessageBox*> m_popupMsgBoxStack;
    std::vector<Shown> m_popupStack;
    std::vector<Blocker> m_popupBlockerStack;
    std::vector<Button*> m_blockerPool;
    Button* m_touchInput = nullptr;
};

}  // namespace mv
