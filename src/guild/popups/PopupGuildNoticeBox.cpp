/*
 * Turns guild events into the text, icon and sound of a notice box. SetGuildNotice picks a case by
 * the notice's type, SetGreeting serves joining and founding, and both end in SetContent, which
 * lays out the box. The second box shows the guild's final place, with a winning or a losing panel
 * depending on whether that rank earns a reward.
 */
#include "guild/popups/PopupGuildNoticeBox.h"

#include "foundation/AudioManager.h"
#include "services/analytics/AnalyticManager.h"
#include "ui/effects/SequentialLightEffect.h"

namespace mv {
namespace {

using namespace GuildUtils;

// Applied to the description only when an icon is shown; without one its y is 0.
constexpr float DESC_OFFSET_Y = -60;

}  // namespace

MV_NODE_TYPE(PopupGuildNoticeBox);
MV_NODE_TYPE(PopupGuildWinnerNoticeBox);

void PopupGuildNoticeBox::SetGuildNotice(const parse::Object& notice) {
    using enum GUILD_NOTICE_TYPE;
    const GuildManager& guilds = Guilds();
    // Without a user or a guild the name is empty, so the messages can still be put together.
    const std::string player = guilds.User() ? GetUserName(*guilds.User()) : "";
    const std::string guild = guilds.Guild() ? GetGuildName(*guilds.Guild()) : "";
    const std::string content = GetGuildNoticeContent(notice);
    const auto showNewRole = [&](GUILD_ROLE role, bool isPromotion) {
        const char* key = isPromotion ? "msg_guild_notice_promoted" : "msg_guild_notice_demoted";
        ShowRole(role, Message(key, player, GetGuildRoleLabel(role)));
    };
    switch (GetGuildNoticeType(notice)) {
        case ASSIGN_AS_LEADER:
            return ShowRole(GUILD_ROLE::LEADER, Message("msg_guild_notice_transfer_leader", player, guild, content));
        case ASSIGN_AS_SUB_LEAD: return showNewRole(GUILD_ROLE::SUB_LEAD, /*isPromotion=*/true);
        // A member can come to this role from above or from below, so the notice's content
        // decides: "promoted" gives the promotion text, and anything else, even an empty content,
        // gives the demotion text.
        case ASSIGN_AS_WARRIOR: return showNewRole(GUILD_ROLE::WARRIOR, content == "promoted");
        case DEMOTE_AS_MEMBER: return SetContent(Message("msg_guild_notice_assign_member"));
        case KICK_OUT: return SetContent(Message("msg_guild_notice_kick"));
        case TIER_LEVEL_UP: return ShowTierUp(GetGuildNoticeTag(notice));
        // If the player has no guild by now, the box stays blank and no greeting sound is played.
        case JOIN_GUILD: return guilds.Guild() ? SetGreeting(JOIN_GUILD, guild) : SetContent("");
        default: return SetContent("");
    }
}

void PopupGuildNoticeBox::SetGreeting(GUILD_NOTICE_TYPE type, const std::string& guildName) {
    // Any type other than CREATE_GUILD gets the text for joining.
    const bool isFounder = type == GUILD_NOTICE_TYPE::CREATE_GUILD;
    SetContent(Message(isFounder ? "msg_guild_notice_create_guild" : "msg_guild_notice_join_guild", guildName));
    PlaySound(Audio::JOIN_GUILD);
}

void PopupGuildNoticeBox::ShowRole(GUILD_ROLE role, const std::string& description) {
    SetContent(description, GetGuildRoleIconSpriteName(role), GetGuildRoleLabel(role));
}

void PopupGuildNoticeBox::ShowTierUp(int tier) {
    SetContent(fmt::format("{} {}", Message("msg_guild_notice_tier_up"), tier), GetGuildTierIconSpriteName(tier));
    PlaySound(Audio::TIER_UP);
    // Other members can get the same notice, so the leader alone reports the new tier.
    if (Guilds().GetUserRole() == GUILD_ROLE::LEADER) AnalyticManager::Instance().SendGuildTierLevelUp(tier);
}

void PopupGuildNoticeBox::SetContent(const std::string& description, const std::string& icon,
                                     const std::string& caption) {
    // Each part is written on every call, so an icon or caption from an earlier notice cannot
    // remain.
    Child("Honour").SetActive(!icon.empty());
    Child<Sprite>("Icon").SetSprite(icon);
    SetText("Caption", caption);
    SetText("Description", description);
    Child("Description").SetY(icon.empty() ? 0 : DESC_OFFSET_Y);
}

void PopupGuildWinnerNoticeBox::SetGuildWinnerNotice(int rank) {
    // A negative index means that the rank earns no reward: -1 turns on "Lose", while 0, the first
    // reward, turns on "Win".
    const bool hasBonus = GuildManager::GetRankingRewardIndex(rank) >= 0;
    Child("Win").SetActive(hasBonus);
    Child("Lose").SetActive(!hasBonus);
    SetText("Place", Message("msg_guild_winner_win_title", GetRankLabel(rank)));
    SetText("CoinBonus", Message("msg_guild_winner_win_desc_1", Guilds().GetRankExtraCoinPercent(rank)));
    SetText("GemBonus", Message("msg_guild_winner_win_desc_2", Guilds().GetRankExtraGemPercent(rank)));
}

// The lights go out by themselves when the box is hidden.
void PopupGuildWinnerNoticeBox::PopupAboutToShow() {
    GuildPopup::PopupAboutToShow();
    for (auto* lights : NumberedChildren<SequentialLightEffect>("Lights")) lights->PlayEffect();
}

}  // namespace mv
