/*
 * Plays back a result that is already in the record. Setters first give it the old level, the
 * bonus state and the rewards; showing it then parks the video button aside, and the Start and
 * Show methods run the animations. The experience bar works on the popup's own level and
 * experience, not on the record's, and a routine carries it through each level gained, pausing for
 * a level-up popup every time. The confirm button comes on when that routine ends, or at once for
 * a player at the top level.
 */
#include "game/popups/PopupEndGameUI.h"

#include <spdlog/spdlog.h>

#include "account/session/GameSession.h"
#include "account/session/UserPlayer.h"
#include "account/session/ZoneManager.h"
#include "backend/ParseManager.h"
#include "data/cards/PowerCardFactory.h"
#include "data/items/ShopNoticeData.h"
#include "data/levels/LevelData.h"
#include "data/units/PlayerExperienceData.h"
#include "foundation/AudioManager.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/MultiLanguageSetting.h"
#include "foundation/UIUtils.h"
#include "game/effects/NumberLabelEffect.h"
#include "game/hud/GameTurnUI.h"
#include "game/popups/PopupLevelUpUI.h"
#include "game/popups/PopupPauseUI.h"
#include "services/ads/AdSupplyManager.h"
#include "ui/effects/SequentialLightEffect.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/RewardIcon.h"

namespace mv {

MV_NODE_TYPE(PopupEndGameUI);

namespace {

constexpr float EXP_TWEEN_DURATION = 0.6f;
constexpr float LEVEL_UP_SHOW_TIME = 2.5f;
constexpr int MAX_ICONS = 30;
constexpr int ITEMS_PER_ROW = 6;
constexpr Vec2 ITEM_OFFSET{82, -78};
constexpr float WIDE_CONFIRM = 495;
constexpr float ADS_BUTTON_HIDING_DISTANCE = 600;

// Dereferenced without a check, so the session must still hold its level while the popup is being
// filled and shown.
const LevelData& PlayedLevel() { return *GameSession::Instance().GetLevelData(); }

}  // namespace

void PopupEndGameUI::OnCreate() {
    PopupUIBase::OnCreate();
    m_expBar = &Child<ProgressBar>("ExpBar");
    m_goldLabel = &Child<NumberLabelEffect>("Gold");
    m_adsButton = &BindButton("WatchVideo", &PopupEndGameUI::WatchAdsButtonClicked);
    // Has to be read before `PopupAboutToShow` shifts the button by 600; `ShowAdsButton` slides it
    // back to this place.
    m_defaultAdsBtnPos = m_adsButton->Position();
    m_gameTurnUI = &Child<GameTurnUI>("BonusPlate");
    // `StartBonusRewardAnimation` only starts the reveal; the unlocking follows from here, once
    // the plate reports that it is open.
    m_gameTurnUI->OnPlateRevealedCallback.Subscribe(this, [](GameTurnUI& plate) { plate.PlayUnlockReward(); });
    m_gameTurnUI->Tapped.Subscribe(this, [this] { m_manager->ShowMessage("msg_bonus_reward_locked"); });
}

void PopupEndGameUI::PopupAboutToShow() {
    PopupUIBase::PopupAboutToShow();
    m_adsButton->SetActive(ParseManager::Instance().IsTutorialCompleted(Global::KEY_AFTER_ALIEN_UPGRADE));
    m_adsButton->SetPosition(m_defaultAdsBtnPos + Vec2(ADS_BUTTON_HIDING_DISTANCE, 0));
    Child<Sprite>("Alien").SetSprite(UserPlayer::Instance().GetAlienData().GetAlienSpriteName());
    Child<Label>("Stage").SetText(PopupPauseUI::GetLevelTitle());
    UpdateColorLightSprites();
    for (auto* lights : FindAll<SequentialLightEffect>()) lights->PlayEffect();
}

void PopupEndGameUI::PopupAboutToHide() {
    PopupUIBase::PopupAboutToHide();
    for (auto* lights : FindAll<SequentialLightEffect>()) lights->StopEffect();
}

void PopupEndGameUI::UpdateColorLightSprites() {
    const POWER_CARD_COLOR color = ZoneManager::Instance().GetSelectedColorWorld();
    // The selected color counts only in a color level, and only if it is a real value, because its
    // name becomes part of the sprite's name.
    const bool isColored = PlayedLevel().m_levelType == LEVEL_TYPE::COLOR && IsRealValue(color);
    for (Sprite* frame : NumberedChildren<Sprite>("ColorFrame")) {
        frame->SetSprite(isColored ? "ui_plate_frm_01_" + PowerCardFactory::GetColorName(color) : "");
    }
}

void PopupEndGameUI::SetPlayerLevel(int levelIndex, int exp) {
    // The index counts from 0 and the label from 1, while the experience table is read by index:
    // index 4 shows as level 5 and reads entry 4.
    m_playerLevel = levelIndex + 1;
    m_playerExp.Set(exp, Global::PlayerExpData->GetRequiredExp(levelIndex));
    m_expBar->SetProgress(ParseManager::Instance().IsMaxPlayerLevel() ? 1 : m_playerExp.GetPercent());
}

void PopupEndGameUI::SetBonusReward(BONUS_REWARD_STATUS status, const ShopNoticeData* notice) {
    m_hasBonusToReveal = status == BONUS_REWARD_STATUS::AVAILABLE;
    switch (status) {
        case BONUS_REWARD_STATUS::NONE:
            m_gameTurnUI->SetActive(false);
            // With the plate gone, the confirm button widens and moves to the middle to fill the
            // row.
            m_confirmBtn->SetWidth(WIDE_CONFIRM);
            m_confirmBtn->SetX(0);
            break;
        case BONUS_REWARD_STATUS::AVAILABLE:
            // An available bonus may come without a notice, as when nothing was credited; an empty
            // one then takes its place.
            m_gameTurnUI->SetReward(notice != nullptr ? *notice : ShopNoticeData{});
            break;
        case BONUS_REWARD_STATUS::LOCKED: m_gameTurnUI->Lock(); break;
        case BONUS_REWARD_STATUS::CLAIMED: m_gameTurnUI->Redeemed(); break;
    }
}

void PopupEndGameUI::SetEndGameStyle(bool isDaily) {
    const std::string suffix = isDaily ? "_2" : "";
    ToolkitExtension::SetLocalizedSprite(Child<Sprite>("Victory"), "ui_end_victory" + suffix);
    Child<Sprite>("TopLight").SetSprite("ui_endgame_toplight" + suffix);
    for (auto* lights : FindAll<SequentialLightEffect>()) lights->SetLightSprite("ui_endgame_sidelight" + suffix);
    Child("LootPanel").SetHeight(isDaily ? 329 : 490);
    Child("Cheer").SetActive(!isDaily);
}

void PopupEndGameUI::SetWinRewards(const ShopNoticeData* notice) {
    Child("Rewards").SetActive(notice != nullptr);
    if (notice == nullptr) return;
    Node& root = Child("RewardRoot");
    const ShopItemList items = notice->GenerateShopItemList();
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) {
        const Vec2 position{UIUtils::CentredOffset(i, count, ITEM_OFFSET.x), 0};
        AddIcon(root, position, [&](RewardIcon& icon) { icon.SetShopItem(*items[i]); });
    }
    // Shrinks the row only when it holds more than six: 8 items give 6 / 8 = 0.75, while 3 items
    // give 6 / 6 = 1 and are not enlarged.
    root.SetScale(static_cast<float>(ITEMS_PER_ROW) / static_cast<float>(std::max(count, ITEMS_PER_ROW)));
}

void PopupEndGameUI::UpdateEndGameUI(bool win) {
    UpdatePlayerLevelLabel();
    if (!win) return;
    m_goldLabel->SetValue(GameSession::Instance().GetGold());
    ShowLoot();
}

void PopupEndGameUI::UpdatePlayerLevelLabel() {
    Child<Label>("Level").SetText(Language::Get("ui_level_short") + " " + std::to_string(m_playerLevel));
}

void PopupEndGameUI::ShowLoot() {
    if (PlayedLevel().m_levelType == LEVEL_TYPE::EVENT) {
        AddLoot([](RewardIcon& icon) { icon.SetEventTicket(PlayedLevel().m_ticketPoint); });
    }
    // The enum type is deduced from the `RewardIcon` method passed in, and its values index the
    // counts. Counts of 2, 0 and 1 make two icons, since a zero gets none. `at` throws if the list
    // is shorter than the enum.
    const auto addEach = [this]<class Variant>(const std::vector<int>& counts, void (RewardIcon::*show)(int, Variant)) {
        for (const Variant variant : EnumValues<Variant>()) {
            const int count = counts.at(ToIndex(variant));
            if (count > 0) AddLoot([&](RewardIcon& icon) { (icon.*show)(count, variant); });
        }
    };
    const GameSession& session = GameSession::Instance();
    addEach(session.GetSmallSparks(), &RewardIcon::SetSmallSparkIcon);
    addEach(session.GetBigSparks(), &RewardIcon::SetBigSparkIcon);
    addEach(session.GetSupremeSparks(), &RewardIcon::SetSupremeSparkIcon);
}

void PopupEndGameUI::AddLoot(const std::function<void(RewardIcon&)>& fill) {
    Node& root = Child("LootRoot");
    const int place = root.ChildCount();
    // The children already present give the next free place, six to a row. With 7 there, 7 % 6 = 1
    // and 7 / 6 = 1 put the new icon in the second column of the second row, at (82, -78).
    AddIcon(root, ITEM_OFFSET * Vec2(place % ITEMS_PER_ROW, place / ITEMS_PER_ROW), fill);
}

void PopupEndGameUI::AddIcon(Node& root, Vec2 position, const std::function<void(RewardIcon&)>& fill) {
    // Loot and reward icons draw on the same count, so whichever is added first takes from the
    // other's share of 30.
    if (m_iconCount == MAX_ICONS) {
        spdlog::warn("Pool is depleted!");
        return;
    }
    ++m_iconCount;
    auto& icon = root.Instantiate<RewardIcon>("game/Pieces#Loot");
    icon.SetPosition(position);
    fill(icon);
}

void PopupEndGameUI::ShowAdsButton() {
    // Inactive means that the tutorial step checked in `PopupAboutToShow` is not done; then there
    // is neither slide nor sound.
    if (!m_adsButton->IsActive()) return;
    PlaySound(Audio::UI_BUTTON_SLIDE_IN);
    Tweens::Move(*m_adsButton, m_defaultAdsBtnPos, 0.3f);
}

void PopupEndGameUI::StartBonusRewardAnimation() {
    if (m_hasBonusToReveal) m_gameTurnUI->PlayRevealPlate(true);
}

void PopupEndGameUI::StartExpBarAnimation() {
    // At the top level no routine runs, so `OnEndGameAnimationEnded` is not raised either.
    const bool isAtTopLevel = ParseManager::Instance().IsMaxPlayerLevel();
    SetConfirmButtonEnabled(isAtTopLevel);
    if (!isAtTopLevel) Start(AnimateExpBar());
}

Routine PopupEndGameUI::AnimateExpBar() {
    int surplus = m_playerExp.AddOver(GameSession::Instance().GetExpEarned());
    co_await FillExpBar(m_playerExp.GetPercent(), EXP_TWEEN_DURATION);
    // A surplus of 0 is still a rise, because `CreditExperience` also raises the level when the
    // requirement is met exactly; a negative one ends the loop. With 80 of 100 held and 50 earned,
    // 30 carry over into the next level's bar.
    while (surplus >= 0) {
        co_await FillExpBar(0, 0.05f);
        co_await ShowLevelUp();
        // `ShowLevelUp` has already raised `m_playerLevel`, so minus 1 is the index of the new
        // level. Setting this before that call would read the old requirement.
        m_playerExp.Set(0, Global::PlayerExpData->GetRequiredExp(m_playerLevel - 1));
        surplus = m_playerExp.AddOver(surplus);
        co_await FillExpBar(m_playerExp.GetPercent(), EXP_TWEEN_DURATION);
    }
    OnEndGameAnimationEnded.Raise(*this);
    SetConfirmButtonEnabled(true);
}

Routine PopupEndGameUI::FillExpBar(float fraction, float duration) {
    const auto show = [bar = m_expBar](float fill) { bar->SetProgress(fill); };
    const Tween tween = Tweens::Value(*m_expBar, m_expBar->Progress(), fraction, duration, show).SetEase(Ease::InQuad);
    // Waits for the tween to be gone rather than for a set time, so a tween that is killed early
    // also lets the routine go on.
    co_await WaitUntil([tween] { return !tween.IsAlive(); });
}

Routine PopupEndGameUI::ShowLevelUp() {
    const PlayerExperienceData& table = *Global::PlayerExpData;
    // The old level counted from 1 equals the new level's index from 0: rising from 4 to 5 gives
    // index 4, and the stamina is compared between entries 3 and 4.
    const int newLevelIndex = m_playerLevel++;
    UpdatePlayerLevelLabel();
    PlaySound(Audio::LEVEL_UP);

    auto& popup = m_manager->GetPopup<PopupLevelUpUI>(POPUP_TYPE::LEVEL_UP);
    popup.SetLevelUpUI(m_playerLevel, table.GetMaxStamina(newLevelIndex - 1), table.GetMaxStamina(newLevelIndex),
                       table.GetLevelUpGold(newLevelIndex));
    m_manager->ShowAutoPopup(popup, LEVEL_UP_SHOW_TIME);
    // Holds the bar until the popup has closed, so the next fill does not play behind it.
    co_await WaitUntil([&popup] { return !popup.IsOpen(); });
    OnLevelUpAnimationEnded.Raise(*this);
}

void PopupEndGameUI::SetConfirmButtonEnabled(bool enabled) { UIUtils::SetButtonEnabled(*m_confirmBtn, enabled); }

void PopupEndGameUI::HandleAndroidBackButton() {
    // Back acts as confirm, and so does nothing while the bar's animation keeps that button
    // disabled.
    if (m_confirmBtn->IsTouchable()) ConfirmButtonClicked();
}

void PopupEndGameUI::WatchAdsButtonClicked() {
    // The video can end after this popup has gone, so the callback holds a handle and tests it
    // instead of keeping a bare `this`.
    const bool started = AdSupplyManager::Instance().ShowVideoAds("endGameZone", [popup = Handle(*this)](bool success) {
        if (popup) popup->OnVideoAdsCallback(success);
    });
    if (!started) m_manager->ShowNoVideoAdsMessagePopup();
}

void PopupEndGameUI::OnVideoAdsCallback(bool success) {
    if (!success) {
        spdlog::warn("Failed to watch video");
        return;
    }
    // Disabled before the gold is credited, so one game's bonus cannot be asked for again while
    // the save runs.
    UIUtils::SetButtonEnabled(*m_adsButton, false, BUTTON_STYLE::BLUE);
    const int gold = GameSession::Instance().GetGold();
    // Half of the gold, rounded up: 25 gives 13, for a total of 38 on the label.
    const int bonus = (gold + 1) / 2;
    ParseManager::Instance().SetGold(bonus, /*relative=*/true);
    SaveThen([this, total = gold + bonus] { m_goldLabel->UpdateValue(total); });
}

}  // namespace mv
