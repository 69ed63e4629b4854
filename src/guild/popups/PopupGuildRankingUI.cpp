/*
 * Shows the weekly guild ranking in three views that share one pooled list. SetViewType is the
 * centre: it sets up the banner and padding, then chooses between last week's list, the message
 * for a player without a guild, the grace period countdown, the top list and the page around the
 * player's guild. Each of these ends in DrawRows, which reads m_view to decide how a row gets its
 * rank and score.
 */
#include "guild/popups/PopupGuildRankingUI.h"

#include "account/TimeManager.h"
#include "engine/widgets/ToggleGroup.h"
#include "foundation/CountdownTimer.h"
#include "foundation/Enum.h"
#include "guild/popups/PopupGuildInfoUI.h"
#include "guild/popups/home/PopupGuildUI.h"
#include "guild/widgets/GuildRows.h"
#include "ui/widgets/PooledList.h"

namespace mv {
namespace {

// A longer answer from the server is cut to this many rows.
constexpr std::size_t MY_GUILD_PAGE_LENGTH = 10;
// The week's banner heads the first two lists, above their rows. Last week's list has none, yet keeps the same length.
constexpr float BANNER_HEIGHT = 30;

}  // namespace

MV_NODE_TYPE(PopupGuildRankingUI);

void PopupGuildRankingUI::OnCreate() {
    GuildPopup::OnCreate();
    m_list = &Child<PooledList>("List");
    m_list->RowCreated.Subscribe(this, [this](Node& row) {
        dynamic_cast<GuildRow&>(row).Clicked.Subscribe(this, &PopupGuildRankingUI::OnGuildContentClicked);
    });
    auto& tabs = Child<ToggleGroup>("Tabs");
    for (Button* tab : tabs.Options()) tab->Clicked.Subscribe(this, ButtonClicked);
    // The tab's index is cast straight to the enum, so the tabs must stand in the order of
    // GUILD_RANKING_VIEW.
    tabs.Changed.Subscribe(this, [this](int tab) { SetViewType(static_cast<GUILD_RANKING_VIEW>(tab)); });

    m_graceTimer = &Add<CountdownTimer>();
    m_graceTimer->CountdownTimerCallback.Subscribe(
        this, [this](CountdownTimer& timer) { SetText("GraceTimer", timer.ToString()); });
}

void PopupGuildRankingUI::PopupAboutToShow() {
    GuildPopup::PopupAboutToShow();
    SetText("WeekEnd", fmt::format("{} {}", Language::Get("ui_ranking_tag"),
                                   TimeManager::ConvertToFullDateTimeString(Guilds().SundayDate(), /*showUTC=*/false)));
    // Each showing opens on the top list. If that was already the view, selecting its tab is no
    // change and would draw nothing, so it is drawn here; from another view, the Changed handler
    // draws it.
    if (m_view == GUILD_RANKING_VIEW::TOP_100) SetViewType(m_view);
    Child<ToggleGroup>("Tabs").Select(ToInt(GUILD_RANKING_VIEW::TOP_100));
}

void PopupGuildRankingUI::SetViewType(GUILD_RANKING_VIEW view) {
    m_view = view;
    const bool lacksGuild = view == GUILD_RANKING_VIEW::MY_GUILD && !Guilds().Guild();
    const bool hasBanner = view != GUILD_RANKING_VIEW::PREV_100;
    Child("WeekEnd").SetActive(hasBanner && !lacksGuild);
    // The padding adds up to 30 either way, before the rows or after them.
    m_list->SetPadding(hasBanner ? Vec2(BANNER_HEIGHT, 0) : Vec2(0, BANNER_HEIGHT));
    Child("GraceTimer").SetActive(false);

    // The order matters: last week's list needs neither a guild nor the end of the grace period,
    // and a player without a guild is told so even during the grace period.
    if (view == GUILD_RANKING_VIEW::PREV_100) return ShowPrev100();
    if (lacksGuild) return DrawRows({}, "ui_no_guild");
    if (Guilds().IsInGracePeriod()) return ShowGracePeriod();
    if (view == GUILD_RANKING_VIEW::TOP_100) return ShowTop100();
    // Clears the rows of the previous view while the page is fetched, with no message, since
    // nothing is known yet.
    DrawRows({});
    Start(FetchMyGuildPage());
}

void PopupGuildRankingUI::ShowTop100() {
    // Drawn without a message key, so an empty list is explained only once the query is done.
    DrawRows(Guilds().Top100GuildList());
    Load([](auto result) { return Guilds().QueryTop100Ranking(result); },
         [this] { DrawRows(Guilds().Top100GuildList(), "ui_no_top_100"); });
}

void PopupGuildRankingUI::ShowPrev100() {
    const auto draw = [this] { DrawRows(Guilds().Prev100GuildList(), "ui_no_previous_100"); };
    draw();
    Load([](auto result) { return Guilds().QueryPrev100Ranking(result); }, draw);
}

Routine PopupGuildRankingUI::FetchMyGuildPage() {
    const auto page = std::make_shared<ParseGuildQueryResult>();
    // The guild is dereferenced here, so the caller must first make sure that there is one, as
    // SetViewType does with lacksGuild.
    co_await BehindBusy(Guilds().QueryMyGuildRankingList(page, GuildUtils::GetGuildId(*Guilds().Guild())));
    if (page->ResultList.size() > MY_GUILD_PAGE_LENGTH) page->ResultList.resize(MY_GUILD_PAGE_LENGTH);
    DrawRows(page->ResultList);
    if (!page->Success) ShowFailure(*page);
}

void PopupGuildRankingUI::DrawRows(const parse::ObjectList& guilds, std::string_view emptyKey) {
    m_list->SetValue(0);
    // The page around the player's guild need not begin at the first place, so its rows bring
    // their own rank. In the other views the position gives it: index 0 is rank 1. The filler
    // copies the list and the view, so it doesn't depend on later changes to either.
    m_list->SetEntries<GuildContentUI>(
        static_cast<int>(guilds.size()), [guilds, view = m_view](GuildContentUI& row, int index) {
            row.SetGuildData(guilds[index], view != GUILD_RANKING_VIEW::PREV_100,
                             view == GUILD_RANKING_VIEW::MY_GUILD ? GuildContentUI::RANK_FROM_ROW : index + 1);
        });
    const bool explains = guilds.empty() && !emptyKey.empty();
    Child("Message").SetActive(explains);
    if (explains) SetText("Message/Text", Language::Get(emptyKey));
}

void PopupGuildRankingUI::ShowGracePeriod() {
    DrawRows({}, "ui_guild_ranking_grace");
    m_graceTimer->InitTimer(TimeManager::Instance().GetCurrentDate(), Guilds().GraceDate());
    Child("GraceTimer").SetActive(true);
    // Fills the label at once, without waiting for the timer's first callback.
    SetText("GraceTimer", m_graceTimer->ToString());
}

void PopupGuildRankingUI::OnGuildContentClicked(const parse::ObjectPtr& guild) {
    PopupGuildInfoUI& info =
        m_popupGuildUI->ShowGuildInfo(guild, /*editable=*/false, m_view != GUILD_RANKING_VIEW::PREV_100);
    info.OnLeaveGuildCallback.Subscribe(this, [this] { Close(); });
    // With other types joining only sends a request, so the ranking stays open.
    if (GuildUtils::GetGuildType(*guild) == GUILD_TYPE::PUBLIC)
        info.OnJoinGuildCallback.Subscribe(this, [this] { Close(); });
}

}  // namespace mv
