/*
 * Runs the level-up of one card, from the sweeping bars through payment and saving to the reveal
 * of what was gained. SetTargetCard fills the view and starts the bars; a press on the upgrade
 * button checks the cost, pays, and starts Upgrade, which stops the bars, grants the bonuses and
 * saves before it shows anything. NextLevelButtonClicked then either closes the popup or starts
 * ChangeLevel, which ends in SetTargetCard again. m_animating spans both routines and makes the
 * buttons ignore input meanwhile. m_level counts from zero, so texts and level rules go through
 * ShownLevel, which is one higher.
 */
#include "collection/upgrade/PopupUpgradeUI.h"

#include <deque>

#include "account/FeatureHooks.h"
#include "account/session/SessionManager.h"
#include "backend/ParseManager.h"
#include "collection/cards/PowerCard.h"
#include "collection/cards/RuneChooser.h"
#include "collection/upgrade/UpgradeBarUI.h"
#include "collection/upgrade/UpgradeBonusContentUI.h"
#include "collection/workshop/WorkshopPopup.h"
#include "data/cards/CardBalanceData.h"
#include "data/cards/PowerCardFactory.h"
#include "foundation/AudioManager.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/TweenUtils.h"
#include "foundation/UIUtils.h"
#include "services/analytics/AnalyticManager.h"
#include "ui/Busy.h"
#include "ui/effects/CardSlotGlowEffect.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/PriceLabel.h"

namespace mv {
namespace {

// An evolved card gains a rune and more imbues at this level, and again at the top one.
constexpr int RUNE_LEVEL = 30;
constexpr int RUNE_OFFERS = 3;

constexpr float NORMAL_BONUS_OFFSET_Y = 14;
constexpr float NARROW_BONUS_WIDTH = 154;
constexpr float NARROW_BONUS_GAP = 160;
constexpr float BADGE_SLIDE = 200;
constexpr float BADGE_DURATION = 0.3f;

// The levels still to come that unlock something.
std::deque<int> EvolutionQueue(int shownLevel) {
    std::deque<int> levels;
    for (const int stage : Global::CardBalanceData->m_bonusStages) {
        if (stage > shownLevel) levels.push_back(stage);
    }
    // The evolve level is added even when it has been passed, so the queue is never empty and
    // front() may be called on it. With stages 5, 10 and 15 and an evolve level of 20, a shown
    // level of 7 gives 10, 15, 20, and a shown level of 16 gives only 20.
    levels.push_back(Global::CardBalanceData->m_evolveLevel);
    return levels;
}

}  // namespace

MV_NODE_TYPE(PopupUpgradeUI);

void PopupUpgradeUI::OnCreate() {
    PopupUIBase::OnCreate();
    m_previewCard = &Child<PowerCard>("Card");
    m_cardSlotGlow = &Child<CardSlotGlowEffect>("CardGlow");
    m_toLevelGlow = &Child<Sprite>("LevelGlow");
    m_upgradeBars = NumberedChildren<UpgradeBarUI>("Meter");
    m_bonusContents = NumberedChildren<UpgradeBonusContentUI>("Bonus");
    m_evolveContents = NumberedChildren<UpgradeBonusContentUI>("Evolved");
    const auto durations = Layout().Floats("m_upgradeBarDurations");
    // The layout must list a duration for each bar; at() throws if there are fewer.
    for (std::size_t i = 0; i < m_upgradeBars.size(); ++i) m_upgradeBars[i]->InitUpgradeBar(durations.at(i));

    // On the press, not the click: the player is timing it.
    m_confirmBtn = &Child<Button>("Upgrade");
    BindFeedback(*m_confirmBtn);
    m_confirmBtn->Pressed.Subscribe(this, &PopupUpgradeUI::ConfirmButtonClicked);
    BindButton("NextLevel", &PopupUpgradeUI::NextLevelButtonClicked);
    BindButton("Bolt", &PopupUpgradeUI::BoltSparkButtonClicked);
}

// Resets only the buttons, glows and flags. The bars were already filled and started by
// SetTargetCard, which has to run before the popup is shown.
void PopupUpgradeUI::PopupAboutToShow() {
    PopupUIBase::PopupAboutToShow();
    ShowConfirmButton(true);
    m_cardSlotGlow->Reset();
    m_toLevelGlow->SetAlpha(0);
    m_animating = false;
    UpdateBoltSparkSelection(false);
}

void PopupUpgradeUI::SetTargetCard(PowerCardPtr card) {
    // The card comes by value, so ChangeLevel can pass m_targetCardData itself without losing it
    // in the move.
    m_targetCardData = std::move(card);
    m_previewCard->SetPowerCardData(m_targetCardData);
    m_cardSlotGlow->SetFrontLightColor(m_targetCardData->m_color);
    Child<Label>("From/Number").SetText(std::to_string(ShownLevel()));
    Child<Label>("To/Number").SetText(std::to_string(ShownLevel() + 1));
    UpdateBonusContentType();
    UpdateStatSlots();
    UpdateEvolvedContents();
    UpdateRequirementLabels();
}

// Bars and bonus rows share one run through the stats and one queue of unlock levels, bars first.
// With four bars, two stats and a queue of 10, 15, 20, the first two bars show stats, the next two
// are locked until 10 and 15, the first row is locked until 20, and the remaining rows are hidden.
void PopupUpgradeUI::UpdateStatSlots() {
    const PowerCardData& card = *m_targetCardData;
    auto stat = card.m_statList.begin();
    auto unlocks = EvolutionQueue(ShownLevel());
    for (UpgradeBarUI* bar : m_upgradeBars) {
        if (stat != card.m_statList.end()) {
            const CardStatData& shown = **stat++;
            // The range of possible gains depends on the level before the upgrade, since m_level
            // is raised only once the bars are being stopped.
            bar->SetStat(shown, PowerCardFactory::GetIncrementRange(card.m_rarity, card.m_level, shown.GetStatType()),
                         false);
            // SetStat leaves the bar standing still, so the sweep has to be started after it.
            bar->StartUpgradeBar();
        } else {
            bar->Lock(unlocks.front());
            // The last level stays in the queue, so that the rows below still have one to show.
            if (unlocks.size() > 1) unlocks.pop_front();
        }
    }
    for (UpgradeBonusContentUI* row : m_bonusContents) {
        row->SetActive(stat != card.m_statList.end() || !unlocks.empty());
        if (stat != card.m_statList.end()) {
            row->SetStat(**stat++, /*animated=*/false);
        } else if (!unlocks.empty()) {
            // With one entry left, that entry is the evolve level. If the card is already past it,
            // the row shows its final content instead of a lock.
            const bool isReached = unlocks.size() == 1 && card.GetIsExceededLevel20();
            isReached ? row->UnlockLastContent(/*animated=*/false) : row->Lock(unlocks.front());
            unlocks.pop_front();
        }
    }
}

// From EPIC upwards the rows are narrow and stand at -160, 0 and 160. Below that, a row takes the
// width and x of the evolved row with the same index, so the two line up; a row without such a
// partner keeps the narrow placement.
void PopupUpgradeUI::UpdateBonusContentType() {
    const bool hasThreeRows = m_targetCardData->m_rarity >= POWER_CARD_RARITY::EPIC;
    for (int i = 0; i < std::ssize(m_bonusContents); ++i) {
        const bool isWide = !hasThreeRows && i < std::ssize(m_evolveContents);
        m_bonusContents[i]->SetContentWidth(isWide ? m_evolveContents[i]->GetContentWidth() : NARROW_BONUS_WIDTH);
        m_bonusContents[i]->SetX(isWide ? m_evolveContents[i]->Position().x
                                        : static_cast<float>(i - 1) * NARROW_BONUS_GAP);
    }
    Child("Bonuses").SetY(m_targetCardData->GetIsCardEvolved() ? NORMAL_BONUS_OFFSET_Y : 0);
}

void PopupUpgradeUI::UpdateEvolvedContents() {
    Child("EvolvedRows").SetActive(m_targetCardData->GetIsCardEvolved());
    // The order matters: the first evolved row belongs to the rune level and the second to the top
    // level. UpdateNewCardStatContent relies on the same order through front() and back().
    const std::array levels{RUNE_LEVEL, Global::CardBalanceData->GetMaxCardLevel()};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        UpgradeBonusContentUI& row = *m_evolveContents.at(i);
        ShownLevel() >= levels[i] ? row.UnlockEvolvedContent(/*animated=*/false) : row.Lock(levels[i]);
    }
}

void PopupUpgradeUI::UpdateRequirementLabels() {
    const auto& player = ParseManager::Instance();
    const POWER_CARD_COLOR color = m_targetCardData->m_color;
    const auto cost = PowerCardFactory::GetLevelUpResources(m_targetCardData->m_rarity, m_targetCardData->m_level);
    auto& gold = Child<PriceLabel>("GoldCost");
    auto& sparks = Child<PriceLabel>("SparkCost");
    gold.SetPrice(SHOP_ITEM_TYPE::GOLD, cost.m_gold);
    // Only one kind of spark is shown: small if the level costs any, otherwise big. CanPay and Pay
    // still deal with both.
    if (cost.m_smallSparks > 0) {
        sparks.SetRequirement(UIUtils::GetSmallSparkSpriteName(color), cost.m_smallSparks,
                              player.GetSmallColorSparks(color));
    } else {
        sparks.SetRequirement(UIUtils::GetBigSparkSpriteName(color), cost.m_bigSparks, player.GetBigColorSparks(color));
    }
    sparks.SetActive(cost.m_smallSparks > 0 || cost.m_bigSparks > 0);
    // Gold mirrors the spark label around the middle: sparks at 60 put gold at -60. Without a
    // spark cost, gold stands alone at 0.
    gold.SetX(sparks.IsActive() ? -sparks.Position().x : 0);
    Child<Label>("Bolt/Count").SetText(std::to_string(player.GetBoltSpark()));
}

// The upgrade button and the next-level button take turns. BoltSparkButtonClicked also reads the
// upgrade button's state to tell whether an upgrade is still to come.
void PopupUpgradeUI::ShowConfirmButton(bool shown) {
    m_confirmBtn->SetActive(shown);
    Child("Costs").SetOpacity(shown ? 1 : 0.3f);
    Child("NextLevel").SetActive(!shown);
}

// Changes only the flag and the mark. The bars keep their own hold, which BoltSparkButtonClicked
// sets and which SetTargetCard clears by setting them up anew.
void PopupUpgradeUI::UpdateBoltSparkSelection(bool selected) {
    m_isBoltSparkSelected = selected;
    Child("BoltSelected").SetActive(selected);
}

// Choosing a bolt spark spends nothing yet and can be undone by a second click; Pay takes it. The
// choice is open only before the upgrade and with at least one bolt spark in hand.
void PopupUpgradeUI::BoltSparkButtonClicked() {
    if (m_animating || !m_confirmBtn->IsActive() || ParseManager::Instance().GetBoltSpark() <= 0) return;
    UpdateBoltSparkSelection(!m_isBoltSparkSelected);
    for (UpgradeBarUI* bar : m_upgradeBars) bar->HoldAtMax(m_isBoltSparkSelected);
}

void PopupUpgradeUI::CancelButtonClicked() {
    if (m_animating) return;
    for (UpgradeBarUI* bar : m_upgradeBars) bar->PauseUpgradeBar();
    PopupUIBase::CancelButtonClicked();
}

void PopupUpgradeUI::ConfirmButtonClicked() {
    if (m_animating || !m_isActive) return;
    ButtonClicked();
    PopupUIBase::ConfirmButtonClicked();
    if (!IsRecordsCard(m_targetCardData, *this)) return;
    // The cost is looked up before Upgrade raises m_level; afterwards the same call would give the
    // price of the following level.
    const auto cost = PowerCardFactory::GetLevelUpResources(m_targetCardData->m_rarity, m_targetCardData->m_level);
    if (!CanPay(cost)) return;
    Pay(cost);
    Start(Upgrade());
}

// If not, the player is told what is missing.
bool PopupUpgradeUI::CanPay(const LevelUpResources& cost) const {
    const auto& player = ParseManager::Instance();
    // Sparks are checked before gold, so the shop is offered only to a player whose sparks
    // suffice. If both kinds are short, the message names the small ones.
    const bool lacksSmall = player.GetSmallColorSparks(m_targetCardData->m_color) < cost.m_smallSparks;
    if (lacksSmall || player.GetBigColorSparks(m_targetCardData->m_color) < cost.m_bigSparks) {
        m_manager->ShowMessage(lacksSmall ? "msg_no_small_sparks" : "msg_no_big_sparks");
        return false;
    }
    return m_manager->CanPayOrOfferShop(SHOP_ITEM_TYPE::GOLD, cost.m_gold);
}

// Amounts are negated because the setters are used in relative mode. This changes the record only;
// the SaveUser call in Upgrade writes it out together with the raised card.
void PopupUpgradeUI::Pay(const LevelUpResources& cost) const {
    auto& player = ParseManager::Instance();
    player.SetGold(-cost.m_gold, /*relative=*/true);
    player.SetSmallColorSparks(-cost.m_smallSparks, m_targetCardData->m_color, /*relative=*/true);
    player.SetBigColorSparks(-cost.m_bigSparks, m_targetCardData->m_color, /*relative=*/true);
    if (!m_isBoltSparkSelected) return;
    player.SetBoltSpark(-1, /*relative=*/true);
    // The level is not raised yet, so the reached level is one above the shown one: a card shown
    // as 5 is reported as 6.
    AnalyticManager::Instance().SendUpgradeCardWithBolt(ShownLevel() + 1);
}

Routine PopupUpgradeUI::Upgrade() {
    // Set before the first wait, so that a second press can't pay again while this upgrade is
    // running.
    m_animating = true;
    ++m_targetCardData->m_level;
    // The gains have to be added before GrantLevelBonuses, which may add a new stat that no bar
    // was swept for.
    const int grownStats = StopBars();
    // The record takes the card together with the price, so that no save can hold the one without the other.
    GrantLevelBonuses();
    ParseManager::Instance().UpdateCardFromInventory(m_targetCardData);
    // The save lends the card as it now is, if it is the one lent.
    FeatureHooks::Instance().UpdateLentCard(m_targetCardData);
    PlaySound(Audio::CARD_UPGRADE_START);

    const auto saved = std::make_shared<ParseResult>();
    {
        // The scope ends with the save, so the busy state is lifted before the trails play.
        const BusyScope busy;
        co_await WaitSeconds(1);  // time to read the gains
        co_await ParseManager::Instance().SaveUser(saved);
    }
    // The reveal depends on a successful save, while m_animating is released in either case.
    if (saved->Success) {
        // The saved card holds the first offer, in case the player never chooses.
        if (m_runeIndex >= 0) m_targetCardData->SetRuneData(std::nullopt, m_runeIndex);
        ShowConfirmButton(false);
        // The label uses the same test as NextLevelButtonClicked, so "done" appears exactly when
        // the click will close the popup.
        Child<Label>("NextLevel/Label").SetText(Language::Get(CanGoOn() ? "ui_next_level" : "ui_done"));
        Child<Label>("Bolt/Count").SetText(std::to_string(ParseManager::Instance().GetBoltSpark()));
        co_await ShowTrails(grownStats);
        m_manager->NotifyPopupUIUpdate(*this);
        if (m_runeIndex >= 0) ShowSelectRunePopup();
    }
    m_animating = false;
}

// Bar i belongs to stat i, as UpdateStatSlots laid them out. A locked bar returns 0 and is skipped
// before at(i), which would throw if the card had fewer stats than there are bars.
int PopupUpgradeUI::StopBars() {
    int grown = 0;
    for (std::size_t i = 0; i < m_upgradeBars.size(); ++i) {
        const int increment = m_upgradeBars[i]->StopUpgradeBar();
        if (increment <= 0) continue;
        CardStatData& stat = *m_targetCardData->m_statList.at(i);
        stat.SetBaseValue(stat.GetBaseValue() + increment);
        ++grown;
    }
    return grown;
}

// Needs the raised level, because both the bonus stages and the rune level are compared with the
// level just reached.
void PopupUpgradeUI::GrantLevelBonuses() {
    PowerCardData& card = *m_targetCardData;
    if (Global::CardBalanceData->IsCardReadyToGainBonus(ShownLevel())) PowerCardFactory::EvolvePowerCardData(card);
    SessionManager::Instance().SetTopCardLevel(card.m_level);
    SessionManager::Instance().AddCardUpgrade();

    // -1 means there is no rune to choose. It is reset first because the early return and an empty
    // offer list both leave it as it is, and Upgrade would otherwise open the chooser for an
    // earlier rune.
    m_runeIndex = -1;
    if (ShownLevel() != RUNE_LEVEL && !card.GetIsMaxLevel()) return;
    m_runeList = Global::CardBalanceData->GetRandomRuneDataList(card, RUNE_OFFERS);
    // The first offer fills the new rune place for the save; the index of that place is kept so
    // that the chooser can put the player's pick there.
    if (!m_runeList.empty()) m_runeIndex = card.EvolveCard(m_runeList.front());
}

// Going on stops at the top level, and at the evolve level for a card that has not evolved yet.
bool PopupUpgradeUI::CanGoOn() const {
    const PowerCardData& card = *m_targetCardData;
    return !card.GetIsMaxLevel() && (!card.GetIsEvolveLevel() || card.GetIsCardEvolved());
}

Routine PopupUpgradeUI::ShowTrails(int count) {
    for (int i = 0; i < count; ++i) {
        m_upgradeBars[i]->ShowTrailParticle(m_previewCard->IconWorldPosition());
        PlaySound(Audio::CARD_UPGRADE_TRAIL);
        co_await WaitSeconds(0.12f);
    }
    // The wait shrinks as trails are added, so the reveal comes shortly after the first one lands
    // at 0.35 s: one trail gives 0.12 + 0.25 = 0.37 s, three give 0.36 + 0.05 = 0.41 s.
    if (count > 0) co_await WaitSeconds(UpgradeBarUI::TRAIL_DURATION - 0.1f * static_cast<float>(count));
    m_cardSlotGlow->PlayEffect();
    UpdateNewCardStatContent();
    m_previewCard->SetPowerCardData(m_targetCardData);
    TweenUtils::FadeIn(*m_toLevelGlow, BADGE_DURATION);
    PlaySound(Audio::CARD_UPGRADE);
}

void PopupUpgradeUI::UpdateNewCardStatContent() {
    const PowerCardData& card = *m_targetCardData;
    const std::size_t stats = card.m_statList.size();
    const std::size_t bars = m_upgradeBars.size();
    // A new stat is the last in the list, and its place follows from the count. With four bars, a
    // fourth stat goes to the last bar and a fifth to the first bonus row.
    if (Global::CardBalanceData->IsCardReadyToGainBonus(ShownLevel())) {
        if (stats <= bars) {
            m_upgradeBars.at(stats - 1)->UnlockNewStat(*card.m_statList.back());
        } else if (stats - bars <= m_bonusContents.size()) {
            m_bonusContents[stats - bars - 1]->SetStat(*card.m_statList.back(), /*animated=*/true);
        }
    }
    // Taking the larger number first keeps the unsigned subtraction from wrapping: with four bars,
    // three stats give row 0 and six stats give row 2.
    const std::size_t firstFreeRow = std::max(stats, bars) - bars;
    if (card.GetIsEvolveLevel() && firstFreeRow < m_bonusContents.size()) {
        m_bonusContents[firstFreeRow]->UnlockLastContent(/*animated=*/true);
    }
    if (ShownLevel() == RUNE_LEVEL) m_evolveContents.front()->UnlockEvolvedContent(/*animated=*/true);
    if (card.GetIsMaxLevel()) m_evolveContents.back()->UnlockEvolvedContent(/*animated=*/true);
}

void PopupUpgradeUI::ShowSelectRunePopup() {
    auto& popup = m_manager->GetPopup(POPUP_TYPE::CARD_EVOLVE);
    if (auto* chooser = dynamic_cast<RuneChooser*>(&popup)) {
        chooser->SetSelectRunePopup(m_targetCardData, m_runeIndex, m_runeList);
    }
    // The chooser may have changed the rune, so the preview is drawn again when it closes. The
    // handler removes itself, since the popup is used again and handlers would otherwise pile up.
    popup.PopupUIAboutToHideCallback.Subscribe(this, [this](PopupUIBase& closing) {
        closing.PopupUIAboutToHideCallback.Unsubscribe(this);
        m_previewCard->SetPowerCardData(m_targetCardData);
    });
    m_manager->ShowPopup(popup);
}

void PopupUpgradeUI::NextLevelButtonClicked() {
    if (m_animating) return;
    if (!CanGoOn()) {
        CancelButtonClicked();
        return;
    }
    // The next price appears while the badges are still moving. The upgrade button is visible by
    // then too, but m_animating holds presses off until ChangeLevel has restarted the bars.
    UpdateRequirementLabels();
    UpdateBoltSparkSelection(false);
    ShowConfirmButton(true);
    Start(ChangeLevel());
}

// The reached level's badge takes the left place, and the old one comes back in from the right as the next.
Routine PopupUpgradeUI::ChangeLevel() {
    m_animating = true;
    Node& from = Child("From");
    Node& to = Child("To");
    const Vec2 left = from.Position();
    const Vec2 right = to.Position();
    Tweens::FadeTree(from, 0, BADGE_DURATION);
    Tweens::MoveX(from, left.x - BADGE_SLIDE, BADGE_DURATION);
    Tweens::Move(to, left, BADGE_DURATION).SetEase(Ease::InOutQuart);
    // The badge swells to 1.8 in the first 0.15 s and shrinks back in the second, so it arrives at
    // its normal size.
    Tweens::Scale(to, 1.8f, BADGE_DURATION / 2).SetEase(Ease::InQuart);
    Tweens::Scale(to, 1, BADGE_DURATION / 2).SetDelay(BADGE_DURATION / 2).SetEase(Ease::OutQuart);
    co_await WaitSeconds(BADGE_DURATION);

    Tweens::Fade(*m_toLevelGlow, 0, BADGE_DURATION);
    // After an upgrade from 5 to 6, the badge that showed 5 has faded out on the left; it now gets
    // 7 and enters from 200 units right of its goal.
    from.Child<Label>("Number").SetText(std::to_string(ShownLevel() + 1));
    from.SetX(right.x + BADGE_SLIDE);
    Tweens::FadeTree(from, 1, BADGE_DURATION);
    Tweens::MoveX(from, right.x, BADGE_DURATION);
    co_await WaitSeconds(BADGE_DURATION);

    // Unfinished tweens are completed first, or they could still move the badge after it is put
    // back.
    Tweens::Complete(from);
    // The nodes return to their own sides and SetTargetCard writes 6 and 7 into them, so the
    // picture stays the same while From is the left badge again for the next round.
    from.SetPosition(left);
    to.SetPosition(right);
    SetTargetCard(m_targetCardData);
    m_animating = false;
}

}  // namespace mv
