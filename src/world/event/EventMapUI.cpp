/*
 * Builds the event's rows and day sparks once, then redraws levels and box each time the player's
 * ticket has been read from the server. InitEventMapUI hides the parts and starts Refresh, which
 * leads to UpdateEventMapUI and, while a box is left, to UpdateRewardBox. ClaimRewardBox opens the
 * box, waits for the server and comes back to InitEventMapUI, directly, after the reward popup or
 * once the card scene is unloaded. m_isAnimating keeps a second claim out meanwhile, and
 * m_lastRewardBoxColor carries the shown colour from one refresh to the next.
 */
#include "world/event/EventMapUI.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "account/TimeManager.h"
#include "account/session/GameSession.h"
#include "backend/ParseManager.h"
#include "backend/ParseResult.h"
#include "data/items/ShopNoticeData.h"
#include "data/levels/LevelData.h"
#include "engine/widgets/ScrollArea.h"
#include "foundation/Language.h"
#include "foundation/LoadingManager.h"
#include "foundation/UIUtils.h"
#include "ui/Busy.h"
#include "ui/popup/PopupManager.h"
#include "ui/screens/PopupRewardUI.h"
#include "ui/widgets/ProgressBar.h"
#include "world/event/EventLevelManager.h"
#include "world/event/EventMapWidgets.h"

namespace mv {
namespace {

// Negative, so that rows follow one another towards lower y: 0, -96, -192. BuildRows negates it
// again for the scroll length, which gives 288 for three rows.
constexpr float CONTENT_GAP_Y = -96;
constexpr float SPARK_GAP = 62;
constexpr float FULL_BOX_HEIGHT = 350;
constexpr float UNFILLED_BOX_SCALE = 0.7f;
constexpr float BOX_ARRIVAL_X = 1000;
constexpr float BOX_ARRIVAL_DURATION = 0.4f;

EventLevelManager& RunningEvent() { return EventLevelManager::Instance(); }

}  // namespace

MV_NODE_TYPE(EventMapUI);

void EventMapUI::OnCreate() {
    m_contentRoot = &Child("Rows");
    m_boxRoot = &Child("BoxRoot");
    m_rewardBox = &m_boxRoot->Child<EventMapRewardBox>("Chest");
    BindButton("Info", [this] { SetInfoVisible(true); });
    BindButton("CloseInfo", [this] { SetInfoVisible(false); });
    BindButton("ClaimBox", [this] {
        // A second tap while the first claim still waits for the server would otherwise start
        // another claim.
        if (!m_isAnimating) Start(ClaimRewardBox());
    });
    // The subscription also fires while the panel is hidden, hence the check. After a claim that
    // gave cards, this is what refreshes the panel and ends the animation state.
    LoadingManager::Instance().OnCardSceneUnloadedCallback.Subscribe(this, [this] {
        if (IsActive()) InitEventMapUI(false);
    });
    // Without a running event there are no rows or sparks to build, but the buttons and the
    // subscription above are bound all the same.
    if (!RunningEvent().GetIsEventRunning()) return;
    BuildRows();
    ShowEventDays();
}

void EventMapUI::BuildRows() {
    const auto& levels = RunningEvent().GetEventLevelList();
    const auto count = static_cast<float>(levels.size());
    for (const std::shared_ptr<LevelData>& level : levels) {
        // The row is not in the list yet, so the list's size is this row's index.
        const auto index = static_cast<float>(m_contentList.size());
        auto& row = m_contentRoot->Instantiate<EventMapContentUI>("world/EventMap#Row");
        row.SetName(fmt::format("EventLevel{}", m_contentList.size()));
        row.SetY(index * CONTENT_GAP_Y);
        // The title bars grow more solid down the list: with four levels the opacities are 0.25,
        // 0.5, 0.75 and 1.
        row.SetEventMapContentUI(*level, RunningEvent().GetEventDayColor(), (index + 1) / count);
        // The copy of the shared pointer keeps the level alive for as long as the button holds
        // this handler.
        BindButton(row.Child<Button>("Play"), [this, level] { OnEventPlayButtonClicked.Raise(level); });
        m_contentList.push_back(&row);
    }
    Child<ScrollArea>("RowScroll").SetContentLength(-count * CONTENT_GAP_Y);
}

void EventMapUI::ShowEventDays() {
    const EventLevelManager& event = RunningEvent();
    const auto sparks = NumberedChildren<Sprite>("Spark");
    // The smaller of the two counts bounds both arrays: seven colours with five sparks show five
    // days.
    const int days = static_cast<int>(std::min(event.GetColorsPerDay().size(), sparks.size()));
    UIUtils::AlignSpritesHorizontally(sparks, days, SPARK_GAP);
    for (int day = 0; day < days; ++day) {
        const POWER_CARD_COLOR color = event.GetColorsPerDay()[day];
        sparks[day]->SetSprite(UIUtils::GetSmallSparkSpriteName(color));
        if (color == event.GetEventDayColor()) Child("Today").SetPosition(sparks[day]->Position());
    }
    Child<Label>("Window").SetText(
        fmt::format("{} {} - {}", Language::Get("ui_event_time"),
                    TimeManager::ConvertToFullDateTimeString(event.GetEventStartDate(), /*showUTC=*/true),
                    TimeManager::ConvertToFullDateTimeString(event.GetEventEndDate(), /*showUTC=*/true)));
}

void EventMapUI::InitEventMapUI(bool resetBoxColor) {
    m_isAnimating = false;
    // TOTAL stands for no earlier box, so UpdateRewardBox puts the next one straight in its place
    // instead of sliding it in.
    if (resetBoxColor) m_lastRewardBoxColor = POWER_CARD_COLOR::TOTAL;
    // Nothing old stays in sight while the ticket is read. When the read fails, these parts stay
    // hidden until the next call.
    for (const char* part : {"Rows", "BoxRoot", "AllClaimed", "RewardInfo"}) Child(part).SetActive(false);
    Start(Refresh());
}

Routine EventMapUI::Refresh() {
    const BusyScope busy;
    const auto result = std::make_shared<ParseResult>();
    co_await RunningEvent().FetchEventTicket(result);
    if (result->Success) UpdateEventMapUI();
}

void EventMapUI::UpdateEventMapUI() {
    const EventLevelManager& event = RunningEvent();
    for (EventMapContentUI* row : m_contentList) {
        row->UpdateLevelCompletionStatus(event.GetEventLevelStatus(row->LevelIndex()));
    }
    const bool hasBox = !event.GetIsAllRewardClaimed();
    // A box that can be claimed takes the place of the rows. Once all boxes are claimed the rows
    // come back, and the first test then spares the question about a box that no longer exists.
    m_contentRoot->SetActive(!hasBox || !event.CanClaimRewardBox());
    m_boxRoot->SetActive(hasBox);
    Child("AllClaimed").SetActive(!hasBox);
    if (hasBox) UpdateRewardBox();
}

void EventMapUI::UpdateRewardBox() {
    const EventLevelManager& event = RunningEvent();
    const POWER_CARD_COLOR color = event.GetRewardBoxColor();
    const bool isFull = event.CanClaimRewardBox();
    m_rewardBox->SetRewardColor(color);
    m_rewardBox->ResetChest();
    m_rewardBox->SetScale(isFull ? 1 : UNFILLED_BOX_SCALE);
    m_boxRoot->Child<ProgressBar>("Tickets").SetProgress(event.GetEventTicketPoint(), event.GetTicketRequiredCount());
    Child("ClaimBox").SetActive(isFull);
    Child("Info").SetActive(!isFull);

    // The new colour is stored as the old one is read, so a box slides in only once. From TOTAL,
    // or to a box of the same colour, there is no slide.
    const POWER_CARD_COLOR lastColor = std::exchange(m_lastRewardBoxColor, color);
    const bool isNewBox = lastColor != POWER_CARD_COLOR::TOTAL && lastColor != color;
    // A slide left from an earlier refresh would go on moving the box after the position is set.
    Tweens::Kill(*m_boxRoot);
    // A new box starts at x 1000 and reaches 0 in 0.4 seconds; only x is animated, so y is final
    // from the start.
    m_boxRoot->SetPosition({isNewBox ? BOX_ARRIVAL_X : 0, isFull ? FULL_BOX_HEIGHT : 0});
    if (isNewBox) Tweens::MoveX(*m_boxRoot, 0, BOX_ARRIVAL_DURATION);
}

void EventMapUI::SetInfoVisible(bool visible) {
    auto& info = Child<EventMapRewardInfoUI>("RewardInfo");
    // The panel's contents are read from the event at each opening, since a claim may have changed
    // the current box since the last one.
    if (visible) info.UpdateRewardInfoUI();
    info.SetActive(visible);
    m_boxRoot->SetActive(!visible);
}

Routine EventMapUI::ClaimRewardBox() {
    // Stays set until InitEventMapUI clears it, which each way out of the claim leads to.
    m_isAnimating = true;
    m_rewardBox->PlayOpenChestAnimation();
    const BusyScope busy;
    // Both the id and the earlier receipt are read before the claim. The id goes by the reward
    // level, which can move on while the server answers, and after a successful claim the record
    // could no longer tell an old receipt from this one.
    const std::string boxId = RunningEvent().GetRewardBoxClaimId();
    const ParseManager& player = ParseManager::Instance();
    const bool wasReceived = player.HoldsClaim(boxId);
    const auto received = std::make_shared<ShopNoticeData>();
    co_await RunningEvent().ClaimEventChest(received);
    if (player.IsCreditRefused(boxId)) {
        // The event ended, or the ticket holds less than the map showed: the refreshed map no longer offers the box.
        m_rewardBox->ResetChest();
        PopupManager::Of(*this).ShowMessage("msg_event_box_not_opened");
        InitEventMapUI(false);
        co_return;
    }
    if (wasReceived || player.IsCreditedElsewhere(boxId)) {
        // Another copy of the record received it, and the map goes on to the next box.
        spdlog::warn("No reward box was received here");
        m_rewardBox->ResetChest();
        m_isAnimating = false;
        InitEventMapUI(false);
        co_return;
    }
    const ShopNoticeData& notice = *received;

    // With cards, the end of their scene refreshes the panel.
    const bool hasCards = !notice.m_powerCardList.empty();
    if (hasCards) GameSession::Instance().SetIsGoldPack(true);
    PopupRewardUI::Present(PopupManager::Of(*this), notice, this, [this, hasCards] {
        if (!hasCards) InitEventMapUI(false);
    });
}

}  // namespace mv
