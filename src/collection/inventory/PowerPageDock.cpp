/*
 * Keeps the equipped power page and its display in step. A page turn or a newly equipped card
 * first changes the shared state in UserPlayer, and for a page also the index in ParseManager;
 * Refresh then redraws slots, stats and colour bonus from that state. PageChanged is raised last,
 * so its listeners find the new page in place. The comparison calls preview a card's effect on the
 * stats without equipping it.
 */
#include "collection/inventory/PowerPageDock.h"

#include "account/session/UserPlayer.h"
#include "backend/ParseManager.h"
#include "data/cards/PowerCardFactory.h"
#include "engine/text/Label.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/UIUtils.h"
#include "game/hud/PowerSlot.h"
#include "ui/toolbars/StatToolbar.h"
#include "ui/widgets/GuildDeckTimerOverlay.h"
#include "ui/widgets/PageIndicator.h"
#include "ui/widgets/PowerIndicatorUI.h"

namespace mv {
namespace {

constexpr float COMPARE_STAT_POS_Y = -13;
constexpr float FADE_DURATION = 0.15f;
constexpr Color GAIN_COLOR{0, 1, 0, 1};
// The stat that three cards of a colour raise, by `POWER_CARD_COLOR`.
constexpr std::array BONUS_ICONS{"icon_hp", "icon_energy", "icon_arrow", "icon_melee", "icon_weapon"};

// Works out the stats as if the card sat in the slot, and returns the difference from the present
// stats. The page holds shared pointers, so the equipped cards are copied first and the trial
// calculation works on the copies. A null card gives the change from emptying the slot.
PlayerUnitStat StatChangeWith(const PowerCardPtr& card, int slotIndex) {
    auto& user = UserPlayer::Instance();
    PowerPage page = user.EquippedPowers();
    for (PowerCardPtr& slot : page) {
        if (slot) slot = slot->CreateCopy();
    }
    page.at(slotIndex) = card;
    user.SetComparisonData(page);
    const PlayerUnitStat stat = user.CreateNewPlayerStat();
    // Cleared at once, or later stat calculations would still use the trial page.
    user.SetComparisonData(std::nullopt);
    return PlayerUnitStat::Subtraction(stat, user.UnitStat());
}

}  // namespace

MV_NODE_TYPE(PowerPageDock);

void PowerPageDock::OnCreate() {
    m_powerSlots = NumberedChildren<PowerSlot>("Slot");
    m_addLabels = NumberedChildren<Label>("Change");
    m_statToolbar = &Child<StatToolbar>("StatToolbar");
    m_pageIndicator = &Child<PageIndicator>("Pages");
    m_pageIndicator->SetMaxPage(Layout().Int("pageCount"));

    for (PowerSlot* slot : m_powerSlots) {
        // The slot reports both showing and hiding of its info; just the showing is passed on as a
        // tap.
        slot->PowerSlotShowInfoCallback.Subscribe(this, [this](PowerSlot& tapped, bool show) {
            if (show) SlotTapped.Raise(tapped);
        });
    }
    BindButton("NextPage", [this] { TurnPage(1); });
    BindButton("PreviousPage", [this] { TurnPage(-1); });
    Child("PageButtons").SetActive(ParseManager::Instance().IsTutorialCompleted(Global::KEY_AFTER_USE_CARD));
    ShowSlotIndicators(false);
}

void PowerPageDock::TurnPage(int step) {
    const int pages = m_pageIndicator->MaxPage();
    // Adding the page count keeps the sum from going negative: with 3 pages, stepping back from
    // page 0 gives (0 - 1 + 3) % 3 = 2. The layout's page count must not be 0.
    UpdatePowerSlotsPage((ParseManager::Instance().GetEquippedIndex() + step + pages) % pages);
}

void PowerPageDock::UpdatePowerSlotsPage(int page) {
    auto& player = ParseManager::Instance();
    auto& user = UserPlayer::Instance();
    // Read before SetEquippedIndex overwrites it, since PageChanged carries the old page.
    const int previous = player.GetEquippedIndex();
    Child<GuildDeckTimerOverlay>("GuildDeckOverlay").ShowForPage(page);
    PowerSlot::UpdateLockState(m_powerSlots, page);

    // Cards of the outgoing page are reset while EquippedPowers() still returns them; empty slots
    // are null.
    for (const PowerCardPtr& card : user.EquippedPowers()) {
        if (card) card->Reset();
    }
    player.SetEquippedIndex(page);
    user.SetEquippedPowers(player.GetEquippedPowers(page));
    m_pageIndicator->SetPage(page);
    Refresh();
    PageChanged.Raise(previous);
}

void PowerPageDock::EquipCardOnSlot(PowerCardPtr card, int slotIndex) {
    auto& user = UserPlayer::Instance();
    // The outgoing card must be reset before SetEquippedPower replaces it.
    if (const PowerCardPtr& replaced = user.EquippedPowers().at(slotIndex)) replaced->Reset();
    user.SetEquippedPower(std::move(card), slotIndex);
    Refresh();
}

void PowerPageDock::Refresh() {
    auto& user = UserPlayer::Instance();
    // One card's passive can lower the cost of the others.
    user.UpdateTotalManaReduction();
    for (std::size_t i = 0; i < m_powerSlots.size(); ++i)
        m_powerSlots[i]->SetPowerCardData(user.EquippedPowers().at(i));
    m_statToolbar->UpdateStatToolbar();
    UpdateEquippedCardsColorBonus();
}

void PowerPageDock::UpdateEquippedCardsColorBonus() {
    const auto& user = UserPlayer::Instance();
    const POWER_CARD_COLOR color = user.GetPowerCardsMatchingColor();
    Node& bonus = Child("ColorBonus");
    // Without a matching colour the value is not a real one, and must not reach the icon lookup
    // below.
    bonus.SetActive(IsRealValue(color));
    if (!bonus.IsActive()) return;
    bonus.Child<Sprite>("FillLight").SetSprite("ui_toolbar_flt_" + PowerCardFactory::GetColorName(color));
    bonus.Child<Sprite>("Icon").SetSprite(BONUS_ICONS.at(ToIndex(color)));
    bonus.Child<Label>("Label").SetText(fmt::format("+{}%", user.CalculateCardBonusValue(color)));
}

void PowerPageDock::SetNavigationButtonsVisible(bool visible) {
    Node& buttons = Child("PageButtons");
    // Stops a fade that is still running, so that quick show and hide calls don't pull the alpha
    // both ways. Touch changes at once, without waiting for the fade.
    Tweens::Kill(buttons);
    Tweens::FadeTree(buttons, visible ? 1 : 0, FADE_DURATION);
    for (Button* button : buttons.FindAll<Button>(/*includeInactive=*/true)) button->SetTouchable(visible);
}

std::optional<int> PowerPageDock::DropTargetAt(Vec2 point) const {
    for (int i = 0; i < std::ssize(m_powerSlots); ++i) {
        // Locked slots are passed over, so a drop there counts as a miss.
        if (m_powerSlots[i]->IsUnlocked() && m_powerSlots[i]->IsTouchWithinCollider2D(point)) return i;
    }
    return std::nullopt;
}

void PowerPageDock::ShowComparison(int slotIndex, const PowerCardPtr& card) {
    Node& marker = Child("SlotSelection");
    marker.SetActive(true);
    marker.SetPosition(m_powerSlots.at(slotIndex)->Position());

    const PlayerUnitStat changes = StatChangeWith(card, slotIndex);
    // The alien's stats are numbered like the flat stats of a card.
    for (const UNIT_STAT_TYPE stat : EnumValues<UNIT_STAT_TYPE>()) {
        // Each stat is rewritten on every call, so a drag can go from slot to slot without
        // HideComparison in between. A gain of 3 reads "+3" in green and a loss of 2 reads "-2" in
        // the warning colour; an unchanged stat hides its label and puts the toolbar's label back
        // at 0.
        const int change = changes[stat];
        Label& label = *m_addLabels.at(ToIndex(stat));
        label.SetActive(change != 0);
        label.SetText(fmt::format("{:+}", change));
        label.SetColor(change > 0 ? GAIN_COLOR : UIUtils::WARNING_COLOR);
        m_statToolbar->SetStatLabelPosition(static_cast<CARD_STAT_TYPE>(stat), change != 0 ? COMPARE_STAT_POS_Y : 0);
    }
}

void PowerPageDock::HideComparison() {
    Child("SlotSelection").SetActive(false);
    for (Label* label : m_addLabels) label->SetActive(false);
    m_statToolbar->SetStatLabelsPosition(0);
}

void PowerPageDock::ShowSlotIndicators(bool show) {
    const auto indicators = NumberedChildren<PowerIndicatorUI>("Indicator");
    for (std::size_t i = 0; i < indicators.size(); ++i) {
        // A locked slot's indicator is stopped even when the others are shown.
        show&& m_powerSlots.at(i)->IsUnlocked() ? indicators[i]->PlayAnim() : indicators[i]->StopAnim();
    }
}

}  // namespace mv
