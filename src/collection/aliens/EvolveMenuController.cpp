/*
 * Runs the alien grid: it builds the slots, lifts the selected one with its equip plate, and
 * routes clicks, holds and the back key. `m_alienSlotIndex` is the selection that the plate and
 * both equip buttons work on, and NO_SLOT means none. `m_isEvolveMenuTweening` locks input while
 * things move, so whatever sets it has to clear it again. Changes to the player's record go
 * through `SaveThen`, whose callback refreshes the display.
 */
#include "collection/aliens/EvolveMenuController.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "backend/ParseManager.h"
#include "collection/aliens/AlienSlot.h"
#include "collection/aliens/IncubatorUI.h"
#include "engine/widgets/ScrollArea.h"
#include "foundation/AudioManager.h"
#include "foundation/Language.h"
#include "foundation/LoadingManager.h"
#include "foundation/UIUtils.h"
#include "game/popups/PopupAlienInfoUI.h"
#include "ui/popup/PopupManager.h"
#include "world/tutorial/TutorialMenuManager.h"

namespace mv {
namespace {

constexpr int ROWS = 6;
constexpr int COLUMNS = 4;
// The y step is negative because later rows lie further down.
constexpr Vec2 SLOT_OFFSET{150, -156};
// Less than the gap between rows, so that the lifted slot stays clear of the one above.
constexpr float SELECTED_SLOT_OFFSET_Y = 10;
constexpr float PLATE_EQUIP_OFFSET_Y = -68;
constexpr float ALIEN_SLOT_INFO_DELAY = 1;
// From a slot's centre: to the grid's edge above the first row, and to below the equip plate, clear of the incubator.
constexpr float SLOT_MARGIN = 100;
constexpr float PLATE_REACH = 290;

// Only for a slot with an alien, since `AlienId` throws on an empty one.
bool IsEquipped(const AlienSlot& slot) { return slot.AlienId() == ParseManager::Instance().GetEquippedAlienName(); }

bool IsAway(const AlienSlot& slot) { return slot.MissionState() != ALIEN_MISSION_STATE::NONE; }

// The equipped test comes first, so an equipped alien reads as in use whatever its mission state.
std::pair<BUTTON_STYLE, const char*> EquipButtonLook(const AlienSlot& slot) {
    if (IsEquipped(slot)) return {BUTTON_STYLE::RED, "ui_in_use"};
    if (IsAway(slot)) return {BUTTON_STYLE::DARK_GREY, "ui_busy"};
    return {BUTTON_STYLE::BLUE, "ui_use"};
}

}  // namespace

MV_NODE_TYPE(EvolveMenuController);

void EvolveMenuController::OnCreate() {
    UIBaseController::OnCreate();
    m_popupManager->InitPopupManager(SCENE_TYPE::EVOLVE_MENU_SCENE);
    m_popupManager->PopupUIUpdateCallback.Subscribe(this, &EvolveMenuController::UpdateResourcesLabel);
    m_tutorialMenuManager = &Child<TutorialMenuManager>("Tutorials");
    m_scrollArea = &Child<ScrollArea>("Grid");
    m_plateEquip = &Child("Plate");
    m_incubator = &Child<IncubatorUI>("Incubator");

    BindButton("Back", &EvolveMenuController::BackButtonClicked);
    BindButton("Plate/Equip", [this] { EquipAlien(/*playAnim=*/false); });
    BindButton("Plate/Upgrade", &EvolveMenuController::PlateUpgradeButtonClicked);
    BindButton("Hatch", &EvolveMenuController::HatchButtonClicked);
    BindUpgradeView();
    // Comes after the child lookups, because it sets the length of `m_scrollArea`.
    InitAlienSlots();
}

void EvolveMenuController::OnStart() {
    m_tutorialMenuManager->InitTutorialMenuManager();
    m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::EVOLVE_MENU);
    UpdateResourcesLabel();
}

void EvolveMenuController::InitAlienSlots() {
    for (int i = 0; i < ROWS * COLUMNS; ++i) {
        auto& slot = Child("Slots").Instantiate<AlienSlot>("collection/AlienPieces#Slot");
        slot.SetName("Slot" + std::to_string(i));
        slot.SetPosition(GetSlotPosition(i));
        slot.Pressed.Subscribe(this, [this, &slot] { OnSlotPressed(slot); });
        // Either event ends the hold, so the info popup opens only if the finger stays down for
        // the full delay.
        slot.Lifted.Subscribe(this, [this] { m_slotHold.Stop(); });
        slot.Released.Subscribe(this, [this] { m_slotHold.Stop(); });
        slot.Clicked.Subscribe(this, [this, i] { AlienSlotButtonClicked(i); });
        m_alienSlotList.push_back(&slot);
    }
    m_alienSlotList.front()->SetTag("FirstAlienSlot");
    // The last slot lies in row 5, at y = -156 * 5 - 100 = -880, so the content is 290 + 880 =
    // 1170 long. That leaves room for the plate under the bottom row.
    m_scrollArea->SetContentLength(PLATE_REACH - m_alienSlotList.back()->Position().y);
    AlienSlot::FillWithHatchedAliens(m_alienSlotList);
    UpdateAlienSlotData();
}

// Slots run row by row. Slot 9 falls in row 2, column 1, so its y is -156 * 2 - 100 = -412.
Vec2 EvolveMenuController::GetSlotPosition(int slotIndex) {
    const int row = slotIndex / COLUMNS;
    return {UIUtils::CentredOffset(slotIndex % COLUMNS, COLUMNS, SLOT_OFFSET.x),
            SLOT_OFFSET.y * static_cast<float>(row) - SLOT_MARGIN};
}

// As the aliens leave no gap, this is also the index of the first empty slot.
int EvolveMenuController::AlienCount() const {
    return static_cast<int>(
        std::count_if(m_alienSlotList.begin(), m_alienSlotList.end(), [](auto* slot) { return slot->HasAlien(); }));
}

void EvolveMenuController::UpdateAlienSlotData() {
    for (AlienSlot* slot : m_alienSlotList) {
        // The filled slots come first, so the first empty one ends the work; going on would make
        // `AlienId` throw.
        if (!slot->HasAlien()) break;
        // Passing true keeps an alien that is away in full colour, with only its badge to tell, as
        // it can still be selected here.
        slot->SetAlienMissionState(CraftCarrying(slot->AlienId()), /*isSelectable=*/true);
        slot->SetIsSelected(IsEquipped(*slot));
    }
}

void EvolveMenuController::OnSlotPressed(const AlienSlot& slot) {
    // An empty slot has no data for the popup, and a hold is ignored during a tutorial.
    if (m_isEvolveMenuTweening || !slot.HasAlien() || m_tutorialMenuManager->HasTutorial()) return;
    m_slotHold = After(ALIEN_SLOT_INFO_DELAY, [this, &slot] { ShowAlienInfo(slot); });
}

void EvolveMenuController::ShowAlienInfo(const AlienSlot& slot) {
    auto& popup = m_popupManager->GetPopup<PopupAlienInfoUI>(POPUP_TYPE::ALIEN_INFO);
    popup.SetAlienInfo(slot.GetAlienData(), /*inGame=*/false);
    m_popupManager->ShowTouchPopup(popup);
}

void EvolveMenuController::AlienSlotButtonClicked(int slotIndex) {
    if (m_isEvolveMenuTweening) return;
    if (!m_alienSlotList[slotIndex]->HasAlien()) {
        PlaySound(Audio::UI_BUTTON_CANCEL);
        // Clicking an empty slot also drops the current selection and hides the plate.
        UpdatePlateEquipPosition(NO_SLOT);
        spdlog::warn("Alien Slot not found!");
        return;
    }
    PlaySound(Audio::UI_SELECT_ALIEN);
    ScrollToSlot(slotIndex, PLATE_REACH);
    m_tutorialMenuManager->HideMenuTutorial();
    UpdatePlateEquipPosition(slotIndex);
}

// Works in depths below the top of the content. For slot 9 (depth 412) with 290 below it and a
// visible length of 600, an offset of 0 grows to 412 + 290 - 600 = 102. An offset of 500 falls
// back to 412 - 100 = 312, which brings the slot's upper margin into view. Offsets between the two
// stay. The upper bound is applied last, so in a short view the slot's top wins over the room
// below.
void EvolveMenuController::ScrollToSlot(int slotIndex, float roomBelow) {
    const float depth = -GetSlotPosition(slotIndex).y;
    const float from = m_scrollArea->Offset();
    const float to = std::min(std::max(from, depth + roomBelow - m_scrollArea->VisibleLength()), depth - SLOT_MARGIN);
    Tweens::Value(*this, from, to, SLIDE_DURATION, [this](float offset) { m_scrollArea->SetOffset(offset); });
}

// Selects a slot, or clears the selection when given NO_SLOT or the slot already selected, so a
// second click closes the plate.
void EvolveMenuController::UpdatePlateEquipPosition(int slotIndex) {
    // Has to run before the index changes, because it puts the previously selected slot back in
    // its place.
    ResetAlienSlotPosition();
    m_alienSlotIndex = slotIndex == m_alienSlotIndex ? NO_SLOT : slotIndex;
    m_plateEquip->SetActive(m_alienSlotIndex != NO_SLOT);
    if (m_alienSlotIndex == NO_SLOT) return;

    m_isEvolveMenuTweening = true;
    const Vec2 rest = GetSlotPosition(slotIndex);
    m_plateEquip->SetPosition(rest + Vec2(0, PLATE_EQUIP_OFFSET_Y));
    Tweens::MoveY(SelectedSlot(), rest.y + SELECTED_SLOT_OFFSET_Y, SLIDE_DURATION);
    // The plate starts 68 below the slot and rises by the same 10, so both move together. For slot
    // 9 the slot goes from -412 to -402 and the plate from -480 to -470. Input opens again when
    // the plate arrives.
    Tweens::MoveY(*m_plateEquip, SELECTED_SLOT_OFFSET_Y, SLIDE_DURATION).SetRelative().OnComplete([this] {
        m_isEvolveMenuTweening = false;
        m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::EVOLVE_PLATE_MENU);
    });
    UpdateEquipButtonSprite();
}

void EvolveMenuController::ResetAlienSlotPosition() {
    if (m_alienSlotIndex != NO_SLOT) SelectedSlot().SetPosition(GetSlotPosition(m_alienSlotIndex));
}

void EvolveMenuController::UpdateEquipButtonSprite() {
    const auto [style, key] = EquipButtonLook(SelectedSlot());
    // The plate and the upgrade view each have an equip button, and both must show the same state.
    for (const char* name : {"Plate/Equip", "UpgradeView/Equip"}) {
        auto& button = Child<Button>(name);
        // The button stays enabled in all three looks; `EquipAlien` is what ignores a click on an
        // alien that is equipped or away.
        UIUtils::SetButtonEnabled(button, true, style);
        button.Child<Label>("Label").SetText(Language::Get(key));
    }
}

void EvolveMenuController::EquipAlien(bool playAnim) {
    const AlienSlot& slot = SelectedSlot();
    if (IsEquipped(slot) || IsAway(slot)) return;
    spdlog::info("Equipping {}", slot.AlienId());
    ParseManager::Instance().SetEquippedAlien(slot.GetAlienData(), /*update=*/true);
    // The slot is looked up again inside the callback through the selection, not through the local
    // reference.
    SaveThen([this, playAnim] {
        if (playAnim) PlayEquipAnimation();
        PlaySound(Audio::UI_EQUIP_ALIEN);
        UpdateEquipButtonSprite();
        // Moves the selection frame from the formerly equipped alien to the new one.
        UpdateAlienSlotData();
    });
}

void EvolveMenuController::UpdateResourcesLabel() {
    m_incubator->UpdateLabels(IsFreeHatch());
    if (m_isInUpgradeView) UpdateUpgradeCosts();
}

void EvolveMenuController::BackButtonClicked() {
    if (m_isEvolveMenuTweening) return;
    // Back works in two stages: from the upgrade view to the grid, and from the grid to the main
    // menu.
    if (!m_isInUpgradeView) {
        LoadingManager::Instance().LoadScene(SCENE_TYPE::MAIN_MENU_SCENE);
        return;
    }
    UpdatePlateEquipPosition(NO_SLOT);
    UpdateView(/*isUpgradeView=*/false);
    m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::EVOLVE_MENU);
}

bool EvolveMenuController::AndroidBackButtonClicked() {
    if (!BackKeyGoesToPopups()) BackButtonClicked();
    // The key counts as handled in every case, even when a running tween makes `BackButtonClicked`
    // do nothing.
    return true;
}

}  // namespace mv
