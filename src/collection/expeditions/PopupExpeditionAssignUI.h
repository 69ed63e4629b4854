// Lets the player choose an expedition's crew from the aliens that are at home.
#pragma once

#include <string>
#include <vector>

#include "data/enums/WorldEnums.h"
#include "ui/popup/PopupUIBase.h"

namespace mv {

class AlienSlot;
struct ExpeditionData;

class PopupExpeditionAssignUI : public PopupUIBase {
public:
    void SetExpeditionData(const ExpeditionData& data);
    // Writes the crew to the record in memory; it is saved with the launch.
    void ConfirmButtonClicked() override;

protected:
    void OnCreate() override;

private:
    void OnAlienSlotClicked(AlienSlot& slot);
    void SetIsAlienSlotSelected(AlienSlot& slot, bool selected);
    void UpdateCountLabel();
    void UpdateBonusAliens();

    const ExpeditionData* m_data = nullptr;
    ALIEN_MISSION_STATE m_craftMissionState = ALIEN_MISSION_STATE::NONE;
    std::vector<AlienSlot*> m_alienSlotList;
    // In the order of choice.
    std::vector<AlienSlot*> m_selectedAlienSlotList;
    std::vector<std::string> m_bonusAlienIdList;
};

}  // namespace mv
