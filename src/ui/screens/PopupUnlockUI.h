// Announces a newly opened planet, power slot or the guilds.
#pragma once

#include "ui/popup/PopupUIBase.h"

namespace mv {

enum class ZONE_TYPE;

enum class POPUP_UNLOCK_VIEW_TYPE { PLANET_VIEW, POWER_SLOT_VIEW, GUILD_UNLOCK };

// Set the view type, and for a planet the zone, before each show. Both setters use the child
// pointers, so they need OnCreate to have run.
class PopupUnlockUI : public PopupUIBase {
public:
    void SetUnlockViewType(POPUP_UNLOCK_VIEW_TYPE type);
    void SetUnlockedPlanet(ZONE_TYPE zone);

protected:
    void OnCreate() override;
    void PopupAboutToShow() override;
    void PopupDidShown() override;

private:
    void BreakShield();
    void OnShieldDestroyed();

    // These point to children of this node, looked up in OnCreate and null before it.
    Label* m_label = nullptr;
    Label* m_planetLabel = nullptr;
    Sprite* m_planet = nullptr;
    Sprite* m_glowSprite = nullptr;
    Sprite* m_shieldLightSprite = nullptr;
    Sprite* m_shieldSprite = nullptr;
    Sprite* m_powerSlotSprite = nullptr;
    // Decides in PopupDidShown whether the shield is broken first.
    POPUP_UNLOCK_VIEW_TYPE m_view = POPUP_UNLOCK_VIEW_TYPE::PLANET_VIEW;
};

}  // namespace mv
