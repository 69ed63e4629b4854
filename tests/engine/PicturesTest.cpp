#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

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
    Surface pixels{SDL_CreateRGBSurfaceWithFormat(0, 8, 2, 32, SDL_PIXELFORMAT_ARGB8888)};
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{SDL_CreateSoftwareRenderer(pixels.get()),
                                                                           &SDL_DestroyRenderer};

    // The size of the picture as uploaded, and its top row as uploaded (premultiplied).
    std::pair<Vec2i, std::vector<Uint32>> Upload(Texture& picture, bool waits = true) {
        SDL_Texture* uploaded = picture.Upload(renderer.get(), waits);
        Vec2i size;
        SDL_QueryTexture(uploaded, nullptr, nullptr, &size.x, &size.y);
        SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_NONE);
        const SDL_Rect place{0, 0, size.x, size.y};
        SDL_RenderCopy(renderer.get(), uploaded, nullptr, &place);
        const auto* top = static_cast<const Uint32*>(pixels->pixels);
        return {size, std::vector(top, top + size.x)};
    }
};

// A page of two rows alike, its pixels given as 0xAARRGGBB before premultiplying.
std::filesystem::path WritePage(const std::filesystem::path& file, const std::vector<Uint32>& row) {
    const int width = static_cast<int>(row.size());
    const Surface page(SDL_CreateRGBSurfaceWithFormat(0, width, 2, 32, SDL_PIXELFORMAT_ARGB8888));
    auto* pixels = static_cast<Uint32*>(page->pixels);
    std::copy(row.begin(), row.end(), pixels);
    std::copy(row.begin(), row.end(), pixels + page->pitch / 4);
    EXPECT_EQ(IMG_SavePNG(page.get(), file.c_str()), 0);
    return file;
}

// Half its size, a page shows what its first mipmap would: so it is decoded at that size where the window draws every
// part of it small enough for the mipmaps to show their first level.
TEST_F(ScenePictures, APageDecodesAtHalfItsSizeWhereTheWindowDrawsItAtHalfOrLess) {
    const auto file = WritePage(home.Path() / "page.png", std::vector<Uint32>(4, 0xff336699));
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
    EXPECT_EQ(canvas.Upload(page), std::pair(Vec2i(2, 1), std::vector<Uint32>(2, 0xff336699))) << "a flat colour stays";

    // A window grown larger takes the whole picture, and shows the half one until it has decoded.
    Texture::SetPixelsPerUnit(1.5f);
    {
        const HeldWorkers held;
        EXPECT_EQ(canvas.Upload(page, /*waits=*/false).first, Vec2i(2, 1));
    }
    EXPECT_EQ(canvas.Upload(page).first, Vec2i(4, 2));
    Texture::SetPixelsPerUnit(1);
}

// The window drew a page built at twice its own pixels a unit from every other pixel, which kept lines one pixel wide
// as crisp as they were built: halved, the page keeps them so. Its colours never exceed their alpha, as premultiplied
// pixels must not, even beside a dark edge.
TEST_F(ScenePictures, AHalvedPageKeepsItsThinLinesCrisp) {
    Texture::SetPixelsPerUnit(0.9f);
    constexpr Uint32 black = 0xff000000;
    constexpr Uint32 white = 0xffffffff;
    Texture line(WritePage(home.Path() / "line.png", {black, black, white, black, black, black, black, black}),
                 /*wantsMipmaps=*/false, 2);
    const auto [size, halved] = Canvas().Upload(line);
    ASSERT_EQ(size, Vec2i(4, 1));
    EXPECT_GT(halved[1] & 0xff, 0xa0u) << "a mean of the pair would make it 0x80";
    EXPECT_EQ(halved[0], black);
    EXPECT_EQ(halved[2], black);

    constexpr Uint32 clear = 0x00000000;
    constexpr Uint32 faintWhite = 0x80ffffff;
    Texture edge(
        WritePage(home.Path() / "edge.png", {clear, clear, faintWhite, faintWhite, black, black, black, black}),
        /*wantsMipmaps=*/false, 2);
    for (const Uint32 pixel : Canvas().Upload(edge).second) {
        const Uint32 alpha = pixel >> 24;
        for (const int shift : {0, 8, 16}) EXPECT_LE(pixel >> shift & 0xff, alpha) << std::hex << pixel;
    }
    Texture::SetPixelsPerUnit(1);
}

}  // namespace
}  // namespace mv
