/*
 * Fills the list rows for guilds, members, join requests, friends and rewards, along with the lent
 * card slot and the contribution bar. A row keeps its object in m_data and writes the texts and
 * pictures once per call, so it must be set again when the data changes. Clicks go the other way:
 * Forward binds a button to an event, which hands m_data to the listener. Roles, scores and
 * invitations are asked of GuildManager, while columns are read through GuildUtils.
 */
#include "guild/widgets/GuildRows.h"

#include <fmt/format.h>

#include "account/TimeManager.h"
#include "backend/ParseManager.h"
#include "backend/ParseUtils.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"
#include "foundation/Language.h"
#include "foundation/UIUtils.h"
#include "guild/service/GuildManager.h"
#include "guild/service/GuildUtils.h"
#include "guild/widgets/GuildAvatarUI.h"
#include "social/PlayerPlate.h"

namespace mv {
namespace {

using namespace GuildUtils;
using UIUtils::ConvertToValueLabel;

// A guild row without a rank closes the gap.
constexpr float RANK_WIDTH = 60;

// Shared by member and request rows, whose layouts must therefore both have children named
// "Alien", "Name" and "Level".
void ShowPlayer(Node& row, const parse::Object& user) {
    row.Child<Sprite>("Alien").SetSprite(ParseUtils::GetUserAlienSpriteName(user));
    row.Child<Label>("Name").SetText(GetUserName(user));
    row.Child<Label>("Level").SetText(Language::Get("ui_level_short") + std::to_string(GetUserLevel(user)));
}

struct RewardLook {
    // Names both the picture and the sentence.
    const char* name;
    const char* currencyKey;
};

RewardLook LookOf(GUILD_REWARD_TYPE type) {
    if (type == GUILD_REWARD_TYPE::GEM) return {"ui_guild_reward_gem", "ui_gem"};
    if (type == GUILD_REWARD_TYPE::COIN) return {"ui_guild_reward_coin", "ui_coin"};
    // Bolt sparks, and also any type number this code does not know.
    return {"ui_guild_reward_bolt", "ui_bolt_spark"};
}

}  // namespace

MV_NODE_TYPE(GuildContentUI);
MV_NODE_TYPE(GuildUserContentUI);
MV_NODE_TYPE(GuildRequestContentUI);
MV_NODE_TYPE(GuildFriendContentUI);
MV_NODE_TYPE(GuildRewardContentUI);
MV_NODE_TYPE(GuildDeckSlot);
MV_NODE_TYPE(GuildContributionBar);

void GuildRow::OnCreate() { Forward("Plate", Clicked); }

void GuildRow::Forward(std::string_view button, const Event<parse::ObjectPtr>& event) {
    // The object is read at the click, not at the binding, so a row filled again reports its
    // current one. The event is held by reference and must outlive the binding.
    BindButton(button, [this, &event] { event.Raise(m_data); });
}

void GuildContentUI::SetGuildData(const parse::ObjectPtr& guild, bool thisWeekScore, int rank) {
    const GuildManager& guilds = GuildManager::Instance();
    m_data = guild;
    Child<GuildAvatarUI>("Avatar").SetGuildAvatarUI(GetGuildAvatar(*guild));
    Child<Sprite>("Tier").SetSprite(GetGuildTierIconSpriteName(GetGuildTier(*guild)));
    Child<Label>("Name").SetText(GetGuildName(*guild));
    Child<Label>("Members").SetText(GetMemberCountLabel(*guild));
    Child<Label>("Score").SetText(
        ConvertToValueLabel(thisWeekScore ? guilds.GetThisWeekScore(*guild) : GetGuildTotalScore(*guild)));

    // The rank of the row itself may be -1, for a guild that is not from a ranking. The label then
    // stays empty and "Identity" moves 60 to the left; rank 0 keeps its place and shows the "no
    // rank" text.
    if (rank == RANK_FROM_ROW) rank = GetGuildRank(*guild);
    Child<Label>("Rank").SetText(rank >= 0 ? GetRankLabel(rank) : "");
    Child("Identity").SetX(rank >= 0 ? 0 : -RANK_WIDTH);
    Child("Own").SetActive(IsUserGuild(guilds.User(), *guild));

    // An empty leader id marks a disbanded guild. Its plate takes no touches, so Clicked is not
    // raised from it.
    const bool isDisbanded = GetGuildLeaderId(*guild).empty();
    Child("Overlay").SetActive(isDisbanded);
    Child<Button>("Plate").SetTouchable(!isDisbanded);
}

void GuildUserContentUI::SetUserData(const parse::ObjectPtr& user) {
    const GuildManager& guilds = GuildManager::Instance();
    m_data = user;
    ShowPlayer(*this, *user);
    const GUILD_ROLE role = guilds.GetUserRole(GetUserId(*user));
    // Plain members get no picture here, although the role table has one for them.
    Child<Sprite>("Role").SetSprite(role == GUILD_ROLE::MEMBER ? "" : GetGuildRoleIconSpriteName(role));
    Child("New").SetActive(guilds.IsNewGuildMember(user));
    Child("Own").SetActive(GetUserId(*user) == ParseManager::Instance().GetUserId());
    Child<Sprite>("Activity")
        .SetSprite(guilds.IsUserInactive(*user) ? "ui_guild_icon_inactive" : "ui_guild_icon_active");

    const parse::ObjectPtr& guild = guilds.Guild();
    // Without a loaded guild the totals are unknown and show as "-"; a user missing from a loaded
    // guild's list shows zeros.
    const GuildMember given = guild ? GetGuildMember(*guild, GetUserId(*user)) : GuildMember{};
    Child<Label>("Kills").SetText(guild ? ConvertToValueLabel(given.totalKills) : "-");
    Child<Label>("Coins").SetText(guild ? ConvertToValueLabel(given.totalCoins) : "-");
}

void GuildRequestContentUI::OnCreate() {
    // Binds the plate; without this call, a click on the row itself would raise nothing.
    GuildRow::OnCreate();
    Forward("Accept", OnAcceptRequestCallback);
    Forward("Reject", OnRejectRequestCallback);
}

void GuildRequestContentUI::SetRequest(const parse::ObjectPtr& request) {
    m_data = request;
    ShowPlayer(*this, *GetGuildRequestGuildUser(*request));
}

void GuildFriendContentUI::SetUserData(const parse::ObjectPtr& user) {
    m_data = user;
    Child<PlayerPlate>("Player").Show(user);
    // Friends are matched by object id, not by the "UserId" column that guild members are matched
    // by.
    const bool isInvited = GuildManager::Instance().IsFriendInvited(user->ObjectId());
    Child<Label>("Plate/Label").SetText(Language::Get(isInvited ? "ui_invited" : "ui_invite"));
    UIUtils::SetButtonEnabled(Child<Button>("Plate"), !isInvited, BUTTON_STYLE::BLUE);
}

void GuildRewardContentUI::SetRewardData(const parse::ObjectPtr& reward) {
    m_data = reward;
    const RewardLook look = LookOf(GetGuildRewardType(*reward));
    Child<Sprite>("Icon").SetSprite(look.name);
    Child<Label>("Reason").SetText(
        UIUtils::FillPlaceholder(Language::Get(look.name), fmt::format("\"{}\"", GetGuildRewardPlayerName(*reward))));

    std::string amount =
        fmt::format("{} x{}", Language::Get(look.currencyKey), ConvertToValueLabel(GetGuildRewardValue(*reward)));
    const int extra = GetGuildRewardExtraValue(*reward);
    // The extra value counts for coins alone; on another reward type it is left out of the text.
    if (GetGuildRewardType(*reward) == GUILD_REWARD_TYPE::COIN && extra > 0)
        amount += fmt::format(" (+{})", ConvertToValueLabel(extra));
    Child<Label>("Amount").SetText(amount);

    Child<Label>("Date").SetText(GetCreatedAt(*reward).FormatLocal("%Y/%m/%d %H:%M"));
    // The time left is worked out at this moment and does not count down by itself.
    Child<Label>("Expiry").SetText(
        UIUtils::GetTimeSpanLeftLabel(GetGuildRewardExpiryDate(*reward) - TimeManager::Instance().GetCurrentUTC()));
}

void GuildDeckSlot::OnCreate() {
    PowerSlot::OnCreate();
    UnlockPowerSlot();
    // Starts as a slot without a lender, until a user is set.
    SetUserData(nullptr);
}

void GuildDeckSlot::SetUserData(const parse::ObjectPtr& user) {
    // A user who lends nothing still shows by name over an empty slot, unlike the faded "N/A" for
    // no user.
    SetPowerCardData(user ? GetUserGuildCardData(*user) : nullptr);
    auto& lender = Child<Label>("Lender");
    lender.SetText(user ? GetUserName(*user) : "N/A");
    lender.SetAlpha(user ? 1 : 0.35f);
}

void GuildContributionBar::SetContribution(int user, int current, int total) {
    // The casts keep the fraction that integer division would drop, and a total of 0 divides by 1
    // instead. With user 5, current 20 and total 40, "Fill" gets 0.5 and "Mine" 0.125.
    const auto share = [total](int part) { return static_cast<float>(part) / static_cast<float>(std::max(total, 1)); };
    Child<Sprite>("Fill").SetFill(share(current));
    Child<Sprite>("Mine").SetFill(share(user));
    Child<Label>("Label").SetText(fmt::format("{}/{}", current, total));
}

}  // namespace mv
