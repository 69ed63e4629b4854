/*
 * Lays out the contents of a purchase in rows of reward icons taken from a fixed set in the
 * layout. SetShopNoticeUI copies the data, hides the icons, sizes the frame and then adds the rows
 * from top to bottom. The Add methods take icons through GetNextRewardIcon and finish a row with
 * EndRow, sharing the icon and row indices, so their order is the order on screen. The copied data
 * is read again by RevealCards when the popup is answered.
 */
#include "ui/screens/PopupShopNoticeUI.h"

#include <algorithm>

#include "account/session/GameSession.h"
#include "data/cards/PowerCardData.h"
#include "data/enums/UnitEnums.h"
#include "engine/particles/Particles.h"
#include "foundation/LoadingManager.h"
#include "foundation/UIUtils.h"
#include "ui/widgets/RewardIcon.h"

namespace mv {
namespace {

constexpr float ITEM_GAP = 65;
constexpr float MONEY_GAP = 200;
constexpr float ROW_GAP = 90;

// Zero or one row gives 270, two to four give 552, and more give 734. At most six rows can come:
// money, four kinds with counts, and the last one.
float FrameHeight(int rowCount) {
    if (rowCount <= 1) return 270;
    return rowCount <= 4 ? 552 : 734;
}

}  // namespace

MV_NODE_TYPE(PopupShopNoticeUI);

void PopupShopNoticeUI::OnCreate() {
    PopupUIBase::OnCreate();
    m_rewardIconList = NumberedChildren<RewardIcon>("Reward");
    // The answer isn't looked at, so whichever button raises this event reveals the cards.
    PopupUIButtonCallback.Subscribe(this, [this] { RevealCards(); });
}

void PopupShopNoticeUI::PopupAboutToShow() {
    PopupUIBase::PopupAboutToShow();
    Child<Particles>("Confetti").Play();
}

void PopupShopNoticeUI::ConfirmButtonClicked() {
    PopupUIBase::ConfirmButtonClicked();
    Close();
}

void PopupShopNoticeUI::SetShopNoticeUI(const ShopNoticeData& data) {
    m_data = data;
    for (RewardIcon* icon : m_rewardIconList) icon->SetActive(false);
    // The popup can be filled more than once, so the icons are hidden above and handed out again
    // from the first.
    m_nextIconIndex = m_rowStartIndex = m_rowIndex = 0;
    SetTitle(data.m_title);
    SetFrameSize(data.GetTotalTypes());

    AddMoneyRow();
    AddCountsRow(data.m_smallSparks, &RewardIcon::SetSmallSparkIcon);
    AddCountsRow(data.m_bigSparks, &RewardIcon::SetBigSparkIcon);
    AddCountsRow(data.m_supremeSparks, &RewardIcon::SetSupremeSparkIcon);
    AddCountsRow(data.m_dna, &RewardIcon::SetDNAIcon);
    AddLastRow();
    // The frame has only three sizes, so the rows are centred in it.
    Child("Rows").SetY(Layout().Float("rowsCentreY") + ROW_GAP * static_cast<float>(m_rowIndex - 1) / 2);
}

void PopupShopNoticeUI::SetFrameSize(int rowCount) {
    const float height = FrameHeight(rowCount);
    Child("Frame").SetHeight(height);
    // The frame is centred on y 0, so a height of 552 puts the two edges at 276 and -276.
    Child("Top").SetY(height / 2);
    Child("Bottom").SetY(-height / 2);
}

// Gold, gems and the alien suit share the first row. With none of them no row is used up, and the
// next kind starts at the top.
void PopupShopNoticeUI::AddMoneyRow() {
    if (m_data.m_gold > 0) GetNextRewardIcon().SetGoldIcon(m_data.m_gold);
    if (m_data.m_gem > 0) GetNextRewardIcon().SetGemIcon(m_data.m_gem);
    if (m_data.m_hasAlienSuit) GetNextRewardIcon().SetAlienSuitItem();
    if (m_nextIconIndex > 0) EndRow(MONEY_GAP);
}

// The position in the list is the kind: counts of {0, 3, 0, 1} give an icon for kind 1 with 3 and
// one for kind 3 with 1. The member pointer lets one loop serve the three spark sizes and the DNA.
template <class Kind>
void PopupShopNoticeUI::AddCountsRow(const std::vector<int>& counts, void (RewardIcon::*set)(int, Kind)) {
    // A kind that was received keeps its row, as the frame was sized for it, even when none of its counts is positive.
    if (counts.empty()) return;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] > 0) (GetNextRewardIcon().*set)(counts[i], static_cast<Kind>(i));
    }
    EndRow(ITEM_GAP);
}

void PopupShopNoticeUI::AddLastRow() {
    const int cardCount = static_cast<int>(m_data.m_powerCardList.size());
    // All cards share one icon that shows their number. The check also keeps an empty list from
    // passing as all legendary.
    if (cardCount > 0) GetNextRewardIcon().SetPowerCardIcon(cardCount, IsAllLegendary());
    if (m_data.m_boltSparks > 0) GetNextRewardIcon().SetBoltSparkIcon(m_data.m_boltSparks);
    if (m_data.m_spirit > 0) GetNextRewardIcon().SetSpiritIcon(m_data.m_spirit);
    // Earlier rows have already moved the icon index, so the test is against the start of this
    // row, not against 0 as in AddMoneyRow.
    if (m_nextIconIndex > m_rowStartIndex) EndRow(ITEM_GAP);
}

RewardIcon& PopupShopNoticeUI::GetNextRewardIcon() {
    // A layout with too few "Reward" children ends in std::out_of_range here, not in a read past
    // the list.
    RewardIcon& icon = *m_rewardIconList.at(m_nextIconIndex++);
    icon.SetActive(true);
    return icon;
}

void PopupShopNoticeUI::EndRow(float gap) {
    const int count = m_nextIconIndex - m_rowStartIndex;
    // Rows go down from 0, so three lie at 0, -90 and -180. SetShopNoticeUI then lifts their
    // parent by 90 to centre them.
    const float y = -ROW_GAP * static_cast<float>(m_rowIndex++);
    for (int i = 0; i < count; ++i) {
        m_rewardIconList[m_rowStartIndex + i]->SetPosition({UIUtils::CentredOffset(i, count, gap), y});
    }
    m_rowStartIndex = m_nextIconIndex;
}

// True for an empty list as well, so both callers check for cards first.
bool PopupShopNoticeUI::IsAllLegendary() const {
    return std::all_of(m_data.m_powerCardList.begin(), m_data.m_powerCardList.end(),
                       [](const auto& card) { return card->m_rarity == POWER_CARD_RARITY::LEGENDARY; });
}

void PopupShopNoticeUI::RevealCards() const {
    if (m_data.m_powerCardList.empty()) return;
    // The session carries the cards and flags over to the card scene, so it is filled before the
    // load is requested.
    auto& session = GameSession::Instance();
    session.CollectPowerCards(m_data.m_powerCardList);
    session.SetIsSelfUnload(true);
    session.SetIsGoldPack(IsAllLegendary());
    LoadingManager::Instance().LoadCardMenuSceneAdditive();
}

}  // namespace mv
