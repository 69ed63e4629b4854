// Shows what the player has just received, one icon for each kind of item.
#pragma once

#include "data/items/ShopNoticeData.h"
#include "ui/popup/PopupUIBase.h"

namespace mv {

class RewardIcon;

class PopupRewardUI : public PopupUIBase {
public:
    static constexpr float X_GAP = 64;

    // Shows the notice as a touch popup. When it closes, any cards in it are presented in the card-pack scene, and
    // `onClosing` runs if `owner` still lives.
    static void Present(PopupManager& popups, const ShopNoticeData& data, const Tracked* owner = nullptr,
                        std::function<void()> onClosing = {}, float xGap = X_GAP);

    void SetRewardItem(const ShopNoticeData& data, float xGap = X_GAP);
    const std::vector<std::shared_ptr<PowerCardData>>& GetPowerCardRewardList() const { return m_powerCardList; }

protected:
    void PopupAboutToShow() override;
    void PopupAboutToHide() override;

private:
    void AddIcons(const ShopNoticeData& data);
    RewardIcon& GetNextRewardIcon();
    void SetLayout(float xGap);
    void PresentCards() const;

    // The first `m_iconCount` are in use.
    std::vector<RewardIcon*> m_rewardIcons;
    int m_iconCount = 0;
    std::vector<std::shared_ptr<PowerCardData>> m_powerCardList;
    std::function<void()> m_onClosing;
};

}  // namespace mv
