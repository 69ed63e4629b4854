// The score screen of a won level: gold, loot, rewards, the speed bonus and the experience bar. Its opener credits all
// of that; the popup itself credits only the bonus for watching a video.
#pragma once

#include "foundation/MinMax.h"
#include "ui/popup/PopupUIBase.h"

namespace mv {

class GameTurnUI;
class NumberLabelEffect;
class ProgressBar;
class RewardIcon;
struct ShopNoticeData;
enum class BONUS_REWARD_STATUS;

class PopupEndGameUI : public PopupUIBase {
public:
    Event<PopupEndGameUI&> OnEndGameAnimationEnded;
    // Each time a level-up popup goes.
    Event<PopupEndGameUI&> OnLevelUpAnimationEnded;

    // Before the popup is shown. The level and experience are those from before this game's were credited.
    void SetPlayerLevel(int levelIndex, int exp);
    // The notice is read only for an available bonus.
    void SetBonusReward(BONUS_REWARD_STATUS status, const ShopNoticeData* notice);
    void SetEndGameStyle(bool isDaily);
    // Null hides the row.
    void SetWinRewards(const ShopNoticeData* notice);
    void UpdateEndGameUI(bool win);

    // Once the record is saved, in this order.
    void ShowAdsButton();
    void StartExpBarAnimation();
    void StartBonusRewardAnimation();

    void SetConfirmButtonEnabled(bool enabled);
    void HandleAndroidBackButton() override;

protected:
    void OnCreate() override;
    void PopupAboutToShow() override;
    void PopupAboutToHide() override;

private:
    void UpdateColorLightSprites();
    void UpdatePlayerLevelLabel();
    void ShowLoot();
    void AddIcon(Node& root, Vec2 position, const std::function<void(RewardIcon&)>& fill);
    void AddLoot(const std::function<void(RewardIcon&)>& fill);

    Routine AnimateExpBar();
    Routine FillExpBar(float fraction, float duration);
    Routine ShowLevelUp();

    void WatchAdsButtonClicked();
    void OnVideoAdsCallback(bool success);

    ProgressBar* m_expBar = nullptr;
    NumberLabelEffect* m_goldLabel = nullptr;
    GameTurnUI* m_gameTurnUI = nullptr;
    Button* m_adsButton = nullptr;
    Vec2 m_defaultAdsBtnPos{0, 0};
    // What the bar shows: the level counted from 1, and the experience against that level's requirement.
    int m_playerLevel = 1;
    MinMax m_playerExp;
    bool m_hasBonusToReveal = false;
    int m_iconCount = 0;
};

}  // namespace mv
