// What the guild's missions come to: the rewards that wait for the player, and the figures behind the weekly score.
#pragma once

#include "guild/popups/GuildPopup.h"

namespace mv {

class PopupGuildRewardUI : public GuildPopup {
public:
    // A subscription lasts for one showing.
    Event<> OnGuildRewardClaimedCallback;

protected:
    void OnCreate() override;
    void PopupAboutToShow() override;
    void PopupAboutToHide() override;

private:
    Routine FetchGuildRewards();
    void UpdateGuildRewardContent();
    Routine ClaimRewards(parse::ObjectList rewards);
    void SettleClaim(ParseGuildResult& claim, parse::ObjectList& rewards);
};

class PopupGuildScoreboardUI : public GuildPopup {
public:
    static void Show(PopupManager& popups, const parse::Object& guild);
    void SetGuildObject(const parse::Object& guild);
};

}  // namespace mv
