// Covers the slots of the guild deck page while it cannot be played: with a countdown that gems can end, or with a
// message for a player who has no guild.
#pragma once

#include "ui/UIBase.h"

namespace mv {

// Its layout is "ui/GuildDeckTimerOverlay".
class GuildDeckTimerOverlay : public UIBase {
public:
    // The cool-down ran out or was bought off. The overlay has hidden itself.
    Event<GuildDeckTimerOverlay&> OnGuildDeckRefreshCallback;

    // Shows or hides the overlay, as that power page needs.
    void ShowForPage(int page);
    // True is the countdown, false the message.
    void SetIsGuildDeckAvailable(bool unlocked);

protected:
    void OnCreate() override;

private:
    void UpdateTimerLabel();
    void GuildDeckCountdownTimerCallback();
    void OverlayButtonClicked();
    void RefreshGuildDeck();

    bool m_isUnlocked = false;
};

}  // namespace mv
