/*
 * Flies a sub-menu's buttons out from their main button and back, with an overlay behind them that
 * closes the menu when tapped. The current type records which menu is open, with TOTAL for none.
 * The animation handle marks a flight in progress, during which requests to show a menu are
 * dropped. Changing menus hides the old one first and leaves the overlay up.
 */
#include "world/menu/MainButtonBar.h"

#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"
#include "foundation/AudioManager.h"
#include "foundation/Enum.h"

namespace mv {
namespace {

// Dark enough that the labels of an open sub-menu are read against it, not over the names of the planets behind.
constexpr float OVERLAY_ALPHA = 0.9f;

Tween Fly(Button& button, Vec2 to, float scale) {
    // Also drops a closing flight's completion, which would otherwise switch off a button that is
    // on its way out again.
    Tweens::Kill(button);
    Tweens::Scale(button, scale, MainButtonBar::SUB_DURATION);
    return Tweens::Move(button, to, MainButtonBar::SUB_DURATION);
}

}  // namespace

MV_NODE_TYPE(MainButtonBar);

void MainButtonBar::OnCreate() {
    m_subMenuOverlay = &Child<Button>("SubMenuOverlay");
    m_subMenuOverlay->Clicked.Subscribe(this, &MainButtonBar::CloseSubMenu);
    for (int type = 0; Node * menu : NumberedChildren("SubMenu")) {
        for (Button* button : menu->FindAll<Button>(/*includeInactive=*/true)) {
            // The open position is recorded now, because later flights move the button away from
            // it.
            m_subMenus.at(type).push_back({button, button->Position()});
            button->SetScale(0);
            button->SetActive(false);
        }
        ++type;
    }
}

void MainButtonBar::ShowSubButtons(MAIN_MENU_SUB_TYPE type) {
    if (m_animation.IsRunning()) return;
    if (type == m_currentSubType) {
        CloseSubMenu();
        return;
    }
    IsSubMenuOpen() ? HideSubButtons() : SetOverlayVisible(true);
    for (const auto& [button, openPosition] : m_subMenus.at(ToIndex(type))) {
        button->SetActive(true);
        button->SetTouchable(true);
        button->SetPosition({0, 0});
        Fly(*button, openPosition, 1);
    }
    PlaySound(Audio::UI_BUTTON_SLIDE_IN);
    // Set only after HideSubButtons, which needs the old type to find its buttons and then resets
    // it to TOTAL.
    m_currentSubType = type;
    m_animation.Stop();
    m_animation = After(SUB_DURATION, [this] { SubMenuOpened.Raise(); });
}

void MainButtonBar::CloseSubMenu() {
    if (!IsSubMenuOpen()) return;
    HideSubButtons();
    SetOverlayVisible(false);
}

void MainButtonBar::HideSubButtons() {
    for (const SubButton& entry : m_subMenus.at(ToIndex(m_currentSubType))) {
        entry.button->SetTouchable(false);
        Fly(*entry.button, {0, 0}, 0).OnComplete([button = entry.button] { button->SetActive(false); });
    }
    m_currentSubType = MAIN_MENU_SUB_TYPE::TOTAL;
    // CloseSubMenu may come while the buttons are still flying out; stopping the timer keeps
    // SubMenuOpened from being raised for a menu already closed.
    m_animation.Stop();
    // The empty callback is intended: the running timer alone makes ShowSubButtons ignore taps
    // until the buttons are back.
    m_animation = After(SUB_DURATION, [] {});
    // Raised on a change of menu too, so listeners then get a close followed by an open.
    // IsSubMenuOpen is already false at this point.
    SubMenuClosed.Raise();
}

void MainButtonBar::SetOverlayVisible(bool visible) {
    m_subMenuOverlay->SetTouchable(visible);
    Tweens::Kill(*m_subMenuOverlay);
    Tweens::Fade(*m_subMenuOverlay, visible ? OVERLAY_ALPHA : 0, SUB_DURATION);
}

}  // namespace mv
