// One expedition in detail: its crew, capacity, possible loot and duration. Confirming launches it.
#pragma once

#include "ui/popup/PopupUIBase.h"

namespace mv {

class ExpeditionCrew;
struct ExpeditionData;

class PopupExpeditionCraftUI : public PopupUIBase {
public:
    void SetExpeditionData(const ExpeditionData& data);
    void ConfirmButtonClicked() override;
    // Forgets a crew that was not launched.
    void CancelButtonClicked() override;

protected:
    void OnCreate() override;

private:
    bool IsNew() const;
    void ShowCrew(const ExpeditionCrew& crew);
    void ShowButtons(const ExpeditionCrew& crew);
    void ShowBonus(const ExpeditionCrew& crew);
    void ShowCapacity(const ExpeditionCrew& crew);
    void ShowLoot();
    void ChooseAlienButtonClicked();

    const ExpeditionData* m_data = nullptr;
};

}  // namespace mv
