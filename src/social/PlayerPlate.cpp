/*
 * Fills the plate's child nodes from a user object, or from the game's constants when the user is
 * the non-player friend. The last visit and any replacement for it share one label, so
 * SetSecondLine must come after Show, which writes that label anew.
 */
#include "social/PlayerPlate.h"

#include "account/TimeManager.h"
#include "backend/ParseUtils.h"
#include "data/GameData.h"
#include "data/units/AlienCollectionData.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "foundation/Global.h"
#include "foundation/Language.h"

namespace mv {

MV_NODE_TYPE(PlayerPlate);

void PlayerPlate::Show(const parse::ObjectPtr& user) {
    const bool isNPC = ParseUtils::IsNPC(user);
    const GameData& constants = *Global::GameData;
    const AlienCollectionData& aliens = *Global::AlienCollectionData;
    const TimeManager& clock = TimeManager::Instance();
    const int level = isNPC ? constants.NPC_LEVEL : ParseUtils::GetUserLevel(*user);

    Child<Sprite>("Alien").SetSprite(isNPC ? aliens.GetBigAlienSpriteName(constants.NPC_ALIEN_INDEX)
                                           : ParseUtils::GetUserAlienSpriteName(*user));
    Child<Label>("Name").SetText(isNPC ? GameData::GetNPCName() : ParseUtils::GetUserName(*user));
    Child<Label>("Level").SetText(Language::Get("ui_level_short") + std::to_string(level));
    // A date that is missing or can't be decoded counts as the current date. This line reads the
    // object for the non-player friend too, so the user must not be null.
    SetSecondLine(clock.GetDaysPassedText(DecodeDate(user->Get("updatedAt")).value_or(clock.GetCurrentDate())));
}

void PlayerPlate::SetSecondLine(std::string_view text) { Child<Label>("Detail").SetText(text); }

}  // namespace mv
