// The guild popup's chest tab: last week's chest to claim, or this week's as it fills.
#include <nlohmann/json.hpp>

#include "account/TimeManager.h"
#include "backend/ParseManager.h"
#include "data/items/ShopNoticeData.h"
#include "engine/particles/Particles.h"
#include "foundation/AudioManager.h"
#include "guild/popups/PopupGuildInfoUI.h"
#include "guild/popups/home/PopupGuildUI.h"
#include "guild/widgets/GuildChestUI.h"
#include "services/analytics/AnalyticManager.h"
#include "ui/popup/PopupManager.h"
#include "ui/screens/PopupRewardUI.h"

namespace mv {
namespace {

// Both halves of a chest change use this distance: the old chest leaves towards -600 and the new
// one comes in from 600, so the two seem to move the same way.
constexpr float SLIDE_X = 600;
constexpr float SLIDE_SECONDS = 0.3f;
constexpr float CAPTION_START_SCALE = 10;
constexpr float CAPTION_SECONDS = 1;
constexpr float REWARD_ICON_GAP = 85;

// The title stays unset when the answer has no level. The amounts are read by key in any case.
ShopNoticeData ReadChestNotice(const parse::Json& reply) {
    const auto amount = [&](const char* key) { return parse::ToInt(parse::At(reply, key)); };
    ShopNoticeData notice;
    if (reply.contains("level")) notice.m_title = fmt::format("{} {}", Language::Get("ui_level"), amount("level"));
    notice.m_gold = amount("gold");
    notice.m_gem = amount("gem");
    notice.m_guildCoin = amount("guildCoin");
    // One strand above zero is enough to hand over all three, so an answer of 0, 5, 0 still sets
    // the DNA.
    if (amount("dna_x") > 0 || amount("dna_y") > 0 || amount("dna_z") > 0)
        notice.SetDNA(amount("dna_x"), amount("dna_y"), amount("dna_z"), /*relative=*/false);
    return notice;
}

}  // namespace

void PopupGuildUI::BindChestView() {
    m_chestUI = &Child<GuildChestUI>("Chest");
    BindButton("ClaimChest", [this] { Start(ClaimGuildChest()); });
    BindButton("ContributorButton", [this] {
        auto& list = m_manager->GetPopup<PopupGuildFriendListUI>(POPUP_TYPE::GUILD_FRIEND_LIST);
        list.SetChestContributorDict(Guilds().ChestContributors());
        m_manager->ShowPopup(list);
    });
}

// The chest's root stays hidden until DrawChest turns it on, so nothing out of date shows during
// the fetch. The chest goes back to x 0 because RefreshGuildChestRoutine moves it off to either
// side.
void PopupGuildUI::ShowChestView() {
    Child("ChestView").SetActive(true);
    Child("ChestRoot").SetActive(false);
    Child("NewChest").SetActive(false);
    m_chestUI->ResetChest();
    m_chestUI->SetX(0);
    Start(BehindBusy(FetchGuildChest()));
}

// A failed fetch draws nothing. After ShowChestView that leaves the root hidden, with the badge as
// it was.
Routine PopupGuildUI::FetchGuildChest() {
    const auto result = std::make_shared<ParseResult>();
    co_await Guilds().InitGuildChest(result);
    if (result->Success) UpdateGuildChest();
}

// The answer can come in after the player has changed tabs, so the chest is drawn only while its
// tab is open. The badge sits outside that check and follows each successful fetch: 1 while a
// chest waits to be claimed, otherwise 0.
void PopupGuildUI::UpdateGuildChest() {
    if (m_view == GUILD_MENU_VIEW_TYPE::CHEST) DrawChest();
    SetBadge("ChestTabBadge", Guilds().IsChestClaimed() ? 0 : 1);
}

// The claimed flag decides the whole layout. Unclaimed shows the claim button with one reward box;
// claimed shows the date of the next claim with the current and the next level's boxes.
void PopupGuildUI::DrawChest() {
    const GuildManager& guilds = Guilds();
    const bool isFilling = guilds.IsChestClaimed();
    // A chest takes its kind from the week before the one in which it is filled.
    const auto type =
        GuildManager::GetChestType(isFilling ? guilds.GetGuildLastRank() : guilds.GetGuildLastTwoWeekRank());
    const GuildChestProgress progress = guilds.CalculateChestProgress(guilds.GetChestPoints());
    Child("ChestRoot").SetActive(true);
    m_chestUI->SetChestUI(type, progress);

    // Hidden boxes are filled too, so GetChestReward is also asked for the level above the last
    // one and has to cope with that.
    const auto showBox = [&](const char* name, bool shown, int level) {
        auto& box = Child<GuildChestRewardContentUI>(name);
        box.SetActive(shown);
        box.SetChestRewardContent(guilds.GetChestReward(type, level));
    };
    // A requirement of zero or less means that no level follows. The next box is then hidden and
    // the current one moves to the centre. Otherwise it takes the opposite x: with the next box at
    // 150, the current one goes to -150.
    const bool hasNextLevel = guilds.GetChestRequirement(progress.level) > 0;
    showBox("YourRewards", !isFilling, progress.level);
    showBox("CurrentRewards", isFilling, progress.level);
    showBox("NextRewards", isFilling && hasNextLevel, progress.level + 1);
    // The two boxes mirror each other about the centre, each plate a margin inside the view's mask.
    Child("CurrentRewards").SetX(hasNextLevel ? -Child("NextRewards").Position().x : 0);

    Child("ClaimChest").SetActive(!isFilling);
    Child("NextClaim").SetActive(isFilling);
    SetText("NextClaim", fmt::format("{} {}", Language::Get("ui_claimable_after"),
                                     TimeManager::ConvertToFullDateTimeString(guilds.SundayDate(), /*showUTC=*/false)));
}

// The animation starts and the badge clears before the claim is answered. A refusal has to undo
// both: ResetChest takes back the animation, and UpdateGuildChest redraws the chest and sets the
// badge again from the claimed flag.
Routine PopupGuildUI::ClaimGuildChest() {
    m_chestUI->PlayOpenChestAnimation();
    SetBadge("ChestTabBadge", 0);
    const auto claim = std::make_shared<ParseGuildDictResult>();
    co_await BehindBusy(GuildManager::ClaimGuildChest(claim));
    if (!claim->Success) {
        m_chestUI->ResetChest();
        UpdateGuildChest();
        ShowFailure(*claim);
        co_return;
    }
    // Members claim one by one, so limiting this to the leader keeps the same guild chest from
    // being reported once per claimer.
    if (Guilds().GetUserRole() == GUILD_ROLE::LEADER)
        AnalyticManager::Instance().SendGuildChestLevel(m_chestUI->ChestLevel());
    // The claim's answer carried the record that it credited, which the game took in under its unsaved changes.
    PopupRewardUI::Present(
        *m_manager, claim->Result ? ReadChestNotice(*claim->Result) : ShopNoticeData(), this,
        [this] { Start(RefreshGuildChestRoutine()); }, REWARD_ICON_GAP);
}

// The old chest slides out while the new data loads, and the routine goes on when both are done.
// An answer after 0.1 s still waits about 0.2 s for the slide; a slow one leaves nothing to wait
// for.
Routine PopupGuildUI::RefreshGuildChestRoutine() {
    const Tween leaving = Tweens::MoveX(*m_chestUI, -SLIDE_X, SLIDE_SECONDS);
    co_await BehindBusy(FetchGuildChest());
    // A quick answer must not cut the old chest's way out short.
    while (leaving.IsAlive()) co_await NextFrame();
    // The chest is now out on the left. It jumps to the right-hand side before the second slide
    // starts.
    m_chestUI->ResetChest();
    m_chestUI->SetX(SLIDE_X);
    Tweens::MoveX(*m_chestUI, 0, SLIDE_SECONDS);

    // The start values must be set before the tweens, which run from them: the caption shrinks
    // from ten times its size to normal while it fades in. It takes as long as the chest's slide,
    // so the sound and the burst below meet both at their end.
    auto& caption = Child<Label>("NewChest");
    caption.SetActive(true);
    caption.SetAlpha(0);
    caption.SetScale(CAPTION_START_SCALE);
    Tweens::Scale(caption, 1.f, SLIDE_SECONDS).SetEase(Ease::InQuad);
    Tweens::Fade(caption, 1, SLIDE_SECONDS).SetEase(Ease::InQuad);
    co_await WaitSeconds(SLIDE_SECONDS);

    PlaySound(Audio::GUILD_CHEST_NEW);
    Child<Particles>("NewChestBurst").Play();
    // The caption holds for 1 s, then fades for 0.3 s. Its node stays active at zero alpha until
    // ShowChestView turns it off.
    Tweens::Fade(caption, 0, SLIDE_SECONDS).SetDelay(CAPTION_SECONDS);
}

}  // namespace mv
