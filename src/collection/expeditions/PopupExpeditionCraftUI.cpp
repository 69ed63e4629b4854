/*
 * Shows one expedition and launches it. SetExpeditionData stores the expedition, reads the crew
 * from the record and hands that one reading to the Show methods, so seats, buttons, bonus and
 * bars agree. The assign popup writes a new crew to the same record, and its confirmation brings
 * control back to SetExpeditionData for a full redraw. Confirming starts the expedition and saves;
 * cancelling clears a crew that is still waiting to leave.
 */
#include "collection/expeditions/PopupExpeditionCraftUI.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "backend/ParseManager.h"
#include "collection/expeditions/Expedition.h"
#include "collection/expeditions/ExpeditionWidgets.h"
#include "collection/expeditions/PopupExpeditionAssignUI.h"
#include "data/missions/ExpeditionCollectionData.h"
#include "foundation/CountdownTimer.h"
#include "foundation/Enum.h"
#include "foundation/Language.h"
#include "foundation/UIUtils.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {

// By `EXPEDITION_CRAFT`.
constexpr std::array CABIN_SPRITES{"ui_plate_frm_18", "ui_plate_frm_15", "ui_plate_frm_13"};
constexpr float SEAT_GAP = 110;

}  // namespace

MV_NODE_TYPE(PopupExpeditionCraftUI);

void PopupExpeditionCraftUI::OnCreate() {
    PopupUIBase::OnCreate();
    BindButton("Choose", &PopupExpeditionCraftUI::ChooseAlienButtonClicked);
}

void PopupExpeditionCraftUI::SetExpeditionData(const ExpeditionData& data) {
    // Only the address is kept, so the expedition must outlive its use here. It is set first
    // because the Show methods read it.
    m_data = &data;
    SetTitle(GetExpeditionName(data));
    // at() throws for a craft type beyond the table, so a new type needs its own sprite in
    // CABIN_SPRITES.
    Child<Sprite>("Cabin").SetSprite(CABIN_SPRITES.at(ToIndex(data.m_craftType)));
    Child<Label>("Duration/Label")
        .SetText(CountdownTimer::ToStringTimeSpan(TimeSpan::FromMinutes(data.m_expeditionMins)));

    const ExpeditionCrew crew(data);
    ShowCrew(crew);
    ShowButtons(crew);
    ShowBonus(crew);
    ShowCapacity(crew);
    ShowLoot();
}

bool PopupExpeditionCraftUI::IsNew() const {
    return ParseManager::Instance().GetExpeditionState(m_data->m_expeditionId) == EXPEDITION_STATE::NEW;
}

void PopupExpeditionCraftUI::ShowCrew(const ExpeditionCrew& crew) {
    const auto seats = NumberedChildren<AlienCargoUI>("Seat");
    for (std::size_t i = 0; i < seats.size(); ++i) {
        if (i < crew.Aliens().size()) {
            seats[i]->SetAlienCargoUI(crew.Aliens()[i].id, crew.Aliens()[i].level);
        } else {
            seats[i]->SetAsEmptyCargo();
        }
    }
    // The row is laid out for the number of aliens the expedition needs, not for the number now on
    // board.
    UIUtils::AlignSpritesHorizontally(seats, m_data->m_alienCount, SEAT_GAP);
    Child<Label>("TotalLevel")
        .SetText(fmt::format("{} : {}", Language::Get("ui_total_alien_level"), crew.TotalLevel()));
}

// A craft that is back but unclaimed is not new either: launching it again would lose its loot.
void PopupExpeditionCraftUI::ShowButtons(const ExpeditionCrew& crew) {
    const bool isNew = IsNew();
    m_confirmBtn->Child<Label>("Label").SetText(Language::Get(isNew ? "ui_expedition_launch" : "ui_on_expedition"));
    // The crew must be complete as well as the craft new: with 3 aliens needed, 2 on board leave
    // the button disabled.
    UIUtils::SetButtonEnabled(*m_confirmBtn, isNew && crew.Count() >= m_data->m_alienCount);
    UIUtils::SetButtonEnabled(Child<Button>("Choose"), isNew, BUTTON_STYLE::BLUE);
}

void PopupExpeditionCraftUI::ShowBonus(const ExpeditionCrew& crew) {
    const auto& wanted = crew.BonusAliens();
    auto& plate = Child<BonusPlateUI>("Bonus");
    plate.SetActive(!wanted.empty());
    plate.SetIsEarned(crew.EarnsBonus());

    const auto seats = NumberedChildren<AlienCargoUI>("BonusSeat");
    for (std::size_t i = 0; i < seats.size(); ++i) {
        seats[i]->SetActive(i < wanted.size());
        seats[i]->SetCargoAsGold(crew.EarnsBonus());
        // A wanted alien's picture appears only once it is on board, and without a level; until
        // then its seat looks vacant. Seats beyond the wanted list are hidden above and emptied
        // here too.
        if (i < wanted.size() && crew.Has(wanted[i])) {
            seats[i]->SetAlienCargoUI(wanted[i]);
        } else {
            seats[i]->SetAsEmptyCargo();
        }
    }
}

void PopupExpeditionCraftUI::ShowCapacity(const ExpeditionCrew& crew) {
    const auto fill = [this](std::string_view bar, int capacity) {
        // Both numbers become floats before the division, as whole numbers would round down: 30 of
        // 120 fills 0.25 of the bar, not 0.
        Child<Sprite>(bar).SetFill(static_cast<float>(capacity) / static_cast<float>(m_data->GetMaxWeight()));
    };
    fill("BaseCapacity", m_data->GetBaseCapacity(crew.TotalLevel(), crew.Count()));
    // This bar stands for the total capacity, on the same scale as the base bar, and is empty
    // until the bonus is earned.
    fill("BonusCapacity", crew.EarnsBonus() ? m_data->GetTotalCapacity(crew.TotalLevel(), crew.Count()) : 0);
}

void PopupExpeditionCraftUI::ShowLoot() {
    ShopItemList loot = m_data->GetPossibleRewardList();
    // A stable sort keeps items of the same type in the order the expedition lists them, so the
    // icons don't change places between showings.
    std::stable_sort(loot.begin(), loot.end(), ShopItem::SortByType);
    const auto icons = NumberedChildren<LootIcon>("Loot");
    for (std::size_t i = 0; i < icons.size(); ++i) {
        icons[i]->SetActive(i < loot.size());
        if (i < loot.size()) icons[i]->SetLootIcon(*loot[i]);
    }
}

void PopupExpeditionCraftUI::ConfirmButtonClicked() {
    ParseManager::Instance().StartExpedition(*m_data);
    // The state is read again after the start, so a craft that is no longer new has both buttons
    // disabled while the popup is still open. Closing is left to the callback given to SaveThen.
    ShowButtons(ExpeditionCrew(*m_data));
    SaveThen([this] { Close(); });
    PopupUIBase::ConfirmButtonClicked();
}

void PopupExpeditionCraftUI::CancelButtonClicked() {
    // This popup also opens for a craft that is already away. Clearing the crew there would empty
    // a craft in flight, hence the test.
    if (IsNew()) ParseManager::Instance().SetExpeditionAliens(m_data->m_expeditionId, {});
    PopupUIBase::CancelButtonClicked();
}

void PopupExpeditionCraftUI::ChooseAlienButtonClicked() {
    auto& assign = m_manager->GetPopup<PopupExpeditionAssignUI>(POPUP_TYPE::EXPEDITION_ASSIGN);
    assign.SetExpeditionData(*m_data);
    assign.PopupUIButtonCallback.Subscribe(this, [this](PopupUIBase& popup, bool isConfirmed) {
        if (isConfirmed) SetExpeditionData(*m_data);
        // The subscription serves one answer, confirmed or not; the next press of the button
        // subscribes again.
        popup.PopupUIButtonCallback.Unsubscribe(this);
    });
    m_manager->ShowPopup(assign);
}

}  // namespace mv
