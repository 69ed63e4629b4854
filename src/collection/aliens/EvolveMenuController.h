// The alien scene: a grid of the hatched aliens over the incubator, and an upgrade view for one of them.
#pragma once

#include <array>
#include <vector>

#include "ui/UIBaseController.h"

namespace mv {

class AlienSlot;
class EvolveMenuUI;
class IncubatorUI;
class ScrollArea;
class TutorialMenuManager;

class EvolveMenuController : public UIBaseController {
public:
    bool AndroidBackButtonClicked() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    bool AcceptsClicks() const override { return !m_isEvolveMenuTweening; }

private:
    static constexpr int NO_SLOT = -1;
    static constexpr float SLIDE_DURATION = 0.15f;

    // The grid (EvolveMenuController.cpp)
    void InitAlienSlots();
    void UpdateAlienSlotData();
    static Vec2 GetSlotPosition(int slotIndex);
    AlienSlot& SelectedSlot() const { return *m_alienSlotList.at(m_alienSlotIndex); }
    int AlienCount() const;
    void OnSlotPressed(const AlienSlot& slot);
    void ShowAlienInfo(const AlienSlot& slot);
    void AlienSlotButtonClicked(int slotIndex);
    // Scrolls just far enough to show the slot and that much below its centre.
    void ScrollToSlot(int slotIndex, float roomBelow);
    void UpdatePlateEquipPosition(int slotIndex);
    void ResetAlienSlotPosition();
    void UpdateEquipButtonSprite();
    void EquipAlien(bool playAnim);
    void UpdateResourcesLabel();
    void BackButtonClicked();

    // The upgrade view (EvolveMenuUpgrade.cpp)
    void BindUpgradeView();
    void UpdateView(bool isUpgradeView);
    void PlateUpgradeButtonClicked();
    // 1 for the next alien, -1 for the previous one.
    void ShowNeighbour(int step);
    EvolveMenuUI& ShownPanel() const { return *m_evolveMenus.at(m_evolveMenuIndex); }
    void UpdateUpgradeCosts();
    void UpgradeButtonClicked();
    void Upgrade(AlienSlot& slot);
    void ShowUpgrade(AlienSlot& slot);
    void PlayEquipAnimation();

    // Hatching (EvolveMenuHatch.cpp)
    static bool IsFreeHatch();
    void HatchButtonClicked();
    void Hatch(bool isFirstTime);
    Routine ShowHatchling(std::string alienId);

    TutorialMenuManager* m_tutorialMenuManager = nullptr;
    ScrollArea* m_scrollArea = nullptr;
    Node* m_plateEquip = nullptr;
    IncubatorUI* m_incubator = nullptr;
    // They take turns when sliding.
    std::array<EvolveMenuUI*, 2> m_evolveMenus{};
    int m_evolveMenuIndex = 0;
    // The aliens fill the first ones, without a gap.
    std::vector<AlienSlot*> m_alienSlotList;
    int m_alienSlotIndex = NO_SLOT;
    RoutineHandle m_slotHold;
    bool m_isEvolveMenuTweening = false;
    bool m_isInUpgradeView = false;
};

}  // namespace mv
