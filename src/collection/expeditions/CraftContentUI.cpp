/*
 * Shows one expedition as waiting, flying or returned, and reports presses of its button together
 * with that state. The record tells whether the expedition has started; after that the countdown
 * decides between flying and returned. The expedition data must be set before the timer is started
 * or the content updated, and a started expedition needs its timer to be shown.
 */
#include "collection/expeditions/CraftContentUI.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "account/TimeManager.h"
#include "backend/ParseManager.h"
#include "collection/expeditions/Expedition.h"
#include "data/missions/ExpeditionCollectionData.h"
#include "engine/core/Random.h"
#include "engine/text/Label.h"
#include "foundation/CountdownTimer.h"
#include "foundation/Enum.h"
#include "foundation/Language.h"
#include "foundation/UIUtils.h"

namespace mv {
namespace {

using enum EXPEDITION_STATE;

constexpr Vec2 FLYING_POSITION{0, -30};
constexpr float BOB_HEIGHT = 20;

}  // namespace

MV_NODE_TYPE(CraftContentUI);

void CraftContentUI::OnCreate() {
    m_ship = &Child("Ship");
    m_defaultShipPos = m_ship->Position();
    // The state is read when the button is pressed, so a listener gets the one on show at that
    // moment.
    BindButton("Action", [this] { OnButtonClicked.Raise(m_state); });
}

void CraftContentUI::SetExpeditionData(const ExpeditionData& data) {
    m_data = &data;
    Child<Label>("Name").SetText(GetExpeditionName(data));
    // Craft types count from 0, their pictures from 1.
    const int craftNumber = ToInt(data.m_craftType) + 1;
    Child<Sprite>("Scenery").SetSprite(fmt::format("expedition_scenery_{}", craftNumber));
    Child<Sprite>("Hull").SetSprite(fmt::format("expedition_craft_{}", craftNumber));
    Child<Label>("Crew/Label").SetText(std::to_string(data.m_alienCount));
}

void CraftContentUI::SetTimerRef(CountdownTimer* timer) {
    // Otherwise a row given another timer would still react to the old one.
    if (m_timerRef) m_timerRef->CountdownTimerCallback.Unsubscribe(this);
    m_timerRef = timer;
    if (timer == nullptr) return;
    // An ordinary tick only renews the remaining time on the button. The end of the timer works
    // out the state anew, which swaps the ship for the loot.
    timer->CountdownTimerCallback.Subscribe(
        this, [this](const CountdownTimer& ticked) { ticked.IsTimerEnded() ? UpdateCraftContent() : UpdateButton(); });
}

void CraftContentUI::InitCountdownTimer() {
    if (!m_timerRef) {
        spdlog::warn("Timer is NULL!");
        return;
    }
    m_timerRef->InitTimer(TimeManager::Instance().GetCurrentDate(),
                          ParseManager::Instance().GetExpeditionEndDate(m_data->m_expeditionId));
}

void CraftContentUI::UpdateCraftContent() {
    m_state = ParseManager::Instance().GetExpeditionState(m_data->m_expeditionId);
    // Only NEW is taken from the record as it stands. A started expedition counts as completed
    // once its timer has ended, whatever the record says.
    if (m_state == NEW) {
        ShowState(NEW);
    } else if (m_timerRef) {
        ShowState(m_timerRef->IsTimerEnded() ? COMPLETED : PROGRESSING);
    } else {
        spdlog::warn("TIMER IS NULL");
    }
}

void CraftContentUI::ShowState(EXPEDITION_STATE state) {
    m_state = state;
    for (const char* part : {"Cargo", "Shadow"}) Child(part).SetActive(state == NEW);
    for (const char* part : {"Trail", "PassingStars"}) Child(part).SetActive(state == PROGRESSING);
    Child("Loot").SetActive(state == COMPLETED);
    m_ship->SetActive(state != COMPLETED);

    // The bobbing loops forever, so it has to be stopped before the ship is placed, or it would go
    // on moving a waiting ship.
    Tweens::Kill(*m_ship);
    m_ship->SetPosition(state == PROGRESSING ? FLYING_POSITION : m_defaultShipPos);
    if (state == PROGRESSING) {
        // Bobs between -30 and -10. The random duration keeps several flying crafts from moving in
        // step.
        Tweens::MoveY(*m_ship, FLYING_POSITION.y + BOB_HEIGHT, Random::Cosmetic().Range(1.5f, 3.f))
            .SetEase(Ease::Linear)
            .SetLoops(FOREVER, Loop::Yoyo);
    }
    UpdateButton();
}

void CraftContentUI::UpdateButton() {
    const auto show = [this](BUTTON_STYLE style, const std::string& text) {
        UIUtils::SetButtonEnabled(Child<Button>("Action"), true, style);
        Child<Label>("Action/Label").SetText(text);
    };
    switch (m_state) {
        case NEW: return show(BUTTON_STYLE::GREEN, Language::Get("ui_prepare") + " " + GetExpeditionName(*m_data));
        case PROGRESSING:
            // The timer is dereferenced here; UpdateCraftContent shows this state only when it has
            // one.
            return show(BUTTON_STYLE::BLUE, Language::Get("ui_returning_in") + " " + m_timerRef->ToString());
        case COMPLETED: return show(BUTTON_STYLE::YELLOW, Language::Get("ui_claim_loot"));
    }
}

}  // namespace mv
