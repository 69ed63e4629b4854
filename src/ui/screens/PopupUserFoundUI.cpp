/*
 * Fills the question about switching accounts from the user that was found, or turns it into an
 * offer of a new account when there is none.
 */
#include "ui/screens/PopupUserFoundUI.h"

#include <fmt/format.h>

#include "backend/ParseUtils.h"
#include "foundation/Language.h"

namespace mv {

MV_NODE_TYPE(PopupUserFoundUI);

void PopupUserFoundUI::SetParseUser(const std::shared_ptr<parse::Object>& user) {
    Child<Label>("Description").SetText(Language::Get(user ? "msg_old_user_found" : "msg_new_user_found", "Message"));
    Child("Account").SetActive(user != nullptr);
    Child("NewAccount").SetActive(user == nullptr);
    // Everything below reads the user, so a null one must stop here.
    if (!user) return;

    Child<Label>("PlayerName").SetText(ParseUtils::GetUserName(*user));
    Child<Label>("Level").SetText(fmt::format("{} {}", Language::Get("ui_level"), ParseUtils::GetUserLevel(*user)));
    Child<Sprite>("Alien").SetSprite(ParseUtils::GetUserAlienSpriteName(*user));
}

}  // namespace mv
