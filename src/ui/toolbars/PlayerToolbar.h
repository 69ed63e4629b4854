// The bar over the world map: portrait, name, level, stamina, gold and gems.
#pragma once

#include "ui/UIBase.h"

namespace mv {

// Its layout is "ui/Toolbars#Player".
class PlayerToolbar : public UIBase {
public:
    void UpdatePlayerToolbar();
    void UpdateGoldAndGemLabels();
    void UpdateStaminaLabel();
    void UpdateAvatarImage();
    void ShowBgPlate(float duration);
    void HideBgPlate(float duration);

protected:
    void OnCreate() override;

private:
    void UpdateName();
    void ShowFullRecoveryTime();
    void ShowStaminaTimer(float totalSec);

    Sprite* m_bgPlate = nullptr;
    Label* m_staminaTimer = nullptr;
    Tween m_bgTweener;
};

}  // namespace mv
