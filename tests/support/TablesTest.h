// The fixture for tests of records: the game's own tables, freshly loaded, and a new player whose answers a test may
// replace through `player`.
#pragma once

#include "data/GameTables.h"
#include "data/PlayerQueries.h"
#include "support/GameTest.h"
#include "support/LocalPlayer.h"

namespace mv {

class TablesTest : public GameTest {
protected:
    void SetUp() override { ASSERT_TRUE(GameTables::InitOfflineGlobalGameData()); }
    // A test may have edited the tables.
    ~TablesTest() override { GameTables::GameData.reset(); }

    LocalPlayer record;
    PlayerQueries& player = PlayerQueries::Instance();
};

}  // namespace mv
