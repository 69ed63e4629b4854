/*
 * Checks which analytics events the manager sends and how it words them. A recording SDK turns
 * progression and design events into lines of text, and EventsOf runs a set of calls against a
 * fresh manager and returns those lines in order.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "services/analytics/AnalyticManager.h"

namespace mv {
namespace {

using Lines = std::vector<std::string>;

struct RecordingAnalytics : AnalyticsSdk {
    // Calls with an empty body leave no line, so these tests say nothing about them.
    void Initialize() override {}
    void SetCustomId(const std::string& /*userId*/) override {}
    void NewProgressionEvent(ProgressionStatus status, const std::vector<std::string>& parts) override {
        events.push_back(
            fmt::format("{} {}", status == ProgressionStatus::Complete ? "won" : "lost", fmt::join(parts, " ")));
    }
    void NewDesignEvent(const std::string& name, std::optional<int> value) override {
        // An event without a value is its bare name, which tells it apart from one sent with a
        // value such as "=1".
        events.push_back(value ? fmt::format("{}={}", name, *value) : name);
    }
    void NewResourceEvent(ResourceFlow /*flow*/, const std::string& /*currency*/, int /*amount*/,
                          const std::string& /*itemType*/, const std::string& /*itemId*/) override {}

    Lines events;
};

Lines EventsOf(WORLD_TYPE world, const std::function<void(AnalyticManager&)>& send) {
    const auto sdk = std::make_shared<RecordingAnalytics>();
    AnalyticManager manager;
    // The manager gets functions and asks them for the level and for what a slot holds. Level 6
    // counts from zero and shows up as LEVEL_07. Slot 2 holds nothing, slot 1 gives 10.
    manager.Start(sdk, {[world] {
                            return AnalyticLevel{world, ZONE_TYPE::ZONE_2, ZONE_DIFFICULTY_TYPE::HARD, 6, 1};
                        },
                        [](int slot) { return slot == 2 ? std::nullopt : std::optional(slot * 10); }});
    send(manager);
    return sdk->events;
}

TEST(AnalyticsTest, TheWorldNamesTheLevel) {
    // The same three calls go out for each world. The daily and event worlds send no line for the
    // lost speed bonus, and NONE sends nothing at all.
    const std::vector<std::pair<WORLD_TYPE, Lines>> cases{
        {WORLD_TYPE::PARALLEL_WORLD,
         {"won PLANET_2 HARD LEVEL_07", "lost PLANET_2_SPEED HARD LEVEL_07", "Player:Revive:PLANET_2:HARD:LEVEL_07=2"}},
        {WORLD_TYPE::DAILY_WORLD, {"won DAILY_2", "Player:Revive:DAILY_2=2"}},
        {WORLD_TYPE::EVENT_WORLD, {"won EVENT_LEVEL", "Player:Revive:EVENT_LEVEL:7=2"}},
        {WORLD_TYPE::NONE, {}},
    };
    for (const auto& [world, expected] : cases) {
        EXPECT_EQ(expected, EventsOf(world, [](AnalyticManager& manager) {
                      manager.SendLevelProgression(true);
                      manager.SendSpeedBonusProgression(false);
                      manager.SendTotalRevive(2);
                  }));
    }
}

TEST(AnalyticsTest, OnlyMilestonesAndRealCountsAreSent) {
    const Lines events = EventsOf(WORLD_TYPE::MAIN_WORLD, [](AnalyticManager& manager) {
        for (const int level : {20, 30, 100}) manager.SendAlienLevel("Strike", level);
        for (const int page : {3, 5}) manager.SendPowerPageUnlocked(page);
        manager.SendTotalPowerUsed(0);
        // Slot 0 was used 0 times and slot 2 is empty despite its count of 4, so just slot 1 is
        // sent: its 10 appears as Power_011, with the count 3.
        manager.SendEquippedPowerTypeUse(std::array{0, 3, 4});
        manager.SendGuildChestLevel(2);
    });
    // Of the alien levels 20, 30 and 100 just 20 makes an event, pages 3 and 5 make one between
    // them, and a total of 0 makes none.
    EXPECT_EQ(events, (Lines{"Alien:Level:Level_20:Strike=1", "Player:Expand:PowerPage:Page_2=1",
                             "Power:Use:Power_011=3", "Guild:Chest:Level_2"}));
}

}  // namespace
}  // namespace mv
