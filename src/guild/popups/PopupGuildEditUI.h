// Founds a guild or changes one, with a second popup to pick its emblem.
#pragma once

#include "guild/popups/GuildPopup.h"

namespace mv {

class GuildAvatarUI;
class TextInput;

class PopupGuildEditUI : public GuildPopup {
public:
    // A subscription lasts for one showing.
    Event<> OnEditGuildCallback;
    Event<> OnCreateGuildCallback;

    // Null founds a new guild.
    void SetGuildInfo(const parse::ObjectPtr& guild);

protected:
    void OnCreate() override;
    void PopupAboutToHide() override;

private:
    void SetGuildType(GUILD_TYPE type);
    void RandomizeAvatarUI();
    void EditAvatarButtonClicked();
    void CreateGuildButtonClicked();
    Routine CreateGuild();
    void ConfirmEditButtonClicked();

    GuildAvatarUI* m_avatarUI = nullptr;
    TextInput* m_nameInput = nullptr;
    TextInput* m_descInput = nullptr;
    GUILD_TYPE m_guildType = GUILD_TYPE::PUBLIC;
    parse::ObjectPtr m_guildData;
};

// Frames and icons above the guild's tier are locked.
class PopupGuildAvatarUI : public GuildPopup {
public:
    // The emblem to start from, which is only changed on confirming.
    void SetGuildAvatarReference(GuildAvatarUI& avatar);
    void ConfirmButtonClicked() override;

protected:
    void OnCreate() override;
    void PopupAboutToShow() override;

private:
    // A cell's column is the tier that opens it.
    void FillGrid(std::string_view group, int perTier, std::string (*spriteName)(int));
    void UpdateLocks(std::string_view group, int perTier);

    GuildAvatarUI* m_avatarUI = nullptr;
    Handle<GuildAvatarUI> m_avatarUIRef;
};

}  // namespace mv
