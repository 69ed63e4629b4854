/*
 * Shows what a player needs before a level: its title, goal, cost and daily rewards, the alien,
 * and the power cards, page by page. SetLevelInfoUI or SetEventLevelInfoUI has to run before the
 * popup shows. An event level brings its data along, while for the others PopupAboutToShow finds
 * none and starts LoadLevelData, which fills the labels when the answer arrives. Hiding the popup
 * drops the data, so that the next opening does not show the old level.
 */
#include "world/level/PopupLevelUI.h"

#include <fmt/format.h>

#include "account/TimeManager.h"
#include "account/session/UserPlayer.h"
#include "account/session/ZoneManager.h"
#include "backend/ParseManager.h"
#include "data/cards/PowerCardFactory.h"
#include "data/levels/LevelData.h"
#include "foundation/CountdownTimer.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/LoadingManager.h"
#include "foundation/UIUtils.h"
#include "game/hud/PowerSlot.h"
#include "ui/effects/SequentialLightEffect.h"
#include "ui/popup/CardPreview.h"
#include "ui/popup/PopupManager.h"
#include "ui/toolbars/StatToolbar.h"
#include "ui/widgets/GuildDeckTimerOverlay.h"
#include "ui/widgets/PageIndicator.h"
#include "ui/widgets/PriceLabel.h"
#include "ui/widgets/RewardIcon.h"
#include "world/event/EventLevelManager.h"

namespace mv {
namespace {

constexpr float REWARD_START_Y = -100;
constexpr float REWARD_SLIDE_DURATION = 0.3f;
constexpr float REWARD_GAP = 96;

std::string TitleOf(const LevelData& level) {
    const auto& zones = ZoneManager::Instance();
    switch (level.m_levelType) {
        case LEVEL_TYPE::DAILY:
        case LEVEL_TYPE::EVENT: return zones.GetZoneTitle();
        case LEVEL_TYPE::COLOR: return ZoneManager::GetColorStageName(zones.GetSelectedColorWorld());
        // The remaining types, survival levels among them, are named by their index.
        default: return ZoneManager::GetStageName(level.m_levelIndex);
    }
}

// Empty for the usual goal, which is to destroy every robot.
std::string GoalOf(const LevelData& level) {
    if (level.m_levelType != LEVEL_TYPE::SURVIVE) return {};
    return fmt::format(fmt::runtime(Language::Get("ui_level_survive")), level.m_levelTurns);
}

// TOTAL for a world that has none.
POWER_CARD_COLOR ColorOf(WORLD_TYPE world) {
    if (world == WORLD_TYPE::COLOR_WORLD) return ZoneManager::Instance().GetSelectedColorWorld();
    if (world == WORLD_TYPE::EVENT_WORLD) return EventLevelManager::Instance().GetEventDayColor();
    return POWER_CARD_COLOR::TOTAL;
}

void ShowInColor(Sprite& sprite, const std::string& prefix, POWER_CARD_COLOR color) {
    // Without a real colour the sprite is hidden, and no sprite name is built from a value that
    // has none.
    sprite.SetActive(IsRealValue(color));
    if (IsRealValue(color)) sprite.SetSprite(prefix + PowerCardFactory::GetColorName(color));
}

}  // namespace

MV_NODE_TYPE(PopupLevelUI);

void PopupLevelUI::OnCreate() {
    PopupUIBase::OnCreate();
    m_rewardContent = &Child("Rewards");
    // The resting place is read once, before UpdateRewardContent first moves the rewards, and
    // serves as the end of each slide.
    m_defaultRewardPosY = m_rewardContent->Position().y;
    m_powerSlots = NumberedChildren<PowerSlot>("Slot");
    for (PowerSlot* slot : m_powerSlots)
        slot->PowerSlotShowInfoCallback.Subscribe(this, &PopupLevelUI::ShowCardPreview);

    m_guildDeckOverlay = &Child<GuildDeckTimerOverlay>("GuildDeckOverlay");
    // When the guild deck is refreshed while the popup is open, this brings the confirm button
    // back without a page turn.
    m_guildDeckOverlay->OnGuildDeckRefreshCallback.Subscribe(this, &PopupLevelUI::UpdateConfirmButton);

    // Until that tutorial step is done the arrows are hidden, so the player stays on the page
    // chosen at opening. The state is read once, when the popup is created.
    const bool canTurnPages = ParseManager::Instance().IsTutorialCompleted(Global::KEY_AFTER_USE_CARD);
    BindButton("Next", [this] { TurnPage(1); }).SetActive(canTurnPages);
    BindButton("Previous", [this] { TurnPage(-1); }).SetActive(canTurnPages);
    BindButton("Hive", [] { LoadingManager::Instance().LoadScene(SCENE_TYPE::HIVE_MENU_SCENE); });

    TimeManager::Instance().NextDayCountdownTimerCallback.Subscribe(
        this, [this](CountdownTimer& timer) { Child<Label>("Timer").SetText(timer.ToString()); });
}

void PopupLevelUI::SetLevelInfoUI(int index, WORLD_TYPE world) {
    m_levelIndex = index;
    m_worldType = world;
    Child("DayClock").SetActive(world == WORLD_TYPE::DAILY_WORLD);
    // Set here as well as in the countdown's callback, so that the clock is right before the next
    // tick.
    Child<Label>("Timer").SetText(TimeManager::Instance().GetNextDayTimer().ToString());

    const auto& player = ParseManager::Instance();
    const int pages = player.GetPowerPageCount();
    Child<PageIndicator>("Pages").SetMaxPage(pages);
    UpdateAlien();
    // The stored index can lie outside the pages at hand: with three pages, 0 to 2 are kept and 3
    // falls back to page 0. The call also stores the page it shows.
    UpdatePowerSlotsPage(player.GetEquippedIndex() < pages ? player.GetEquippedIndex() : 0);
    UpdateLevelInfoLabel();
}

void PopupLevelUI::SetEventLevelInfoUI(std::shared_ptr<LevelData> data) {
    // The data goes in first, because SetLevelInfoUI fills the labels from it. It must not be
    // null, as the index is read from it on the next line.
    m_levelData = std::move(data);
    SetLevelInfoUI(m_levelData->m_levelIndex, WORLD_TYPE::EVENT_WORLD);
}

void PopupLevelUI::PopupAboutToShow() {
    PopupUIBase::PopupAboutToShow();
    for (auto* lights : NumberedChildren<SequentialLightEffect>("Lights")) lights->PlayEffect();
    // Hidden until UpdateRewardContent has rewards to show, which it has for daily levels only.
    m_rewardContent->SetActive(false);
    UpdateSideLights();
    // Event levels already have their data at this point and skip the query.
    if (!m_levelData) Start(LoadLevelData());
}

void PopupLevelUI::PopupAboutToHide() {
    PopupUIBase::PopupAboutToHide();
    // An empty pointer is what makes the next opening load its level. A start under way is not
    // disturbed, since StartLevel holds a pointer of its own.
    m_levelData.reset();
    for (auto* lights : NumberedChildren<SequentialLightEffect>("Lights")) lights->StopEffect();
    Tweens::Kill(*m_rewardContent);
}

void PopupLevelUI::UpdateAlien() {
    const AlienData& alien = UserPlayer::Instance().GetAlienData();
    const AlienLevelInfo info = ParseManager::Instance().GetAlienLevelInfo(alien.m_alienId);
    Child<Sprite>("Alien").SetSprite(alien.GetBigAlienSpriteName());
    Child<Label>("AlienLevel").SetText(fmt::format("{} {}", Language::Get("ui_level_short"), info.level));
    Child<Label>("AlienStars").SetText(std::to_string(info.star));
}

void PopupLevelUI::UpdateLevelInfoLabel() {
    // While the level is still loading, title and goal are blank and the price is hidden, so
    // nothing of an earlier level remains in sight.
    SetTitle(m_levelData ? TitleOf(*m_levelData) : "");
    Child<Label>("Goal").SetText(m_levelData ? GoalOf(*m_levelData) : "");
    auto& cost = Child<PriceLabel>("Cost");
    cost.SetActive(m_levelData != nullptr);
    if (!m_levelData) return;
    // The same function sets the price shown here and the one charged on confirm, so the two
    // follow the same percentage rule.
    cost.SetPrice(SHOP_ITEM_TYPE::STAMINA, GetStaminaCost(*m_levelData, ParseManager::Instance().GetMaxStamina()));
}

void PopupLevelUI::UpdateRewardContent() {
    // Reads the level without a check, so it may be called only once m_levelData is set, as
    // LoadLevelData does.
    if (m_levelData->m_levelType != LEVEL_TYPE::DAILY) return;
    const ShopItemList& rewards = m_levelData->GetDailyRewards(ParseManager::Instance().GetDailyEventLevel(),
                                                               TimeManager::Instance().GetDayOfWeek());
    const auto icons = m_rewardContent->NumberedChildren<RewardIcon>("Reward");
    // Neither list is read past its end: five rewards with three icons show the first three.
    const int count = static_cast<int>(std::min(rewards.size(), icons.size()));
    UIUtils::AlignSpritesHorizontally(icons, count, REWARD_GAP);
    for (int i = 0; i < count; ++i) icons[i]->SetShopItem(*rewards[i]);

    m_rewardContent->SetActive(true);
    // Each slide starts again from y -100, wherever the last one stopped, and ends at the place
    // remembered in OnCreate.
    m_rewardContent->SetY(REWARD_START_Y);
    Tweens::MoveY(*m_rewardContent, m_defaultRewardPosY, REWARD_SLIDE_DURATION);
}

void PopupLevelUI::UpdateSideLights() {
    for (Sprite* light : NumberedChildren<Sprite>("SideLight")) {
        // The colour depends on the world, so m_worldType has to be set before the popup shows.
        // Worlds without a colour get no side lights.
        ShowInColor(*light, "ui_plate_frm_01_", ColorOf(m_worldType));
    }
}

void PopupLevelUI::TurnPage(int step) {
    const auto& player = ParseManager::Instance();
    const int pages = player.GetPowerPageCount();
    // Turns in a circle. Adding the page count keeps a step back from going negative: with four
    // pages, page 0 leads to (0 - 1 + 4) % 4 = 3, and page 3 leads on to 0. There must be at least
    // one page, or the division fails.
    UpdatePowerSlotsPage((player.GetEquippedIndex() + step + pages) % pages);
}

void PopupLevelUI::UpdatePowerSlotsPage(int page) {
    auto& player = ParseManager::Instance();
    auto& profile = UserPlayer::Instance();
    PowerSlot::UpdateLockState(m_powerSlots, page);
    // The order matters from here on: the player takes the page first, the profile then takes the
    // powers equipped on it, and the slots, stats and colour light below read the profile.
    player.SetEquippedIndex(page);
    profile.SetEquippedPowers(player.GetEquippedPowers());

    for (int i = 0; i < std::ssize(m_powerSlots); ++i)
        m_powerSlots[i]->SetPowerCardData(profile.EquippedPowers().at(i));
    Child<StatToolbar>("Stats").UpdateStatToolbar();
    ShowInColor(Child<Sprite>("BackLight"), "ui_toolbar_flt_", profile.GetPowerCardsMatchingColor());
    Child<PageIndicator>("Pages").SetPage(page);
    UpdatePowerSlotsColorMatching();
    // The overlay is settled before the button, whose state is read from it.
    m_guildDeckOverlay->ShowForPage(page);
    UpdateConfirmButton();
}

// This only warns: the level starts all the same, and locks the slots.
void PopupLevelUI::UpdatePowerSlotsColorMatching() {
    const POWER_CARD_COLOR color = ColorOf(m_worldType);
    // The event world has a colour too, but only the colour world has the rule. The cards' common
    // colour comes from the profile, so this must follow SetEquippedPowers.
    const bool breaksRule =
        m_worldType == WORLD_TYPE::COLOR_WORLD && UserPlayer::Instance().GetPowerCardsMatchingColor() != color;
    // All slots are marked together, not only those whose card has the wrong colour, and the
    // warning takes the place of the heading.
    for (PowerSlot* slot : m_powerSlots) slot->SetIsUsed(breaksRule);
    Child("CardsHeading").SetActive(!breaksRule);
    auto& message = Child<Label>("Rule");
    message.SetActive(breaksRule);
    if (!breaksRule) return;
    message.SetText(UIUtils::FillPlaceholder(Language::Get("msg_color_world_rule", "Message"),
                                             PowerCardFactory::GetColorNameInText(color)));
}

// The level cannot be confirmed while the overlay covers the guild deck. Run after each page
// change and when the deck is refreshed.
void PopupLevelUI::UpdateConfirmButton() { UIUtils::SetButtonEnabled(*m_confirmBtn, !m_guildDeckOverlay->IsActive()); }

void PopupLevelUI::ShowCardPreview(PowerSlot& slot, bool show) {
    // Only the request to show is handled here, and an empty slot has no card to preview.
    if (!show || !slot.CardData()) return;
    PopupUIBase& popup = m_manager->GetPopup(POPUP_TYPE::POWER_CARD_PREVIEW);
    if (auto* preview = dynamic_cast<CardPreview*>(&popup)) {
        preview->SetPowerCard(slot.CardData(), CardPreview::PLAIN_LAYOUT);
        m_manager->ShowTouchPopup(popup);
    }
}

}  // namespace mv
