/*
 * Keeps the open popups of a scene in a stack and takes each one through showing, resting and
 * hiding. Fetch supplies the popup, ShowPopup puts it on the stack before it slides in, and Remove
 * takes it off before it slides out: the stack tells which popups are open, not which are still
 * moving. Hooks and events of the popups run in the middle of these steps and may show or close
 * popups themselves, so the stack is looked at again after them.
 */
#include "ui/popup/PopupManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <ranges>

#include "engine/core/Time.h"
#include "engine/layout/Theme.h"
#include "engine/platform/Resources.h"
#include "engine/render/Pictures.h"
#include "foundation/AudioManager.h"
#include "foundation/Enum.h"
#include "foundation/LoadingManager.h"
#include "ui/popup/PopupMessageBox.h"
#include "ui/toolbars/PlayerToolbar.h"

namespace mv {
namespace {

constexpr float DEFAULT_BLOCKER_OPACITY = 0.58f;
constexpr float POPUP_OFFSET_Y = 100;
// Between a framed popup and the top bar above it, or the screen's bottom edge below it.
constexpr float POPUP_CLEARANCE = 8;
constexpr float POPUP_OFFSCREEN_Y = 2000;
// Each place of the stack takes three layers: the blocker, the popup and the touch catcher.
constexpr int LAYERS_PER_PLACE = 3;

std::vector<POPUP_TYPE> EarlyPopups(SCENE_TYPE scene) {
    using enum POPUP_TYPE;
    switch (scene) {
        case SCENE_TYPE::MAIN_MENU_SCENE:
            return {SPARK_MENU,  SPARK_CONVERT, LEVEL_INFO, SETTINGS, SHOP_ALL, SHOP_NOTICE,
                    ACHIEVEMENT, FRIEND,        MAILBOX,    REWARD,   ADS,      GUILD};
        case SCENE_TYPE::HIVE_MENU_SCENE: return {CARD_UPGRADE, CARD_ENCHANT, CARD_DISENCHANT};
        case SCENE_TYPE::GAME_SCENE:
            return {END_GAME, PAUSE_GAME, REVIVE_PLAYER, MONSTER_INFO, ALIEN_INFO, LEVEL_UP, POWER_CARD_PREVIEW};
        case SCENE_TYPE::EVOLVE_MENU_SCENE: return {SHOP_ALL, SHOP_NOTICE, ALIEN_INFO};
        case SCENE_TYPE::CARD_MENU_SCENE: return {SHOP_ALL, SHOP_NOTICE};
        // Popups of other scenes are built when they are first fetched.
        default: return {};
    }
}

bool HasLayoutFile(const std::string& prefab) {
    // The part after '#' names no file: "theme/Widgets#Blocker" is looked up as
    // "Prefabs/theme/Widgets.json".
    return Resources::Find("Prefabs/" + prefab.substr(0, prefab.find('#')) + ".json").has_value();
}

}  // namespace

MV_NODE_TYPE(PopupManager);

std::map<POPUP_TYPE, std::string>& PopupManager::PopupTable() {
    // Made at the first call, so it can be filled however early that happens.
    static std::map<POPUP_TYPE, std::string> table;
    return table;
}

PopupManager& PopupManager::Of(const Node& node) {
    // The nearest manager above the node wins, then that of its scene. A node outside any scene
    // gets the active scene's.
    if (auto* above = node.FindAncestor<PopupManager>()) return *above;
    auto* scene = node.FindAncestor<Scene>();
    return In(scene != nullptr ? *scene : Scenes::Active());
}

PopupManager& PopupManager::Current() { return In(Scenes::Top()); }

PopupManager& PopupManager::In(Node& scene) {
    // Inactive managers count too, or a hidden one would get a second beside it.
    const auto found = scene.FindAll<PopupManager>(/*includeInactive=*/true);
    return found.empty() ? scene.Add<PopupManager>() : *found.front();
}

void PopupManager::OnCreate() {
    SetName("Popups");
    m_touchInput = &Instantiate<Button>("theme/Widgets#Blocker");
    m_touchInput->SetName("TouchCatcher");
    m_touchInput->SetAlpha(0);
    m_touchInput->Pressed.Subscribe(this, [this] { ClosePopup(*GetTopPopup()); });
}

void PopupManager::InitPopupManager(SCENE_TYPE scene) {
    for (const POPUP_TYPE type : EarlyPopups(scene)) {
        // Creating a kind again would replace its entry and leave the first popup without one.
        // Kinds without a layout are passed over.
        if (!m_popups.contains(type)) Create(type);
    }
}

// Gives null when the kind has no row in the table or its layout file is missing; GetPopup then
// reports it.
PopupUIBase* PopupManager::Create(POPUP_TYPE type) {
    const auto row = PopupTable().find(type);
    if (row == PopupTable().end() || !HasLayoutFile(row->second)) return nullptr;
    auto& popup = Instantiate<PopupUIBase>(row->second);
    popup.SetName(EnumName(type));
    popup.m_type = type;
    popup.SetActive(false);
    // Message boxes stay out of the map, since several may be open at once. They are kept for
    // reuse in m_popupMsgBoxStack after they have closed.
    if (type != POPUP_TYPE::MESSAGE_BOX) m_popups[type] = &popup;
    popup.OnPopupManagerAssigned();
    return &popup;
}

// A message box is one that has closed, wiped of its last use, or else a new one. Any other kind
// has a single instance, which is handed out even while it is open.
PopupUIBase* PopupManager::Fetch(POPUP_TYPE type) {
    PopupUIBase* popup = nullptr;
    if (type == POPUP_TYPE::MESSAGE_BOX && !m_popupMsgBoxStack.empty()) {
        m_popupMsgBoxStack.back()->ForgetLastUse();
        popup = m_popupMsgBoxStack.back();
        m_popupMsgBoxStack.pop_back();
    } else {
        popup = m_popups.contains(type) ? m_popups[type] : Create(type);
    }
    if (popup != nullptr) popup->SetActive(true);
    return popup;
}

void PopupManager::ReportMissingPopup(POPUP_TYPE type) { spdlog::error("Popup: {} not found!", EnumName(type)); }

// The pointer leads into the stack's vector, so it holds only until the next push or removal.
PopupManager::Shown* PopupManager::FindShown(const PopupUIBase& popup) {
    const auto found = std::ranges::find(m_popupStack, &popup, &Shown::popup);
    return found != m_popupStack.end() ? &*found : nullptr;
}

void PopupManager::ShowPopup(PopupUIBase& popup, bool showBlocker, bool animated, std::optional<float> targetPosY,
                             bool errorPopup) {
    // The popup may still be sliding, waiting for pictures or counting down from an earlier
    // showing. Whatever is left of that must not move or close it now.
    popup.m_slideIn.Kill();
    popup.m_slideOut.Kill();
    popup.m_autoHide.Stop();
    popup.m_awaitPictures.Stop();
    popup.SetActive(true);
    // The hook and the event run before the push, so for a popup not yet open GetTopPopup still
    // gives the one beneath.
    popup.PopupAboutToShow();
    PopupUIAboutToEnterCallback.Raise(popup);
    Push(popup, showBlocker, errorPopup);

    // A popup shown at once rests at its own height: only a slide takes a height of its caller's.
    const float restY =
        FitBelowTopBar(popup, animated ? targetPosY.value_or(popup.m_defaultPos.y) : popup.m_defaultPos.y);
    if (!animated) {
        popup.SetY(restY);
        return;
    }
    popup.SetY(-POPUP_OFFSET_Y);
    // A picture still decoding would pop in as the popup slides or after it has come to rest: it waits for its
    // pictures below the screen.
    if (Pictures::PrepareBelow(popup)) {
        SlideIn(popup, restY);
    } else {
        // Kept in the popup, so that closing it or showing it again stops the wait and no slide
        // starts afterwards.
        popup.m_awaitPictures = Start(SlideInOncePrepared(&popup, restY));
    }
}

void PopupManager::SlideIn(PopupUIBase& popup, float restY) {
    popup.m_slideIn = Tweens::MoveY(popup, restY, TRANSITION_DURATION).SetRealTime().OnComplete([this, &popup] {
        OnTransitionIn(popup);
    });
    PlaySound(Audio::POPUP_SLIDE_IN);
}

Routine PopupManager::SlideInOncePrepared(PopupUIBase* popup, float restY) {
    const double until = Time::RealElapsed() + LONGEST_WAIT_FOR_PICTURES;
    co_await WaitUntil([popup, until] { return Pictures::PrepareBelow(*popup) || Time::RealElapsed() >= until; });
    SlideIn(*popup, restY);
}

// A framed popup keeps the player's top bar in sight: on a short screen it is shrunk to the room between the bar and
// the bottom edge, and lowered into it. Gives where it rests.
float PopupManager::FitBelowTopBar(PopupUIBase& popup, float restY) {
    // The frame is measured at full size; a scale left from the last showing would make it look
    // smaller than it is.
    popup.SetScale(1);
    if (!popup.IsFramed()) return restY;
    const Rect screen = Rect::Around(Scenes::Camera().Position(), Screen::Bounds().Size());
    const PlayerToolbar* bar = Scenes::Find<PlayerToolbar>();
    const float top = (bar && bar->IsActiveInHierarchy() ? bar->DrawnBounds().min.y : screen.max.y) - POPUP_CLEARANCE;
    const float bottom = screen.min.y + POPUP_CLEARANCE;
    const Rect frame = popup.FrameBounds();
    // The popup's origin need not be the middle of its frame, so the distances to the upper and
    // lower edge are kept apart.
    const float above = frame.max.y - popup.WorldPosition().y;
    const float below = popup.WorldPosition().y - frame.min.y;
    // With top 392, bottom -392, above 500 and below 480, the room is 784 for a frame of 980,
    // which gives a scale of 0.8. A frame that fits is not enlarged.
    const float scale = std::min(1.f, (top - bottom) / (above + below));
    popup.SetScale(scale);
    // The limits are found in world units, but the resting height is relative to the parent, so
    // the parent's height is taken off.
    const float parentY = popup.WorldPosition().y - popup.Position().y;
    const float highest = top - parentY - above * scale;
    const float lowest = bottom - parentY + below * scale;
    // At scale 1 with top 500, above 300 and the parent at 0, a wish for 250 is lowered to 200. A
    // frame that just fills the room has both limits equal, and rounding could put the highest
    // under the lowest, which std::clamp does not allow; hence the max.
    return std::clamp(restY, lowest, std::max(lowest, highest));
}

void PopupManager::Push(PopupUIBase& popup, bool showBlocker, bool errorPopup) {
    // A popup that is already open keeps its place and layer and gets no second blocker. ShowPopup
    // still slides it in again.
    if (FindShown(popup) != nullptr) {
        spdlog::info("Duplicated Popup: {}", EnumName(popup.m_type));
        return;
    }
    // Counts on from the top place, not from the size: when places 0, 1 and 2 lose the 0, the size
    // is 2, a place still taken, while this gives 3.
    const int place = m_popupStack.empty() ? 0 : m_popupStack.back().place + 1;
    // Place 2 puts the blocker at 6 above the base layer, the popup at 7 and the touch catcher at
    // 8.
    const int layer = Theme::GetLayer(errorPopup ? "PopupError" : "Popup") + place * LAYERS_PER_PLACE + 1;
    popup.SetLayer(layer);
    m_popupStack.push_back({.popup = &popup, .place = place, .layer = layer});
    if (showBlocker) ShowBlocker(popup, layer - 1);
    UpdateTouchCatcher();
    UpdateCoveredFrames();
}

// A framed popup under another would show its title and its close beside those of the one above, as if they were one
// popup's: it hides them until nothing framed lies above it.
void PopupManager::UpdateCoveredFrames() {
    bool isCovered = false;
    for (const Shown& shown : std::views::reverse(m_popupStack)) {
        // Popups without a frame neither hide the heads beneath them nor lose their own.
        if (!shown.popup->IsFramed()) continue;
        for (const char* part : PopupUIBase::FRAME_HEAD) {
            if (Node* head = shown.popup->FindChild(part)) head->SetOpacity(isCovered ? 0 : 1);
        }
        isCovered = true;
    }
}

void PopupManager::OnTransitionIn(PopupUIBase& popup) {
    popup.m_isAppeared = true;
    popup.PopupDidShown();
    PopupUIDidEnterCallback.Raise(popup);
    // The catcher can be armed from here on: until m_isAppeared is set, a touch during the slide
    // does not close the popup.
    UpdateTouchCatcher();
}

void PopupManager::ShowTouchPopup(PopupUIBase& popup, bool showBlocker) {
    ShowPopup(popup, showBlocker);
    // The entry exists only after the push, so the flag is set last. There is none if a hook has
    // closed the popup meanwhile.
    if (Shown* shown = FindShown(popup)) shown->closesOnTouch = true;
}

void PopupManager::UpdateTouchCatcher() {
    const bool isArmed = !m_popupStack.empty() && m_popupStack.back().closesOnTouch && GetTopPopup()->m_isAppeared;
    m_touchInput->SetActive(isArmed);
    // One layer above the popup, so that a touch on the popup itself closes it too.
    if (isArmed) m_touchInput->SetLayer(m_popupStack.back().layer + 1);
}

void PopupManager::ShowAutoPopup(PopupUIBase& popup, float hideAfterSec, bool showBlocker) {
    ShowPopup(popup, showBlocker);
    // Started after ShowPopup, which stops any earlier countdown.
    popup.m_autoHide = Start(HideAfter(&popup, hideAfterSec));
}

Routine PopupManager::HideAfter(PopupUIBase* popup, float seconds) {
    if (seconds > 0) co_await WaitSeconds(seconds);
    // When the time is up under another popup, it waits there until that one has gone. A time of 0
    // or less goes straight to this wait.
    co_await WaitUntil([this, popup] { return GetTopPopup() == popup; });
    ClosePopup(*popup);
}

void PopupManager::HidePopup(bool hideBlocker, bool animated) {
    if (m_popupStack.empty()) {
        spdlog::warn("PopupStack is empty!");
        return;
    }
    // The blocker goes first: the popup's hooks may show the next popup, with a blocker of its own.
    if (hideBlocker && m_popupBlockerStack.empty()) {
        // The popup is still hidden when there is no blocker to take away.
        spdlog::warn("Trying to Hide NULL PopupBlocker");
    } else if (hideBlocker) {
        HideBlocker(m_popupBlockerStack.end() - 1);
    }
    Remove(*GetTopPopup(), animated);
}

void PopupManager::ClosePopup(PopupUIBase& popup) {
    // A popup that is sliding out has left the stack already, so closing it again does nothing.
    if (FindShown(popup) == nullptr) return;
    const auto blocker = std::ranges::find(m_popupBlockerStack, &popup, &Blocker::owner);
    // Done before Remove, whose hooks may show popups and add blockers, which could invalidate the
    // iterator.
    if (blocker != m_popupBlockerStack.end()) HideBlocker(blocker);
    Remove(popup, /*animated=*/true);
}

void PopupManager::Remove(PopupUIBase& popup, bool animated) {
    // Off the stack first, so that the hooks below find the next popup on top and can tell whether
    // this one was shown again.
    std::erase_if(m_popupStack, [&](const Shown& shown) { return shown.popup == &popup; });
    popup.m_autoHide.Stop();
    popup.m_awaitPictures.Stop();
    UpdateTouchCatcher();
    UpdateCoveredFrames();
    popup.PopupAboutToHide();
    PopupUIAboutToExitCallback.Raise(popup);
    // That showing has already set the popup's place and slide; hiding it now would undo them.
    if (FindShown(popup) != nullptr) return;  // a handler showed it again

    if (!animated) {
        popup.m_slideIn.Complete();
        OnTransitionOut(popup);
        return;
    }
    popup.m_slideOut = Tweens::MoveY(popup, -POPUP_OFFSCREEN_Y, TRANSITION_DURATION)
                           .SetEase(Ease::InQuad)
                           .SetRealTime()
                           .OnComplete([this, &popup] { OnTransitionOut(popup); });
}

void PopupManager::OnTransitionOut(PopupUIBase& popup) {
    popup.m_isAppeared = false;
    popup.PopupDidHidden();
    PopupUIDidExitCallback.Raise(popup);
    // The closing hooks may have shown it again too, and then it must stay active.
    if (FindShown(popup) != nullptr) return;
    popup.SetActive(false);
    popup.SetY(0);
    // A box becomes free for reuse only here, after its slide, so one still in sight is not handed
    // out. Boxes of other kinds stay in m_popups.
    if (auto* box = dynamic_cast<PopupMessageBox*>(&popup); box != nullptr && popup.m_type == POPUP_TYPE::MESSAGE_BOX) {
        m_popupMsgBoxStack.push_back(box);
    }
}

void PopupManager::ShowBlocker(const PopupUIBase& owner, int layer) {
    // The pool grows only when all blockers are in use or still fading out.
    if (m_blockerPool.empty()) m_blockerPool.push_back(&Instantiate<Button>("theme/Widgets#Blocker"));
    Button& blocker = *m_blockerPool.back();
    m_blockerPool.pop_back();
    m_popupBlockerStack.push_back({.sprite = &blocker, .owner = &owner});
    blocker.SetLayer(layer);
    blocker.SetActive(true);
    blocker.SetAlpha(0);
    // A layout may dim more, as the rewards do over everything beneath them.
    const float opacity = owner.Layout().Float("blockerOpacity", DEFAULT_BLOCKER_OPACITY);
    Tweens::Fade(blocker, opacity, TRANSITION_DURATION).SetRealTime();
}

void PopupManager::HideBlocker(std::vector<Blocker>::iterator blocker) {
    // Taken before the erase, which makes the iterator invalid.
    Button& sprite = *blocker->sprite;
    m_popupBlockerStack.erase(blocker);
    // A fade-in that is still running would pull the alpha the other way.
    Tweens::Kill(sprite);
    Tweens::Fade(sprite, 0, TRANSITION_DURATION).SetEase(Ease::InQuad).SetRealTime().OnComplete([this, &sprite] {
        sprite.SetActive(false);
        // Returned after the fade, so that a new popup does not take a blocker that this tween
        // would still darken and switch off.
        m_blockerPool.push_back(&sprite);
    });
}

bool PopupManager::HandleAndroidBackButtonClicked() {
    if (m_popupStack.empty()) return false;
    // The popup decides what the key does; the key counts as handled either way.
    GetTopPopup()->HandleAndroidBackButton();
    return true;
}

void PopupManager::ShowProgressUI() { LoadingManager::Instance().ShowProgressUI(); }

void PopupManager::HideProgressUI() { LoadingManager::Instance().HideProgressUI(); }

}  // namespace mv
