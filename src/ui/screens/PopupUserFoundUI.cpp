#include "ui/screens/PopupUserFoundUI.h"

#include <fmt/format.h>

#include "backend/ParseUtils.h"
#include "data/units/AlienCollectionData.h"
#include "foundation/Global.h"
#include "foundation/Language.h"

namespace mv {

namespace {

// A record without an equipped alien reads as the first alien's name, not its id.
const AlienData* FindAlien(const std::string& idOrName) {
    const AlienCollectionData& roster = *Global::AlienCollectionData;
    return roster.FindAlienData(idOrName.starts_with("alien_") ? idOrName
                                                               : AlienCollectionData::GetAlienIdByAlienName(idOrName));
}

}  // namespace

MV_NODE_TYPE(PopupUserFoundUI);

void PopupUserFoundUI::SetParseUser(const std::shared_ptr<parse::Object>& user) {
    Child<Label>("Description").SetText(Language::Get(user ? "msg_old_user_found" : "msg_new_user_found", "Message"));
    Child("Account").SetActive(user != nullptr);
    Child("NewAccount").SetActive(user == nullptr);
    if (!user) return;

    Child<Label>("PlayerName").SetText(ParseUtils::GetUserName(*user));
    Child<Label>("Level").SetText(fmt::format("{} {}", Language::Get("ui_level"), ParseUtils::GetUserLevel(*user)));
    if (const AlienData* alien = FindAlien(ParseUtils::GetUserEquippedAlien(*user))) {
        Child<Sprite>("Alien").SetSprite(alien->GetBigAlienSpriteName());
    }
}

}  // namespace mv
