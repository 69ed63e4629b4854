// A supply ship on the map. It offers a reward for watching a video, and flies off whatever the answer.
#pragma once

#include <memory>

#include "ui/UIBase.h"

namespace mv {

class ShopItem;

enum class SPACESHIP_TYPE { PLANET, MAP };

// Layout keys: "m_type", "m_showHoverEffect", "m_exitDirection" (a unit step). "Hull" is the button; "Light" and
// "Smoke" are optional.
class SpaceshipUI : public UIBase {
public:
    // Comes down from above the screen.
    void Land();

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    SPACESHIP_TYPE Type() const { return static_cast<SPACESHIP_TYPE>(Layout().Int("m_type")); }
    void SpaceshipButtonClicked();
    void OnAdAnswered(bool watched);
    void HideSpaceship();

    Button* m_hull = nullptr;
    Node* m_trailParticle = nullptr;
    Vec2 m_defaultPos{0, 0};
    std::shared_ptr<ShopItem> m_adRewardItem;
};

}  // namespace mv
