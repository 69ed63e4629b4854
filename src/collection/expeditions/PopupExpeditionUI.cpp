/*
 * Ties each row of the list to one expedition and sends its button press to the right place. A
 * completed expedition is claimed at once; one in any other state opens the craft popup, whose
 * answer refreshes the row. The timers belong to the caller: they are lent through
 * SetTimerReferences before a showing and let go when the popup hides.
 */
#include "collection/expeditions/PopupExpeditionUI.h"

#include "collection/expeditions/CraftContentUI.h"
#include "collection/expeditions/Expedition.h"
#include "collection/expeditions/PopupExpeditionCraftUI.h"
#include "data/missions/ExpeditionCollectionData.h"
#include "foundation/Global.h"
#include "ui/popup/PopupManager.h"
#include "ui/screens/PopupRewardUI.h"

namespace mv {

MV_NODE_TYPE(PopupExpeditionUI);

void PopupExpeditionUI::OnCreate() {
    PopupUIBase::OnCreate();
    const auto& expeditions = Global::ExpeditionCollectionData->m_dataList;
    for (CraftContentUI* row : NumberedChildren<CraftContentUI>("Craft")) {
        // The number of rows filled so far is also the index of the next expedition, so
        // m_contentList follows table order. Rows left over are hidden and never enter the list.
        row->SetActive(m_contentList.size() < expeditions.size());
        if (!row->IsActive()) continue;
        row->SetExpeditionData(expeditions[m_contentList.size()]);
        row->OnButtonClicked.Subscribe(this, [this, row](EXPEDITION_STATE state) {
            state == EXPEDITION_STATE::COMPLETED ? ClaimExpeditionLoot(*row) : OpenCraft(*row);
        });
        m_contentList.push_back(row);
    }
}

void PopupExpeditionUI::SetTimerReferences(const std::vector<CountdownTimer*>& timers) {
    // Timers are matched by position; at() throws if there are fewer timers than rows.
    for (std::size_t i = 0; i < m_contentList.size(); ++i) m_contentList[i]->SetTimerRef(timers.at(i));
}

void PopupExpeditionUI::PopupAboutToShow() {
    PopupUIBase::PopupAboutToShow();
    m_rewardClaimedCount = 0;
    for (CraftContentUI* row : m_contentList) row->UpdateCraftContent();
}

void PopupExpeditionUI::PopupAboutToHide() {
    PopupUIBase::PopupAboutToHide();
    for (CraftContentUI* row : m_contentList) row->SetTimerRef(nullptr);
}

void PopupExpeditionUI::OpenCraft(CraftContentUI& content) {
    auto& craft = m_manager->GetPopup<PopupExpeditionCraftUI>(POPUP_TYPE::EXPEDITION_CRAFT);
    craft.SetExpeditionData(content.GetExpeditionData());
    craft.PopupUIButtonCallback.Subscribe(this, [this, &content](PopupUIBase& popup, bool isLaunched) {
        if (isLaunched) {
            // The countdown is set up before the row is redrawn, so the redraw finds it running.
            content.InitCountdownTimer();
            content.UpdateCraftContent();
        }
        // Each opening subscribes with its own row, so the subscription ends with the first
        // answer.
        popup.PopupUIButtonCallback.Unsubscribe(this);
    });
    m_manager->ShowPopup(craft);
}

void PopupExpeditionUI::ClaimExpeditionLoot(CraftContentUI& content) {
    // The capture is evaluated before SaveThen is called, so the loot is already in the record
    // when the save begins. Counting the claim, redrawing the row and presenting the reward wait
    // for the callback.
    SaveThen([this, &content, loot = CollectExpeditionLoot(content.GetExpeditionData())] {
        ++m_rewardClaimedCount;
        content.UpdateCraftContent();
        PopupRewardUI::Present(*m_manager, loot);
    });
}

}  // namespace mv
