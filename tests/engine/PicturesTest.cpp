#include "engine/render/Atlas.h"
#include "engine/render/Pictures.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/EngineTest.h"

namespace mv {
namespace {

using ScenePictures = EngineTest;

Texture& PageOf(std::string_view sprite) { return *Atlas::Find(sprite)->texture; }

TEST_F(ScenePictures, AChangeFreesThePagesThatNoLiveNodeMayDraw) {
    scene.Add<Sprite>("ui_chip");
    auto& alien = scene.Add<Sprite>("alien_01");
    auto& hidden = scene.Add<Sprite>("robot_00");
    hidden.SetActive(false);
    ASSERT_NE(&PageOf("ui_chip"), &PageOf("alien_01"));
    ASSERT_TRUE(engine.SaveScreenshot(home.Path() / "shot.png"));
    ASSERT_TRUE(PageOf("alien_01").IsHeld());

    alien.Destroy();
    hands.Step();
    Pictures::ChangeScenes(Scenes::Root(), {"Map"}, {"Level"});
    EXPECT_TRUE(PageOf("ui_chip").IsHeld());
    EXPECT_FALSE(PageOf("alien_01").IsHeld());
    EXPECT_FALSE(PageOf("robot_00").IsHeld()) << "never drawn, and no window to decode it in advance";
}

// A popup or an effect that has gone may come back while its scene is loaded: its pages stay until the scene goes.
TEST_F(ScenePictures, AScenesPagesStayWhileItIsLoaded) {
    auto& popup = scene.Add<Sprite>("alien_01");
    ASSERT_TRUE(engine.SaveScreenshot(home.Path() / "shot.png"));
    popup.Destroy();
    hands.Step();

    Pictures::ChangeScenes(Scenes::Root(), {"Map"}, {"Map", "Cards"});
    EXPECT_TRUE(PageOf("alien_01").IsHeld());
    Pictures::ChangeScenes(Scenes::Root(), {"Map", "Cards"}, {"Level"});
    EXPECT_FALSE(PageOf("alien_01").IsHeld());
}

// A screen of large pictures that closes frees what no one else shows, and its scene does not take it up again.
TEST_F(ScenePictures, AClosedScreenFreesThePagesThatOnlyItShowed) {
    auto& story = scene.Add<Sprite>("alien_01");
    auto& chip = scene.Add<Sprite>("ui_chip");
    ASSERT_TRUE(engine.SaveScreenshot(home.Path() / "shot.png"));
    const std::vector<const Texture*> pages{&PageOf("alien_01"), &PageOf("ui_chip")};
    story.SetActive(false);
    chip.SetActive(true);
    Pictures::Release(Scenes::Root(), pages);
    EXPECT_FALSE(PageOf("alien_01").IsHeld());
    EXPECT_TRUE(PageOf("ui_chip").IsHeld());
    EXPECT_EQ(PageOf("alien_01").DrawnFrame(), -1);
}

}  // namespace
}  // namespace mv
