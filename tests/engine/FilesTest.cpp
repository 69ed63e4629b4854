/*
 * Exercises three things through files and text: layouts built from JSON, the key-value store's
 * handling of its preferences file, and the reading of ISO dates. The layout tests write a JSON
 * file, instantiate it by name and look at the nodes or the logged errors. The store tests damage
 * the file or set values, then call Reload or Flush, so that memory and disk can be told apart.
 * The date test needs no engine.
 */
#include <unistd.h>

#include "engine/core/DateTime.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "support/Damages.h"
#include "support/EngineTest.h"

namespace mv {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class Layouts : public EngineTest {
protected:
    // The built assets are searched before the resources, so a test can add files there.
    Node& Build(const std::string& json) {
        // Gives a name such as "test123/Case4", which is both the path under assets/Prefabs
        // without its extension and the name to instantiate.
        const std::string name = fmt::format("{}/Case{}", m_folder.filename().string(), ++m_count);
        Files::WriteAtomically(m_folder.parent_path() / (name + ".json"), json);
        return scene.Instantiate(name);
    }
    ~Layouts() override { std::filesystem::remove_all(m_folder); }

private:
    // The process id keeps test processes that run at once from removing each other's files.
    std::filesystem::path m_folder = Files::ExecutableFolder() / fmt::format("assets/Prefabs/test{}", getpid());
    // Static because each test gets a new fixture: names go on counting and never repeat within a
    // process.
    static inline int m_count = 0;
};

TEST_F(Layouts, ABrokenOneIsReportedWithItsFile) {
    for (const auto& [json, problem] :
         std::vector<std::pair<const char*, const char*>>{{R"({"children": [)", "not JSON"},
                                                          {R"({"sprite": "no_such"})", "no_such"},
                                                          {R"({"type": "NoSuch"})", "NoSuch"},
                                                          {R"({"use": "no/Such"})", "no/Such"},
                                                          {R"({"pos": "left"})", "pos"},
                                                          {R"({"set": {"Nobody": {}}})", "Nobody"},
                                                          {R"({"children": [3]})", "object"}}) {
        Build(json);
        EXPECT_THAT(log.TakeErrors(), Contains(AllOf(HasSubstr("/Case"), HasSubstr(problem))));
    }
    Build("{}").Child<Sprite>("Icon").SetAlpha(0);
    // ElementsAre also demands that this be the sole error, so building the empty layout must log
    // nothing.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(HasSubstr("/Case"), HasSubstr("Icon"))));
}

TEST_F(Layouts, AlignedChildrenFollowAParentThatGrowsWithTheScreen) {
    Screen::SetHeight(1000);
    Node& list = Build(R"({"anchor": "top", "pivot": [0.5, 1], "size": [600, 800], "grow": 1, "children": [
        {"name": "Tab", "align": "bottom-left", "pos": [50, 20], "repeat": {"count": 2, "step": [100, 0]}}]})");
    // Across: the left edge at -300, plus 50, plus one step of 100 for the second copy, is -150.
    // Down: the list's bottom stays 160 above the screen's, and the tab 20 above that.
    EXPECT_EQ(list.Child("Tab1").WorldPosition(), Vec2(-150, -500 + 180));
    Screen::SetHeight(1300);
    EXPECT_EQ(list.Child("Tab1").WorldPosition(), Vec2(-150, -650 + 180));
}

using Store = EngineTest;

TEST_F(Store, ACorruptFileIsNamedAndSetAside) {
    Files::WriteAtomically(home.Path() / "preferences.json", "{\"Music\": ");
    KeyValueStore::Reload();
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("preferences.json")));
    EXPECT_EQ(KeyValueStore::GetInt("Music", 7), 7);
    EXPECT_EQ(Files::Read(home.Path() / "preferences.json.corrupt"), "{\"Music\": ");
}

// Such as one that is not the owner's to read: it may hold the only token of a guest.
TEST_F(Store, AFileThatCannotBeReadIsNotWrittenOver) {
    const std::filesystem::path file = home.Path() / "preferences.json";
    // A directory in the file's place cannot be read as a file, even by root, whom permission bits
    // would not stop.
    std::filesystem::create_directories(file / "kept");
    KeyValueStore::Reload();
    KeyValueStore::SetString("Name", "new");
    KeyValueStore::Flush();
    EXPECT_TRUE(std::filesystem::is_directory(file / "kept"));
    // Not even tried: a draft left beside it, and the error the fixture fails on, would say it was.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
    EXPECT_EQ(KeyValueStore::GetString("Name"), "new");
}

TEST_F(Store, AKillInMidWriteLeavesTheOldValues) {
    KeyValueStore::SetString("Name", "old");
    KeyValueStore::Flush();
    ExpectKillInMidWrite([] {
        KeyValueStore::SetString("Name", std::string(5000, 'x'));
        KeyValueStore::Flush();
    });
    // Drops what memory holds, so that the value checked comes from the file.
    KeyValueStore::Reload();
    EXPECT_EQ(KeyValueStore::GetString("Name"), "old");
}

TEST(Dates, IsoTextIsReadWithItsZoneOrRefused) {
    // Two hours ahead of UTC, 01:30 is 23:30 of the day before, here also the month before.
    EXPECT_EQ(DateTime::ParseIso("2026-03-01T01:30:05.25+02:00")->ToIso(), "2026-02-28T23:30:05.250Z");
    for (const DateTime edge : {DateTime::Min(), DateTime::Max()}) EXPECT_EQ(DateTime::ParseIso(edge.ToIso()), edge);
    for (const char* text : {"", "2026-13-01", "2026-01-01T25:00", "2026-01-01T10:00Zx"}) {
        EXPECT_FALSE(DateTime::ParseIso(text)) << text;
    }
}

}  // namespace
}  // namespace mv
