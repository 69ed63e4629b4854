// One row of the expedition popup: a craft that waits, flies or has brought its loot, and its button.
#pragma once

#include "backend/RecordTypes.h"
#include "ui/UIBase.h"

namespace mv {

class CountdownTimer;
struct ExpeditionData;

// Its layout is "collection/ExpeditionPieces#Craft".
class CraftContentUI : public UIBase {
public:
    Event<EXPEDITION_STATE> OnButtonClicked;

    void SetExpeditionData(const ExpeditionData& data);
    const ExpeditionData& GetExpeditionData() const { return *m_data; }
    // Null stops following the timer.
    void SetTimerRef(CountdownTimer* timer);
    // Starts the timer towards the end time in the record.
    void InitCountdownTimer();
    void UpdateCraftContent();

protected:
    void OnCreate() override;

private:
    void ShowState(EXPEDITION_STATE state);
    void UpdateButton();

    const ExpeditionData* m_data = nullptr;
    Handle<CountdownTimer> m_timerRef;
    Node* m_ship = nullptr;
    Vec2 m_defaultShipPos{0, 0};
    EXPEDITION_STATE m_state = EXPEDITION_STATE::NEW;
};

}  // namespace mv
