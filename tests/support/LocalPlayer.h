// A new player's record that lives in memory, for tests that need no server. It needs a running engine.
#pragma once

#include "account/session/GameSession.h"
#include "account/session/UserPlayer.h"
#include "backend/ParseManager.h"
#include "data/GameTables.h"
#include "data/levels/ZoneLevels.h"
#include "foundation/Enum.h"
#include "parse/Users.h"

namespace mv {

// Sets up the process-wide player state in its constructor: tables if none are loaded, a fixed
// count of levels per zone and difficulty, a current user, then a fresh record and session. The
// data sits in singletons, not in the object, so two of these at once would share one record, and
// the first to go would clear the current user for both.
class LocalPlayer {
public:
    static constexpr const char* USER_ID = "me";
    static constexpr int LEVELS_PER_ZONE = 20;

    LocalPlayer() {
        if (!GameTables::GameData) GameTables::InitOfflineGlobalGameData();
        for (const ZONE_TYPE zone : EnumValues<ZONE_TYPE>()) {
            for (const auto difficulty : EnumValues<ZONE_DIFFICULTY_TYPE>()) {
                ZoneLevels::SetCount(zone, difficulty, LEVELS_PER_ZONE);
            }
        }
        parse::Users::SetCurrent(parse::Object::Decode(parse::USER_CLASS, {{"objectId", USER_ID}}), "");
        ParseManager& player = ParseManager::Instance();
        player.ResetParseUserPlayerData("Tester");
        GameSession::Instance().Reset();
        UserPlayer::Instance().Reset();
        // After the reset, so that the session's player starts with the record's alien.
        UserPlayer::Instance().SetAlienData(player.GetAlienData(), /*update=*/true);
    }
    ~LocalPlayer() { parse::Users::SetCurrent(nullptr, ""); }
    LocalPlayer(const LocalPlayer&) = delete;
    LocalPlayer& operator=(const LocalPlayer&) = delete;

    ParseManager* operator->() const { return &ParseManager::Instance(); }
};

}  // namespace mv
