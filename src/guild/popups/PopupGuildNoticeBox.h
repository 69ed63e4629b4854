// The two boxes that announce guild events: what happened to the player, and where the guild finished last week.
#pragma once

#include "guild/popups/GuildPopup.h"

namespace mv {

class PopupGuildNoticeBox : public GuildPopup {
public:
    // A "GuildNotice" row.
    void SetGuildNotice(const parse::Object& notice);
    // The type is `JOIN_GUILD` or `CREATE_GUILD`.
    void SetGreeting(GUILD_NOTICE_TYPE type, const std::string& guildName);

private:
    void ShowRole(GUILD_ROLE role, const std::string& description);
    void ShowTierUp(int tier);
    // Without an icon, the description takes the middle.
    void SetContent(const std::string& description, const std::string& icon = {}, const std::string& caption = {});
};

class PopupGuildWinnerNoticeBox : public GuildPopup {
public:
    void SetGuildWinnerNotice(int rank);

protected:
    void PopupAboutToShow() override;
};

}  // namespace mv
