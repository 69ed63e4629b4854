// The rows of the guild screens' lists. They ask the server nothing: the list's owner fills them and hears their
// events. Their layouts are in "guild/Rows".
#pragma once

#include "engine/render/Sprite.h"
#include "game/hud/PowerSlot.h"
#include "parse/Object.h"
#include "ui/UIBase.h"

namespace mv {

// A row that shows one server row, and reports a tap on its child "Plate" with it.
class GuildRow : public UIBase {
public:
    Event<parse::ObjectPtr> Clicked;

protected:
    void OnCreate() override;
    // Raises `event` with the row's data when that button is tapped.
    void Forward(std::string_view button, const Event<parse::ObjectPtr>& event);

    parse::ObjectPtr m_data;
};

class GuildContentUI : public GuildRow {
public:
    static constexpr int RANK_FROM_ROW = -1;

    // Without `thisWeekScore`, the score is shown whichever week it is of.
    void SetGuildData(const parse::ObjectPtr& guild, bool thisWeekScore = true, int rank = RANK_FROM_ROW);
};

class GuildUserContentUI : public GuildRow {
public:
    void SetUserData(const parse::ObjectPtr& user);
};

class GuildRequestContentUI : public GuildRow {
public:
    Event<parse::ObjectPtr> OnAcceptRequestCallback;
    Event<parse::ObjectPtr> OnRejectRequestCallback;

    void SetRequest(const parse::ObjectPtr& request);

protected:
    void OnCreate() override;
};

// Its plate is the invite button.
class GuildFriendContentUI : public GuildRow {
public:
    void SetUserData(const parse::ObjectPtr& user);
};

// Its plate is the claim button.
class GuildRewardContentUI : public GuildRow {
public:
    void SetRewardData(const parse::ObjectPtr& reward);
};

// A card of the guild deck above its lender's name.
class GuildDeckSlot : public PowerSlot {
public:
    // The lender's "GuildUser" row; null empties the slot.
    void SetUserData(const parse::ObjectPtr& user);

protected:
    void OnCreate() override;
};

// The progress of a mission, with the player's own share drawn over it.
class GuildContributionBar : public Sprite {
public:
    void SetContribution(int user, int current, int total);
};

}  // namespace mv
