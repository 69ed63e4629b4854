// The currency bar of the menu scenes and the shop.
#pragma once

#include "ui/UIBase.h"

namespace mv {

enum class RESOURCE_VIEW { NONE = 0, GOLD = 1, GEM = 2, SPIRIT = 4, GUILD_COIN = 8 };

constexpr RESOURCE_VIEW operator|(RESOURCE_VIEW a, RESOURCE_VIEW b) {
    return static_cast<RESOURCE_VIEW>(static_cast<int>(a) | static_cast<int>(b));
}

// Its layout is "ui/Toolbars#Resources". The key "m_sceneType" (a `SCENE_TYPE` number) picks the first view, and
// "opensShop": false leaves the gold and gem buttons to the two events alone.
class ResourceToolbar : public UIBase {
public:
    Event<> OnResourceGoldButtonClicked;
    Event<> OnResourceGemButtonClicked;

    // The bars shown are centred side by side.
    void SetResourceView(RESOURCE_VIEW view);
    void UpdateResourceLabels();

protected:
    void OnCreate() override;
};

}  // namespace mv
