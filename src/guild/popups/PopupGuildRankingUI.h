// The weekly ranking of guilds: the best hundred, the page around the player's guild, and last week's hundred.
#pragma once

#include "guild/popups/GuildPopup.h"

namespace mv {

class CountdownTimer;
class PooledList;
class PopupGuildUI;

enum class GUILD_RANKING_VIEW { TOP_100, MY_GUILD, PREV_100 };

class PopupGuildRankingUI : public GuildPopup {
public:
    // Before each showing.
    void SetPopupGuildInfoUICallbackHandler(PopupGuildUI& popup) { m_popupGuildUI = &popup; }

protected:
    void OnCreate() override;
    void PopupAboutToShow() override;

private:
    void SetViewType(GUILD_RANKING_VIEW view);
    void ShowTop100();
    void ShowPrev100();
    Routine FetchMyGuildPage();
    // An empty list shows the message of that key.
    void DrawRows(const parse::ObjectList& guilds, std::string_view emptyKey = {});
    void ShowGracePeriod();
    void OnGuildContentClicked(const parse::ObjectPtr& guild);

    PooledList* m_list = nullptr;
    CountdownTimer* m_graceTimer = nullptr;
    PopupGuildUI* m_popupGuildUI = nullptr;
    GUILD_RANKING_VIEW m_view = GUILD_RANKING_VIEW::TOP_100;
};

}  // namespace mv
