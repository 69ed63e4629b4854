// The staff's screen for player support: look a player up, send a gift, ban, and lift a ban. What an account may do is
// the backend's decision; the tool only keeps its screen shut to an account that is not staff.
#pragma once

#include <filesystem>

#include "backend/RecordTypes.h"
#include "parse/Object.h"
#include "ui/UIBase.h"

namespace mv {

enum class EDITOR_SUPPORT_VIEW { USER_VIEW, GIFT_VIEW };

class SupportEditorScript : public UIBase {
public:
    static constexpr const char* VERSION_LABEL = "Version 1.4";

    // Connects to the backend of that settings file and loads the tool's scene. The staff session is never stored.
    static void Open(const std::filesystem::path& settingsFile);

protected:
    void OnCreate() override;
    void Update() override;

private:
    void BindGiftTypes();
    void OnGiftTypeChanged(int index);
    void SetView(EDITOR_SUPPORT_VIEW view);
    void ShowStatus(std::string_view text, bool error = false);
    void UpdatePlayerInfo(USER_STATUS status);
    const std::string& TextOf(std::string_view field);
    // Shows `text` when the task failed; a session that has ended brings the login screen back.
    bool Failed(const parse::Task& task, std::string_view text);

    Routine LoginUser(std::string id, std::string password);
    Routine LogoutUser();
    Routine SearchUser(std::string id);
    Routine SendGift();
    Routine ChangeStatus(USER_STATUS status);

    Node* m_loginScreen = nullptr;
    Node* m_mainScreen = nullptr;
    parse::ObjectPtr m_user;
    int m_giftTypeIndex = 0;
    bool m_isSendingGift = false;
    // From the password's check to the staff's rights, the main screen stays shut.
    bool m_isLoggingIn = false;
    Color m_loginStatusColor;
};

}  // namespace mv
