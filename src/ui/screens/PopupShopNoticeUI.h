// Shows what a purchase gave, a row for each kind. Closing it reveals any cards in the card-pack scene.
#pragma once

#include <vector>

#include "data/items/ShopNoticeData.h"
#include "ui/popup/PopupUIBase.h"

namespace mv {

class RewardIcon;

class PopupShopNoticeUI : public PopupUIBase {
public:
    void SetShopNoticeUI(const ShopNoticeData& data);
    void ConfirmButtonClicked() override;

protected:
    void OnCreate() override;
    void PopupAboutToShow() override;

private:
    void SetFrameSize(int rowCount);
    void AddMoneyRow();
    template <class Kind>
    void AddCountsRow(const std::vector<int>& counts, void (RewardIcon::*set)(int, Kind));
    void AddLastRow();
    RewardIcon& GetNextRewardIcon();
    // Centres the icons taken since the last row, and moves on to the next.
    void EndRow(float gap);
    bool IsAllLegendary() const;
    void RevealCards() const;

    ShopNoticeData m_data;
    std::vector<RewardIcon*> m_rewardIconList;
    int m_nextIconIndex = 0;
    int m_rowStartIndex = 0;
    int m_rowIndex = 0;
};

}  // namespace mv
