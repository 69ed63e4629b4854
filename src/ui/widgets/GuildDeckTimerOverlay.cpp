/*
 * Covers the guild deck page while the deck can't be played, with either a countdown or a message
 * that a guild is needed. The countdown follows the timer event, and the cool-down can also be
 * ended for gems. Both ways end in GuildDeckCountdownTimerCallback, which hides the overlay and
 * tells its listeners.
 */
#include "ui/widgets/GuildDeckTimerOverlay.h"

#include "account/FeatureHooks.h"
#include "account/TimeManager.h"
#include "backend/ParseManager.h"
#include "data/GameData.h"
#include "data/enums/ItemEnums.h"
#include "foundation/CountdownTimer.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/UIUtils.h"
#include "services/analytics/AnalyticManager.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/PriceLabel.h"

namespace mv {

MV_NODE_TYPE(GuildDeckTimerOverlay);

void GuildDeckTimerOverlay::OnCreate() {
    BindButton("Refresh", &GuildDeckTimerOverlay::OverlayButtonClicked);
    TimeManager::Instance().GuildDeckCountdownTimerCallback.Subscribe(
        this, &GuildDeckTimerOverlay::GuildDeckCountdownTimerCallback);
}

// The overlay shows only on the guild deck page, and there only if the player has no guild or the
// deck is still cooling down.
void GuildDeckTimerOverlay::ShowForPage(int page) {
    const bool hasGuild = FeatureHooks::Instance().HasGuild();
    const bool isPlayable = hasGuild && ParseManager::Instance().IsGuildDeckAvailable();
    SetActive(page == PlayerRecord::GUILD_DECK_PAGE && !isPlayable);
    SetIsGuildDeckAvailable(hasGuild);
}

// The flag says whether the player has a guild, not whether the deck is ready: true shows the
// countdown, false the message.
void GuildDeckTimerOverlay::SetIsGuildDeckAvailable(bool unlocked) {
    m_isUnlocked = unlocked;
    Child("Countdown").SetActive(unlocked);
    Child("Message").SetActive(!unlocked);
    Child<PriceLabel>("Price").SetPrice(SHOP_ITEM_TYPE::GEM, Global::GameData->GUILD_DECK_REFRESH_COST);
    UpdateTimerLabel();
}

void GuildDeckTimerOverlay::UpdateTimerLabel() {
    const CountdownTimer& timer = TimeManager::Instance().GetGuildDeckTimer();
    Child<Label>("Timer").SetText(timer.IsTimerEnded() ? "" : timer.ToString());
}

void GuildDeckTimerOverlay::GuildDeckCountdownTimerCallback() {
    UpdateTimerLabel();
    // The message for a player without a guild outlasts any cool-down.
    if (!m_isUnlocked || !TimeManager::Instance().GetGuildDeckTimer().IsTimerEnded()) return;
    // Hidden before the event is raised, so listeners find the overlay already inactive.
    SetActive(false);
    OnGuildDeckRefreshCallback.Raise(*this);
}

void GuildDeckTimerOverlay::OverlayButtonClicked() {
    auto& popups = PopupManager::Of(*this);
    const int price = Global::GameData->GUILD_DECK_REFRESH_COST;
    // Only checks the balance. The gems are taken in RefreshGuildDeck, after the player has
    // agreed.
    if (!popups.CanPayOrOfferShop(SHOP_ITEM_TYPE::GEM, price)) return;
    popups.AskYesNo(*this, Language::Get("msg_title", "Message"),
                    UIUtils::FillPlaceholder(Language::Get("msg_guild_deck_refresh", "Message"), std::to_string(price)),
                    [this] { RefreshGuildDeck(); });
}

void GuildDeckTimerOverlay::RefreshGuildDeck() {
    // It may have run out while the question was open.
    if (!IsActive()) return;
    ParseManager::Instance().EndGuildDeckCoolDownForGems(Global::GameData->GUILD_DECK_REFRESH_COST);
    SaveThen([this] {
        AnalyticManager::Instance().SendGuildDeckRefresh();
        // The timer is set up again from the changed cool-down before the callback below, which
        // goes on only if it finds the timer ended.
        TimeManager::Instance().InitGuildDeckTimer();
        GuildDeckCountdownTimerCallback();
    });
}

}  // namespace mv
