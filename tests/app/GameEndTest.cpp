#include "engine/platform/KeyValueStore.h"
#include "support/GameTest.h"

namespace mv {
namespace {

class GameEnd : public GameTest {};

// A setting changed since the last flush: the program's own end writes it, and a crash loses it.
TEST_F(GameEnd, AClosedGameWritesAsItEndsAndAKilledOneWritesNothingAfterTheKill) {
    device.Launch();
    KeyValueStore::SetString("Unflushed", "closed");
    device.Relaunch();
    EXPECT_EQ(KeyValueStore::GetString("Unflushed"), "closed");

    KeyValueStore::SetString("Unflushed", "killed");
    device.Kill();
    EXPECT_EQ(KeyValueStore::GetString("Unflushed"), "closed");
    EXPECT_FALSE(std::filesystem::exists(device.Home() / ".at-the-kill"));
}

}  // namespace
}  // namespace mv
