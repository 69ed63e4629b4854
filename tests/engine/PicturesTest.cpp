#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/Atlas.h"
#include "engine/render/Pictures.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/EngineTest.h"
#include "support/HeldWorkers.h"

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

// What a level chose as it loaded, its backdrop, goes with it: the next level lists its own. What came and went on it,
// a popup, stays for the next, which may show it again.
TEST_F(ScenePictures, ALevelKeepsWhatCameAndWentOnTheLastOneButNotWhatItChose) {
    auto& backdrop = scene.Add<Sprite>("z01_planet_bg");
    Pictures::ChangeScenes(Scenes::Root(), {"Map"}, {"Level"});
    auto& popup = scene.Add<Sprite>("robot_00");
    ASSERT_TRUE(engine.SaveScreenshot(home.Path() / "shot.png"));
    ASSERT_NE(&PageOf("z01_planet_bg"), &PageOf("z02_planet_bg"));
    popup.Destroy();
    backdrop.Destroy();
    scene.Add<Sprite>("z02_planet_bg");
    hands.Step();

    Pictures::ChangeScenes(Scenes::Root(), {"Level"}, {"Level"});
    EXPECT_FALSE(PageOf("z01_planet_bg").IsHeld());
    EXPECT_TRUE(PageOf("robot_00").IsHeld());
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

// Software drawing, to see what a picture turned into.
struct Canvas {
    Surface pixels{SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888)};
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{SDL_CreateSoftwareRenderer(pixels.get()),
                                                                           &SDL_DestroyRenderer};

    // The size of the picture as uploaded, and its top left pixel.
    std::pair<Vec2i, Uint32> Upload(Texture& picture, bool waits = true) {
        SDL_Texture* uploaded = picture.Upload(renderer.get(), waits);
        Vec2i size;
        SDL_QueryTexture(uploaded, nullptr, nullptr, &size.x, &size.y);
        SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_NONE);
        const SDL_Rect place{0, 0, size.x, size.y};
        SDL_RenderCopy(renderer.get(), uploaded, nullptr, &place);
        return {size, static_cast<const Uint32*>(pixels->pixels)[0]};
    }
};

// A page of 4 by 2: its left half red over black, which averages to dark red, its right half white.
std::filesystem::path WriteStripedPage(const std::filesystem::path& folder) {
    const Surface page(SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888));
    auto* pixels = static_cast<Uint32*>(page->pixels);
    const int perRow = page->pitch / 4;
    for (const int x : {0, 1}) pixels[x] = 0xffff0000, pixels[perRow + x] = 0xff000000;
    for (const int x : {2, 3}) pixels[x] = pixels[perRow + x] = 0xffffffff;
    const auto file = folder / "page.png";
    EXPECT_EQ(IMG_SavePNG(page.get(), file.c_str()), 0);
    return file;
}

// Half its size, a page shows what its first mipmap would: so it is decoded at that size where the window draws every
// part of it small enough for the mipmaps to show their first level.
TEST_F(ScenePictures, APageDecodesAtHalfItsSizeWhereTheWindowDrawsItAtHalfOrLess) {
    const auto file = WriteStripedPage(home.Path());
    struct Case {
        float leastRes;
        float pixelsPerUnit;
        Vec2i size;
    };
    for (const auto& [leastRes, pixelsPerUnit, size] :
         {Case{2, 0.9f, {2, 1}}, Case{1.9f, 0.873f, {2, 1}}, Case{1.75f, 0.873f, {4, 2}}, Case{2, 1, {4, 2}}}) {
        Texture::SetPixelsPerUnit(pixelsPerUnit);
        Texture page(file, /*wantsMipmaps=*/false, leastRes);
        EXPECT_EQ(Canvas().Upload(page).first, size) << leastRes << " at " << pixelsPerUnit;
    }
    Texture::SetPixelsPerUnit(0.9f);
    Texture page(file, /*wantsMipmaps=*/false, 2);
    Canvas canvas;
    EXPECT_EQ(canvas.Upload(page), std::pair(Vec2i(2, 1), Uint32{0xff800000})) << "the mean of four";

    // A window grown larger takes the whole picture, and shows the half one until it has decoded.
    Texture::SetPixelsPerUnit(1.5f);
    {
        const HeldWorkers held;
        EXPECT_EQ(canvas.Upload(page, /*waits=*/false).first, Vec2i(2, 1));
    }
    EXPECT_EQ(canvas.Upload(page).first, Vec2i(4, 2));
    Texture::SetPixelsPerUnit(1);
}

}  // namespace
}  // namespace mv
