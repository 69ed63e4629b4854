/*
 * Runs the view in which one alien is shown large, levelled up and equipped. Two panels take
 * turns: the shown one slides out while the other, filled with the neighbouring slot, slides in. A
 * level-up goes from the button through the checks of level and price to the player's data, then
 * to a save, and the animation starts from the save's callback. Slides and evolve animations both
 * raise m_isEvolveMenuTweening, and swipes are ignored until it is lowered again.
 */
#include "account/session/SessionManager.h"
#include "backend/ParseManager.h"
#include "collection/aliens/AlienSlot.h"
#include "collection/aliens/EvolveMenuController.h"
#include "collection/aliens/EvolveMenuUI.h"
#include "data/enums/BoardEnums.h"
#include "data/units/AlienCollectionData.h"
#include "engine/particles/Particles.h"
#include "foundation/Global.h"
#include "services/analytics/AnalyticManager.h"
#include "ui/TouchInputUI.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/PriceLabel.h"
#include "world/tutorial/TutorialMenuManager.h"

namespace mv {
namespace {

constexpr float EVOLVE_MENU_OFFSET_X = 700;
constexpr float GOLD_BESIDE_SPIRIT_X = -56;
constexpr float FLASH_DURATION = 0.3f;

// Looked up by the level the slot reports at the time of the call, so a price read before a
// level-up need not hold after it.
int GoldCost(const AlienSlot& slot) { return Global::AlienCollectionData->GetUpgradeGoldCost(slot.AlienLevel()); }

int SpiritCost(const AlienSlot& slot) { return Global::AlienCollectionData->GetUpgradeSparkCost(slot.AlienLevel()); }

}  // namespace

void EvolveMenuController::BindUpgradeView() {
    BindButton("UpgradeView/Equip", [this] { EquipAlien(/*playAnim=*/true); });
    BindButton("UpgradeView/Upgrade", &EvolveMenuController::UpgradeButtonClicked);
    Child<TouchInputUI>("SwipeArea").TouchInputSwipeCallback.Subscribe(this, [this](DIRECTION direction) {
        // Only sideways swipes count. A swipe to the left asks for the next alien, which then
        // comes in from the right, following the finger.
        if (m_isEvolveMenuTweening || (direction != DIRECTION::LEFT && direction != DIRECTION::RIGHT)) return;
        ButtonClicked();
        ShowNeighbour(direction == DIRECTION::LEFT ? 1 : -1);
    });

    m_evolveMenus = {&Child<EvolveMenuUI>("Panel0"), &Child<EvolveMenuUI>("Panel1")};
    for (EvolveMenuUI* panel : m_evolveMenus) {
        BindButton(panel->Child<Button>("Next"), [this] { ShowNeighbour(1); });
        BindButton(panel->Child<Button>("Previous"), [this] { ShowNeighbour(-1); });
        // Lowers the flag that ShowUpgrade raised. Without this event, swipes would stay blocked
        // after a level-up.
        panel->EvolveAnimationEndedCallback.Subscribe(this, [this] {
            m_isEvolveMenuTweening = false;
            m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::EVOLVE_UPGRADE_MENU);
        });
    }
}

void EvolveMenuController::UpdateView(bool isUpgradeView) {
    m_isInUpgradeView = isUpgradeView;
    for (const char* part : {"Grid", "Incubator"}) Child(part).SetActive(!isUpgradeView);
    Child("UpgradeView").SetActive(isUpgradeView);
}

void EvolveMenuController::PlateUpgradeButtonClicked() {
    UpdateView(/*isUpgradeView=*/true);
    ResetAlienSlotPosition();
    ShownPanel().SetAlienData(SelectedSlot(), /*updateLabel=*/true);
    UpdateEquipButtonSprite();
    UpdateResourcesLabel();
    // With a single alien there is nothing to page to, and ShowNeighbour would return at once.
    for (EvolveMenuUI* panel : m_evolveMenus) panel->SetNavigationButtonVisible(AlienCount() > 1);
    m_tutorialMenuManager->ActivateMenuTutorial(TUTORIAL_MENU_STATE::EVOLVE_UPGRADE_MENU);
}

void EvolveMenuController::ShowNeighbour(int step) {
    const int count = AlienCount();
    if (count < 2) return;
    // Adding the count keeps the left side of % from going negative. With 5 aliens, index 0 and
    // step -1 give (0 - 1 + 5) % 5 = 4, and index 4 with step 1 wraps to 0.
    m_alienSlotIndex = (m_alienSlotIndex + step + count) % count;
    m_isEvolveMenuTweening = true;

    // Step 1 brings the new panel in from 700 while the old one leaves to -700; step -1 mirrors
    // both.
    const float entryX = EVOLVE_MENU_OFFSET_X * static_cast<float>(step);
    // Must be taken before the index flips below, because ShownPanel() returns the other panel
    // afterwards.
    EvolveMenuUI& leaving = ShownPanel();
    Tweens::MoveX(leaving, -entryX, SLIDE_DURATION).OnComplete([&leaving] { leaving.SetActive(false); });
    m_evolveMenuIndex = 1 - m_evolveMenuIndex;
    EvolveMenuUI& entering = ShownPanel();
    entering.SetActive(true);
    entering.SetX(entryX);
    entering.SetAlienData(SelectedSlot(), /*updateLabel=*/true);
    Tweens::MoveX(entering, 0, SLIDE_DURATION).OnComplete([this] { m_isEvolveMenuTweening = false; });
    UpdateEquipButtonSprite();
    UpdateResourcesLabel();
}

void EvolveMenuController::UpdateUpgradeCosts() {
    const AlienSlot& slot = SelectedSlot();
    Child("MaxLevel").SetActive(!slot.CanUpgrade());
    Child("Costs").SetActive(slot.CanUpgrade());
    // With no further level to buy, no price is looked up.
    if (!slot.CanUpgrade()) return;

    auto& spirit = Child<PriceLabel>("SpiritCost");
    spirit.SetPrice(SHOP_ITEM_TYPE::SPIRIT, SpiritCost(slot));
    // A level that costs no spirit hides this label. It has to be settled before the gold label is
    // placed, which moves left to make room only when the spirit price is visible.
    spirit.SetActive(SpiritCost(slot) > 0);
    auto& gold = Child<PriceLabel>("GoldCost");
    gold.SetPrice(SHOP_ITEM_TYPE::GOLD, GoldCost(slot));
    gold.SetX(spirit.IsActive() ? GOLD_BESIDE_SPIRIT_X : 0);
}

void EvolveMenuController::UpgradeButtonClicked() {
    m_tutorialMenuManager->HideMenuTutorial();
    AlienSlot& slot = SelectedSlot();
    if (!slot.CanUpgrade()) {
        // A slot can be stuck for two reasons. Below the global maximum, the alien's stars set the
        // limit and more of them would raise it; at the maximum nothing helps.
        const bool wouldStarsHelp = slot.AlienLevel() < Global::GetMaxAlienUpgrade();
        m_popupManager->ShowMessage(wouldStarsHelp ? "msg_max_alien_upgrade" : "msg_max_alien_rank");
    } else if (ParseManager::Instance().GetSpirit() < SpiritCost(slot)) {
        // Too few spirits ends in a message only, whereas the gold check can lead to the shop.
        // Spirits come first, so gold is not asked about when the upgrade would fail anyway.
        m_popupManager->ShowMessage("msg_no_spirits");
    } else if (m_popupManager->CanPayOrOfferShop(SHOP_ITEM_TYPE::GOLD, GoldCost(slot))) {
        Upgrade(slot);
    }
}

void EvolveMenuController::Upgrade(AlienSlot& slot) {
    auto& player = ParseManager::Instance();
    player.IncreaseAlienLevelInfo(slot.AlienId(), /*level=*/1, /*star=*/0);
    // The amounts are negative and relative, so they are taken off the balance instead of
    // replacing it.
    player.SetGold(-GoldCost(slot), /*relative=*/true);
    player.SetSpirit(-SpiritCost(slot), /*relative=*/true);
    SessionManager::Instance().AddAlienUpgrade();
    SessionManager::Instance().SetTopAlienLevel(player.GetAlienLevelInfo(slot.AlienId()).level);
    // The slot is captured by reference and used when the callback runs, so it has to outlive the
    // save.
    SaveThen([this, &slot] { ShowUpgrade(slot); });
}

void EvolveMenuController::ShowUpgrade(AlienSlot& slot) {
    m_isEvolveMenuTweening = true;
    ShownPanel().PlayEvolveAnimation();
    const std::string id = slot.AlienId();
    // The slot is given its own id again now that the level has changed; the lines below take the
    // alien's data and level from it.
    slot.SetAlien(id);
    auto& player = ParseManager::Instance();
    // The equipped alien is held separately by the player, so it needs the new data as well.
    if (id == player.GetEquippedAlienName()) player.SetEquippedAlien(slot.GetAlienData(), /*update=*/true);
    UpdateResourcesLabel();
    // Unlike when a panel is opened or paged to, the labels are left alone here because the evolve
    // animation is running.
    ShownPanel().SetAlienData(slot, /*updateLabel=*/false);
    AnalyticManager::Instance().SendAlienLevel(id, slot.AlienLevel());
}

void EvolveMenuController::PlayEquipAnimation() {
    auto& flash = Child<Sprite>("EquipFlash");
    // Equipping again during a flash restarts it from dark instead of letting two fades compete.
    Tweens::Kill(flash);
    flash.SetAlpha(0);
    // Two yoyo loops are one fade in and one fade out, 0.6 s together, which leaves the flash
    // invisible again.
    Tweens::Fade(flash, 1, FLASH_DURATION).SetLoops(2, Loop::Yoyo);
    flash.Child<Particles>("Rising").Play();
}

}  // namespace mv
