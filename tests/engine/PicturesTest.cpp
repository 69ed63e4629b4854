#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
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
    Surface pixels{SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_ARGB8888)};
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{SDL_CreateSoftwareRenderer(pixels.get()),
                                                                           &SDL_DestroyRenderer};

    // The size of the picture as uploaded, and a row of it as uploaded (premultiplied).
    std::pair<Vec2i, std::vector<Uint32>> Upload(Texture& picture, bool waits = true, int row = 0) {
        SDL_Texture* uploaded = picture.Upload(renderer.get(), waits);
        Vec2i size;
        SDL_QueryTexture(uploaded, nullptr, nullptr, &size.x, &size.y);
        SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_NONE);
        const SDL_Rect place{0, 0, size.x, size.y};
        SDL_RenderCopy(renderer.get(), uploaded, nullptr, &place);
        const auto* first = static_cast<const Uint32*>(pixels->pixels) + row * pixels->pitch / 4;
        return {size, std::vector(first, first + size.x)};
    }
};

// A page of `rows` rows alike, its pixels given as 0xAARRGGBB before premultiplying.
std::filesystem::path WritePage(const std::filesystem::path& file, const std::vector<Uint32>& row, int rows = 2) {
    const int width = static_cast<int>(row.size());
    const Surface page(SDL_CreateRGBSurfaceWithFormat(0, width, rows, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < rows; ++y) std::copy(row.begin(), row.end(), static_cast<Uint32*>(page->pixels) + y * width);
    EXPECT_EQ(IMG_SavePNG(page.get(), file.c_str()), 0);
    return file;
}

// A page is decoded with no more pixels than the window shows of it where it draws it at its own size, in eighths of
// its size down to a half, as many as the mipmaps' first level showed: a half where they showed that level.
TEST_F(ScenePictures, APageDecodesWithAsManyPixelsAsTheWindowShows) {
    const auto file = WritePage(home.Path() / "page.png", std::vector<Uint32>(16, 0xff336699), 8);
    struct Case {
        float leastRes;
        float pixelsPerUnit;
        Vec2i size;
    };
    for (const auto& [leastRes, pixelsPerUnit, size] :
         {Case{2, 0.9f, {8, 4}}, Case{1.9f, 0.873f, {8, 4}}, Case{1.75f, 0.873f, {10, 5}}, Case{2, 1.165f, {10, 5}},
          Case{2, 1.5f, {14, 7}}, Case{2, 1.75f, {16, 8}}, Case{0.73f, 0.873f, {16, 8}}}) {
        Texture::SetPixelsPerUnit(pixelsPerUnit);
        Texture page(file, /*wantsMipmaps=*/false, leastRes);
        const auto [uploaded, row] = Canvas().Upload(page, /*waits=*/true, /*row=*/size.y / 2);
        EXPECT_EQ(uploaded, size) << leastRes << " at " << pixelsPerUnit;
        EXPECT_EQ(row, std::vector<Uint32>(size.x, 0xff336699)) << "a flat colour stays, " << leastRes;
    }

    // A window grown larger takes more of the picture, and shows what it had until that has decoded.
    Texture::SetPixelsPerUnit(0.9f);
    Texture page(file, /*wantsMipmaps=*/false, 2);
    Canvas canvas;
    ASSERT_EQ(canvas.Upload(page).first, Vec2i(8, 4));
    Texture::SetPixelsPerUnit(1.5f);
    {
        const HeldWorkers held;
        EXPECT_EQ(canvas.Upload(page, /*waits=*/false).first, Vec2i(8, 4));
    }
    EXPECT_EQ(canvas.Upload(page).first, Vec2i(14, 7));
    Texture::SetPixelsPerUnit(1);
}

// The window drew a page built with more pixels a unit than it shows by sampling it, which kept lines one pixel wide
// as crisp as they were built: decoded smaller, the page keeps them so. Its colours never exceed their alpha, as
// premultiplied pixels must not, even beside a dark edge.
TEST_F(ScenePictures, APageDecodedSmallerKeepsItsThinLinesCrisp) {
    constexpr Uint32 black = 0xff000000;
    constexpr Uint32 white = 0xffffffff;
    constexpr Uint32 clear = 0x00000000;
    constexpr Uint32 faintWhite = 0x80ffffff;
    const auto line = WritePage(home.Path() / "line.png", {black, black, white, black, black, black, black, black}, 8);
    const auto edge =
        WritePage(home.Path() / "edge.png", {clear, clear, faintWhite, faintWhite, black, black, black, black}, 8);
    struct Case {
        float pixelsPerUnit;
        int width;
        // The line's brightest pixel, at least: a mean of the pixels it covers, or a linear stretch, gives it 0x80.
        Uint32 brightest;
    };
    for (const auto& [pixelsPerUnit, width, brightest] : {Case{0.9f, 4, 0xb0}, Case{1.3f, 6, 0xa0}}) {
        Texture::SetPixelsPerUnit(pixelsPerUnit);
        Texture linePage(line, /*wantsMipmaps=*/false, 2);
        const auto [size, row] = Canvas().Upload(linePage, /*waits=*/true, /*row=*/2);
        ASSERT_EQ(size.x, width);
        Uint32 peak = 0;
        for (const Uint32 pixel : row) peak = std::max(peak, pixel & 0xff);
        EXPECT_GE(peak, brightest) << width << " wide";
        EXPECT_EQ(row.front(), black);
        EXPECT_EQ(row.back(), black);

        Texture edgePage(edge, /*wantsMipmaps=*/false, 2);
        for (const Uint32 pixel : Canvas().Upload(edgePage, /*waits=*/true, /*row=*/2).second) {
            const Uint32 alpha = pixel >> 24;
            for (const int shift : {0, 8, 16}) EXPECT_LE(pixel >> shift & 0xff, alpha) << std::hex << pixel;
        }
    }
    Texture::SetPixelsPerUnit(1);
}

// The pixels of a surface of 0xAARRGGBB as an interlaced PNG, which cannot be read a row at a time in order.
void SaveInterlaced(SDL_Surface& page, const std::filesystem::path& file) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_IHDR(png, info, page.w, page.h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_bytep> rows;
    for (int y = 0; y < page.h; ++y)
        rows.push_back(static_cast<png_bytep>(page.pixels) + std::ptrdiff_t{y} * page.pitch);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_BGR, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

// A page decoded at half its size is halved as its rows are read, and has the pixels of the whole page decoded and
// then halved, as an interlaced page still is: at its edges, where rows and columns are repeated, at its odd last row
// and column, which are left out, and wherever alpha is clear, faint or whole.
TEST_F(ScenePictures, APageHalvedAsItIsReadIsThePageDecodedWholeAndHalved) {
    const Surface page(SDL_CreateRGBSurfaceWithFormat(0, 33, 17, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int i = 0; i < page->w * page->h; ++i) {
        const auto mixed = static_cast<Uint32>(i) * 2654435761U;
        const Uint32 alpha = std::array<Uint32, 4>{0, 0x40, 0xc0, 0xff}[mixed >> 30];
        static_cast<Uint32*>(page->pixels)[i] = alpha << 24 | (mixed & 0xffffff);
    }
    const auto inOrder = home.Path() / "page.png";
    const auto interlaced = home.Path() / "interlaced.png";
    ASSERT_EQ(IMG_SavePNG(page.get(), inOrder.c_str()), 0);
    SaveInterlaced(*page, interlaced);
    Texture::SetPixelsPerUnit(0.9f);
    Texture halved(inOrder, /*wantsMipmaps=*/false, 2);
    Texture whole(interlaced, /*wantsMipmaps=*/false, 2);
    Canvas halvedCanvas;
    Canvas wholeCanvas;
    for (int row = 0; row < 8; ++row) {
        const auto [size, pixels] = halvedCanvas.Upload(halved, /*waits=*/true, row);
        ASSERT_EQ(size, Vec2i(16, 8));
        EXPECT_EQ(pixels, wholeCanvas.Upload(whole, /*waits=*/true, row).second) << "row " << row;
    }
    Texture::SetPixelsPerUnit(1);
}

}  // namespace
}  // namespace mv
