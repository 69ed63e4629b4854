// The main buttons at the foot of the world map, four of which open a column of further buttons.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Node.h"

namespace mv {

class Button;

enum class MAIN_MENU_SUB_TYPE { ALIEN_BTN, SHOP_BTN, FRIEND_BTN, EXTRA_BTN, TOTAL };

// "SubMenu0" to "SubMenu3" lie at their main buttons, and their children at their open positions.
class MainButtonBar : public Node {
public:
    static constexpr float SUB_DURATION = 0.17f;

    // When the buttons have arrived.
    Event<> SubMenuOpened;
    // When they start back.
    Event<> SubMenuClosed;

    // Closes the sub-menu when it is the open one. Ignored while buttons are on their way.
    void ShowSubButtons(MAIN_MENU_SUB_TYPE type);
    void CloseSubMenu();
    bool IsSubMenuOpen() const { return m_currentSubType != MAIN_MENU_SUB_TYPE::TOTAL; }

protected:
    void OnCreate() override;

private:
    struct SubButton {
        Button* button;
        Vec2 openPosition;
    };

    void HideSubButtons();
    void SetOverlayVisible(bool visible);

    std::array<std::vector<SubButton>, static_cast<int>(MAIN_MENU_SUB_TYPE::TOTAL)> m_subMenus;
    Button* m_subMenuOverlay = nullptr;
    MAIN_MENU_SUB_TYPE m_currentSubType = MAIN_MENU_SUB_TYPE::TOTAL;
    RoutineHandle m_animation;
};

}  // namespace mv
