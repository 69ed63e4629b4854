/*
 * Runs the choice of a crew on a grid of alien slots. SetExpeditionData must come before any tap,
 * since it stores the expedition and marks the slots from the record. Each tap then goes through
 * SetIsAlienSlotSelected, which keeps the slot's state, the list of chosen slots, the count and
 * the bonus pictures in step. The record changes only on confirmation.
 */
#include "collection/expeditions/PopupExpeditionAssignUI.h"

#include <fmt/format.h>

#include <algorithm>

#include "backend/ParseManager.h"
#include "collection/aliens/AlienSlot.h"
#include "collection/expeditions/ExpeditionWidgets.h"
#include "data/missions/ExpeditionCollectionData.h"
#include "data/units/AlienCollectionData.h"
#include "foundation/AudioManager.h"
#include "foundation/Global.h"

namespace mv {
namespace {

constexpr Color FULL_CREW_COLOR{0, 1, 0, 1};

ALIEN_MISSION_STATE Occupation(const std::string& alienId) {
    // A craft outranks being equipped: an equipped alien that is also in a craft is reported by
    // its craft, and IN_USE is left for one that is in none.
    const ALIEN_MISSION_STATE craft = CraftCarrying(alienId);
    const bool isEquipped = alienId == ParseManager::Instance().GetEquippedAlienName();
    return craft == ALIEN_MISSION_STATE::NONE && isEquipped ? ALIEN_MISSION_STATE::IN_USE : craft;
}

}  // namespace

MV_NODE_TYPE(PopupExpeditionAssignUI);

void PopupExpeditionAssignUI::OnCreate() {
    PopupUIBase::OnCreate();
    m_alienSlotList = NumberedChildren<AlienSlot>("Slot");
    for (AlienSlot* slot : m_alienSlotList) slot->Clicked.Subscribe(this, [this, slot] { OnAlienSlotClicked(*slot); });
    AlienSlot::FillWithHatchedAliens(m_alienSlotList);
}

void PopupExpeditionAssignUI::SetExpeditionData(const ExpeditionData& data) {
    m_data = &data;
    m_craftMissionState = ExpeditionCollectionData::GetAlienMissionState(data.m_craftType);
    m_bonusAlienIdList = ParseManager::Instance().GetExpeditionBonusAliens(data.m_expeditionId);
    m_selectedAlienSlotList.clear();
    for (AlienSlot* slot : m_alienSlotList) {
        // Relies on the aliens filling the slots from the front: the first empty slot ends the
        // pass.
        if (!slot->HasAlien()) break;
        const ALIEN_MISSION_STATE occupation = Occupation(slot->AlienId());
        SetIsAlienSlotSelected(*slot, occupation == m_craftMissionState);
        // Deselecting has just written NONE, which would let a tap add the alien. Its real
        // occupation goes back in, so one that is equipped or in another craft is refused by
        // OnAlienSlotClicked.
        if (occupation != m_craftMissionState) slot->SetAlienMissionState(occupation, /*isSelectable=*/false);
    }
}

void PopupExpeditionAssignUI::OnAlienSlotClicked(AlienSlot& slot) {
    // A chosen slot carries this craft's own state, so it can't also pass the NONE test below.
    // That lets canJoin serve as the new selection: true adds the alien, false removes a chosen
    // one. With 3 places and 3 chosen, 3 < 3 fails, so a fourth alien gets the cancel sound and
    // nothing changes.
    const bool isChosen = slot.MissionState() == m_craftMissionState;
    const bool canJoin = slot.HasAlien() && slot.MissionState() == ALIEN_MISSION_STATE::NONE &&
                         std::ssize(m_selectedAlienSlotList) < m_data->m_alienCount;
    PlaySound(isChosen || canJoin ? Audio::UI_SELECT_ALIEN : Audio::UI_BUTTON_CANCEL);
    if (isChosen || canJoin) SetIsAlienSlotSelected(slot, canJoin);
}

void PopupExpeditionAssignUI::SetIsAlienSlotSelected(AlienSlot& slot, bool selected) {
    slot.SetAlienMissionState(selected ? m_craftMissionState : ALIEN_MISSION_STATE::NONE, /*isSelectable=*/true);
    slot.SetIsSelected(selected);
    // Erasing first keeps a slot from being listed twice when it is selected again; an alien
    // chosen anew moves to the end.
    std::erase(m_selectedAlienSlotList, &slot);
    if (selected) m_selectedAlienSlotList.push_back(&slot);
    UpdateCountLabel();
    UpdateBonusAliens();
}

void PopupExpeditionAssignUI::UpdateCountLabel() {
    auto& label = Child<Label>("Chosen/Label");
    label.SetText(fmt::format("{} / {}", m_selectedAlienSlotList.size(), m_data->m_alienCount));
    label.SetColor(std::ssize(m_selectedAlienSlotList) == m_data->m_alienCount ? FULL_CREW_COLOR : Color::White());
}

void PopupExpeditionAssignUI::UpdateBonusAliens() {
    const auto pictures = NumberedChildren<Sprite>("BonusAlien");
    int found = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        pictures[i]->SetActive(i < m_bonusAlienIdList.size());
        if (!pictures[i]->IsActive()) continue;
        const std::string& id = m_bonusAlienIdList[i];
        const bool isChosen = std::any_of(m_selectedAlienSlotList.begin(), m_selectedAlienSlotList.end(),
                                          [&](const AlienSlot* slot) { return slot->AlienId() == id; });
        pictures[i]->SetSprite(Global::AlienCollectionData->GetBigAlienSpriteName(id));
        pictures[i]->SetAlpha(isChosen ? 1 : 0.5f);
        if (isChosen) ++found;
    }
    auto& plate = Child<BonusPlateUI>("Bonus");
    plate.SetActive(!m_bonusAlienIdList.empty());
    // The plate is measured against the expedition's own count: with 2 bonus aliens wanted and 1
    // chosen, it stays plain.
    plate.SetIsEarned(found == m_data->m_bonusAlienCount);
}

void PopupExpeditionAssignUI::ConfirmButtonClicked() {
    std::vector<ExpeditionAlien> crew;
    for (const AlienSlot* slot : m_selectedAlienSlotList) crew.push_back({slot->AlienId(), slot->AlienLevel()});
    // The record is written before the base handler runs, because the craft popup rebuilds its
    // view from the record when it hears of the confirmation. A crew that is too small is accepted
    // here; the craft popup keeps its launch button disabled for it.
    ParseManager::Instance().SetExpeditionAliens(m_data->m_expeditionId, crew);
    PopupUIBase::ConfirmButtonClicked();
    Close();
}

}  // namespace mv
