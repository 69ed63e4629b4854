/*
 * Shows received items as icons on a plate that grows with their rows, and runs a follow-up when
 * the popup closes. `Present` fills the reused popup, stores the closing step and shows it. On
 * hiding, that step hands any cards to the card scene and then runs the caller's callback. Icons
 * are kept between uses, so a separate count tells how many belong to the current reward.
 */
#include "ui/screens/PopupRewardUI.h"

#include "account/session/GameSession.h"
#include "data/cards/PowerCardData.h"
#include "data/enums/UnitEnums.h"
#include "engine/particles/Particles.h"
#include "foundation/AudioManager.h"
#include "foundation/LoadingManager.h"
#include "foundation/UIUtils.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/RewardIcon.h"

namespace mv {
namespace {

constexpr int MAX_ITEMS_PER_ROW = 7;
constexpr float Y_GAP = 100;
constexpr float ICON_OFFSET_Y = 12;
constexpr float PLATE_MARGIN = 70;
// A single short row is enlarged, as far as this, to fill the plate.
constexpr float MAX_ROW_SCALE = 1.3f;
constexpr float ROW_WIDTH = 500;

}  // namespace

MV_NODE_TYPE(PopupRewardUI);

void PopupRewardUI::Present(PopupManager& popups, const ShopNoticeData& data, const Tracked* owner,
                            std::function<void()> onClosing, float xGap) {
    auto& popup = popups.GetPopup<PopupRewardUI>(POPUP_TYPE::REWARD);
    popup.SetRewardItem(data, xGap);
    // Without an owner the popup stands in for it. The step keeps a lifetime rather than the
    // owner's pointer, so it can tell when the owner is gone and skip the callback.
    const Lifetime asker = (owner != nullptr ? *owner : popup).GetLifetime();
    popup.m_onClosing = [&popup, asker, onClosing = std::move(onClosing)] {
        popup.PresentCards();
        if (onClosing && asker.IsAlive()) onClosing();
    };
    popups.ShowTouchPopup(popup);
}

void PopupRewardUI::PresentCards() const {
    // A reward without cards loads no scene.
    if (m_powerCardList.empty()) return;
    // The session gets the cards before the scene that presents them is loaded.
    GameSession::Instance().CollectPowerCards(m_powerCardList);
    GameSession::Instance().SetIsSelfUnload(true);
    LoadingManager::Instance().LoadCardMenuSceneAdditive();
}

void PopupRewardUI::PopupAboutToShow() {
    PopupUIBase::PopupAboutToShow();
    Child<Particles>("Confetti").Play();
    PlaySound(Audio::ACHIEVEMENT_CLAIM);
}

void PopupRewardUI::PopupAboutToHide() {
    // The member is emptied before the step runs. A callback that presents another reward in this
    // same popup can then store a new step without losing it, and a later hide does not repeat the
    // old one.
    const auto onClosing = std::exchange(m_onClosing, {});
    PopupUIBase::PopupAboutToHide();
    if (onClosing) onClosing();
}

void PopupRewardUI::SetRewardItem(const ShopNoticeData& data, float xGap) {
    m_powerCardList = data.m_powerCardList;
    // A smaller reward would otherwise still show icons of a larger one before it.
    for (RewardIcon* icon : m_rewardIcons) icon->SetActive(false);
    m_iconCount = 0;
    AddIcons(data);
    SetLayout(xGap);
}

void PopupRewardUI::AddIcons(const ShopNoticeData& data) {
    const auto add = [this](int count, void (RewardIcon::*set)(int)) {
        if (count > 0) (GetNextRewardIcon().*set)(count);
    };
    // The position in the list becomes the kind, whose type is deduced from the setter. Counts of
    // 0 and 3 give a single icon, for 3 of kind 1.
    const auto addEach = [this]<class Kind>(const std::vector<int>& counts, void (RewardIcon::*set)(int, Kind)) {
        for (std::size_t i = 0; i < counts.size(); ++i) {
            if (counts[i] > 0) (GetNextRewardIcon().*set)(counts[i], static_cast<Kind>(i));
        }
    };
    add(data.m_gem, &RewardIcon::SetGemIcon);
    add(data.m_gold, &RewardIcon::SetGoldIcon);
    add(data.m_spirit, &RewardIcon::SetSpiritIcon);
    add(data.m_boltSparks, &RewardIcon::SetBoltSparkIcon);
    add(data.m_guildCoin, &RewardIcon::SetGuildCoinIcon);
    addEach(data.m_supremeSparks, &RewardIcon::SetSupremeSparkIcon);
    addEach(data.m_bigSparks, &RewardIcon::SetBigSparkIcon);
    addEach(data.m_smallSparks, &RewardIcon::SetSmallSparkIcon);
    addEach(data.m_dna, &RewardIcon::SetDNAIcon);
    // A lone card shows its own rarity, while several share one icon whatever their rarities are.
    if (m_powerCardList.size() == 1) {
        GetNextRewardIcon().SetPowerCardIcon(m_powerCardList.front()->m_rarity);
    } else if (!m_powerCardList.empty()) {
        GetNextRewardIcon().SetPowerCardIcon(1, /*isLegendary=*/false);
    }
}

RewardIcon& PopupRewardUI::GetNextRewardIcon() {
    // A new icon is made only when all existing ones are in use.
    if (m_iconCount == std::ssize(m_rewardIcons)) {
        m_rewardIcons.push_back(&Child("Icons").Instantiate<RewardIcon>("theme/Widgets#Reward"));
    }
    RewardIcon& icon = *m_rewardIcons[m_iconCount++];
    icon.SetActive(true);
    return icon;
}

void PopupRewardUI::SetLayout(float xGap) {
    // Rounds up, so 8 icons give 14 / 7 = 2 rows. No icons still count as one row, which keeps the
    // plate its smallest height.
    const int rows = std::max(1, (m_iconCount + MAX_ITEMS_PER_ROW - 1) / MAX_ITEMS_PER_ROW);
    for (int i = 0; i < m_iconCount; ++i) {
        const int row = i / MAX_ITEMS_PER_ROW;
        // The last row is centred on its own number of icons: with 9 in all, it holds 2.
        const int inRow = std::min(MAX_ITEMS_PER_ROW, m_iconCount - row * MAX_ITEMS_PER_ROW);
        m_rewardIcons[i]->SetPosition({UIUtils::CentredOffset(i % MAX_ITEMS_PER_ROW, inRow, xGap),
                                       UIUtils::CentredOffset(row, rows, Y_GAP) + ICON_OFFSET_Y});
    }
    const float widest = static_cast<float>(std::clamp(m_iconCount, 1, MAX_ITEMS_PER_ROW)) * xGap;
    // Three icons at a gap of 64 are 192 wide; 500 / 192 is about 2.6, so the cap of 1.3 applies.
    // Seven are 448 wide and grow to about 1.12. Several rows are never enlarged, only shrunk when
    // too wide. The lower bound of one icon above keeps the divisor from becoming zero through an
    // empty reward.
    Child("Icons").SetScale(std::min(rows == 1 ? MAX_ROW_SCALE : 1, ROW_WIDTH / widest));

    // Two rows give 2 * 100 + 70 = 270, which puts the top and bottom pieces at 135 and -135.
    const float height = static_cast<float>(rows) * Y_GAP + PLATE_MARGIN;
    Child("Plate").SetHeight(height);
    Child("Top").SetY(height / 2);
    Child("Bottom").SetY(-height / 2);
}

}  // namespace mv
