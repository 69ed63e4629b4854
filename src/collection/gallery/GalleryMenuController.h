// The gallery scene: every power as a normal and as a legendary card, lit once the player has found it.
#pragma once

#include "data/enums/CardEnums.h"
#include "ui/UIBaseController.h"

namespace mv {

// One power in one of its two forms. Its layout is "collection/GallerySlot".
class GallerySlot : public UIBase {
public:
    void SetPowerIndex(int powerIndex, POWER_CARD_RARITY rarity, bool unlocked);

protected:
    void OnCreate() override;
};

// A power's large picture with its name and description. A tap anywhere closes it.
class GalleryCardPreview : public Node {
public:
    void ShowPreview(int powerIndex, POWER_CARD_RARITY rarity);
    void HidePreview();
    bool IsPreviewActive() const { return m_collider->IsTouchable(); }

protected:
    void OnCreate() override;

private:
    // An offset of 0 brings the picture and the title to their places.
    Tween Slide(float offset, float duration, Ease ease);

    Button* m_collider = nullptr;
    Sprite* m_picture = nullptr;
    Sprite* m_pulse = nullptr;
    Node* m_title = nullptr;
};

class GalleryMenuController : public UIBaseController {
public:
    bool AndroidBackButtonClicked() override;

protected:
    void OnCreate() override;

private:
    // Lays the powers out from `top` down, and answers how many of them are found.
    int CreateGrid(POWER_CARD_RARITY rarity, float top);

    GalleryCardPreview* m_cardPreview = nullptr;
};

}  // namespace mv
