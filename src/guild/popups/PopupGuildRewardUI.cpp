/*
 * Lets the player claim guild rewards and shows the figures behind a guild's weekly score. The
 * reward popup draws the list held by GuildManager, queries it and draws again. A click on a row
 * and the button for all both go through ClaimRewards, which settles a claim whose answer was
 * lost, adds up what was taken, removes it from the list, shows it and raises the callback. The
 * scoreboard only formats the columns of the guild it is given.
 */
#include "guild/popups/PopupGuildRewardUI.h"

#include <algorithm>
#include <cmath>

#include "backend/ParseManager.h"
#include "data/items/ShopNoticeData.h"
#include "foundation/UIUtils.h"
#include "guild/widgets/GuildRows.h"
#include "services/analytics/AnalyticManager.h"
#include "ui/popup/PopupManager.h"
#include "ui/screens/PopupRewardUI.h"
#include "ui/widgets/PooledList.h"

namespace mv {
namespace {

using namespace GuildUtils;

// Claiming all takes the rest too.
constexpr int MAX_LISTED_REWARDS = 20;

void AddToNotice(const parse::Object& reward, ShopNoticeData& notice) {
    // The extra comes on top of the base value: 100 with an extra of 20 adds 120. Sums build up
    // over the rewards of one claim, so a single notice covers them all.
    const int amount = GetGuildRewardValue(reward) + GetGuildRewardExtraValue(reward);
    switch (GetGuildRewardType(reward)) {
        case GUILD_REWARD_TYPE::BOLT_SPARK: notice.m_boltSparks += amount; break;
        case GUILD_REWARD_TYPE::COIN: notice.m_gold += amount; break;
        case GUILD_REWARD_TYPE::GEM: notice.m_gem += amount; break;
    }
}

void ReportMission(const parse::Object& reward) {
    AnalyticManager& analytics = AnalyticManager::Instance();
    // The number of contributors is sent only when it is above zero, and a gem reward reports
    // nothing.
    const int contributors = static_cast<int>(GetGuildRewardContributedList(reward).size());
    if (GetGuildRewardType(reward) == GUILD_REWARD_TYPE::BOLT_SPARK) {
        analytics.SendGuildBoltMissionCompleted();
        if (contributors > 0) analytics.SendGuildBoltMissionContributors(contributors);
    } else if (GetGuildRewardType(reward) == GUILD_REWARD_TYPE::COIN) {
        analytics.SendGuildCoinMissionCompleted();
        if (contributors > 0) analytics.SendGuildCoinMissionContributors(contributors);
    }
}

// To one decimal.
double PerMission(int contributors, int missions) {
    // For 7 contributors over 3 missions, 70 / 3 is 23.33, which rounds to 23 and gives 2.3. The
    // factor is 10.0 so that the division isn't done in integers, and no missions give 0 instead
    // of a division by zero.
    return missions == 0 ? 0 : std::round(10.0 * contributors / missions) / 10;
}

}  // namespace

MV_NODE_TYPE(PopupGuildRewardUI);
MV_NODE_TYPE(PopupGuildScoreboardUI);

void PopupGuildRewardUI::OnCreate() {
    GuildPopup::OnCreate();
    Child<PooledList>("List").RowCreated.Subscribe(this, [this](Node& row) {
        dynamic_cast<GuildRow&>(row).Clicked.Subscribe(
            this, [this](const parse::ObjectPtr& reward) { Start(ClaimRewards({reward})); });
    });
    BindButton("ClaimAll", [this] { Start(ClaimRewards(Guilds().GuildRewardList())); });
}

void PopupGuildRewardUI::PopupAboutToShow() {
    GuildPopup::PopupAboutToShow();
    // Shows the rewards already held while the query runs; FetchGuildRewards draws again
    // afterwards.
    UpdateGuildRewardContent();
    Start(FetchGuildRewards());
}

void PopupGuildRewardUI::PopupAboutToHide() {
    GuildPopup::PopupAboutToHide();
    OnGuildRewardClaimedCallback.Clear();
}

Routine PopupGuildRewardUI::FetchGuildRewards() {
    co_await BehindBusy(Guilds().QueryGuildRewards());
    UpdateGuildRewardContent();
}

void PopupGuildRewardUI::UpdateGuildRewardContent() {
    const parse::ObjectList& rewards = Guilds().GuildRewardList();
    Child<PooledList>("List").SetEntries<GuildRewardContentUI>(
        std::min(static_cast<int>(rewards.size()), MAX_LISTED_REWARDS),
        [rewards](GuildRewardContentUI& row, int index) { row.SetRewardData(rewards[index]); });
    UIUtils::SetButtonEnabled(Child<Button>("ClaimAll"), !rewards.empty());
}

// The list is taken by value because the loop below erases from the manager's own list, which is
// what the button for all passes in.
Routine PopupGuildRewardUI::ClaimRewards(parse::ObjectList rewards) {
    const auto claim = std::make_shared<ParseGuildResult>();
    co_await BehindBusy(GuildManager::ClaimGuildRewards(claim, rewards));
    // Kept now because SettleClaim may turn the claim into a success, and the step after it still
    // has to know that the answer was lost.
    const bool isUnanswered = claim->IsOutcomeUnknown();
    if (isUnanswered) {
        const auto listed = std::make_shared<ParseResult>();
        co_await BehindBusy(Guilds().QueryGuildRewards(listed));
        // If the list can't be read either, the claim stays unsuccessful: the failure is shown and
        // no reward is presented.
        if (listed->Success) SettleClaim(*claim, rewards);
    }
    if (!claim->Success) {
        ShowFailure(*claim);
        co_return;
    }
    // The server credits the record in the claim itself, and its answer carries the record, which the game took in
    // under its unsaved changes; a claim whose answer did not come reads the record.
    if (isUnanswered) {
        co_await BehindBusy(ParseManager::Instance().FollowServerWrites(std::make_shared<ParseResult>()));
    }

    ShopNoticeData notice;
    // After a settled claim, this list holds only the rewards found to be taken, so the notice
    // doesn't count the others.
    for (const parse::ObjectPtr& reward : rewards) {
        AddToNotice(*reward, notice);
        // One member reports for the whole guild.
        if (Guilds().GetUserRole() == GUILD_ROLE::LEADER) ReportMission(*reward);
        std::erase(Guilds().GuildRewardList(), reward);
    }
    UpdateGuildRewardContent();
    PopupRewardUI::Present(*m_manager, notice);
    OnGuildRewardClaimedCallback.Raise();
}

// A claim whose answer did not come may have been carried out: by the list read again, the rewards no longer listed
// are those that it took. Unless the list could be read, the outcome stays unknown, to be seen at the next look.
void PopupGuildRewardUI::SettleClaim(ParseGuildResult& claim, parse::ObjectList& rewards) {
    // The list has just been read again, so the rows are redrawn whatever the claim turns out to
    // be.
    UpdateGuildRewardContent();
    // Rewards are matched by id, as the new list may hold other objects for the same rows. If A, B
    // and C were claimed and B is still listed, A and C remain here as taken.
    std::erase_if(rewards, [](const parse::ObjectPtr& reward) {
        return std::ranges::any_of(Guilds().GuildRewardList(), [&](const parse::ObjectPtr& listed) {
            return listed->ObjectId() == reward->ObjectId();
        });
    });
    if (rewards.empty()) {
        // Every reward is still listed, so nothing was taken. The unknown outcome becomes a plain
        // connection failure, and Success stays false for ClaimRewards to report.
        claim.Exception->code = parse::ErrorCode::ConnectionFailed;
    } else {
        // One reward taken is enough for a success; those still listed can be claimed again.
        claim.Exception.reset();
        claim.Success = true;
    }
}

void PopupGuildScoreboardUI::Show(PopupManager& popups, const parse::Object& guild) {
    auto& scoreboard = popups.GetPopup<PopupGuildScoreboardUI>(POPUP_TYPE::GUILD_SCOREBOARD);
    scoreboard.SetGuildObject(guild);
    popups.ShowPopup(scoreboard);
}

void PopupGuildScoreboardUI::SetGuildObject(const parse::Object& guild) {
    // The weekly columns of a blank row all read 0.
    const parse::Object blank("Guild");
    // A score from an earlier week must not pass for the current one, so the blank row stands in
    // for it.
    const parse::Object& week = Guilds().IsThisWeekGuildScore(guild) ? guild : blank;
    const int coinMissions = GetGuildWeeklyCoinRewardCount(week);
    const int killMissions = GetGuildWeeklyKillRewardCount(week);
    SetText("Score",
            fmt::format("{}: {}", Language::Get("ui_score"), UIUtils::ConvertToValueLabel(GetGuildTotalScore(week))));
    // The member count is read from the guild itself, not from the weekly row, so it holds even
    // when the week is blank. The format {:g} drops a needless decimal: 2.0 is shown as 2, and 2.3
    // stays 2.3.
    SetText("Figures",
            fmt::format("X = {}\nY = {}\nnx = {:g}\nny = {:g}\nS= {}\nN= {}\nC= {}", coinMissions, killMissions,
                        PerMission(GetGuildWeeklyCoinContributors(week), coinMissions),
                        PerMission(GetGuildWeeklyKillContributors(week), killMissions), GetGuildWeeklyStamina(week),
                        GetGuildMemberCount(guild), GetGuildWeeklyPenaltyScore(week)));
}

}  // namespace mv
