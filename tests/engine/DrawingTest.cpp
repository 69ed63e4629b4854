#include <SDL_image.h>

#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/text/TextBlock.h"
#include "support/EngineTest.h"

namespace mv {
namespace {

using Drawing = EngineTest;

TEST_F(Drawing, BatchesMergeAcrossWhatTheyDoNotOverlap) {
    for (int row = 0; row < 5; ++row) {
        auto& plate = scene.Add<Sprite>("ui_chip");
        plate.SetY(static_cast<float>(row) * 100);
        plate.Add<Label>().SetText("12");
    }
    EXPECT_EQ(engine.Paint().Batches().size(), 2);
    scene.Add<Sprite>("ui_chip");
    EXPECT_EQ(engine.Paint().Batches().size(), 3);
}

// A screen shorter than the tallest is saved as it is drawn, one unit to a pixel: neither stretched nor cut short.
TEST_F(Drawing, AShorterScreenIsSavedAsDrawn) {
    ASSERT_LT(Screen::Height(), Screen::MAX_HEIGHT);
    auto& nearTheBottom = scene.Add<Sprite>("white");
    nearTheBottom.SetScale(4);
    nearTheBottom.SetY(Screen::Top() - Screen::Height() + 20);
    const auto file = home.Path() / "shot.png";
    ASSERT_TRUE(engine.SaveScreenshot(file));
    const Surface shot(SDL_ConvertSurfaceFormat(Surface(IMG_Load(file.c_str())).get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->h, Screen::Height());
    const auto pixelAt = [&shot](int x, int y) {
        return static_cast<const Uint32*>(shot->pixels)[y * shot->pitch / 4 + x];
    };
    EXPECT_EQ(pixelAt(Screen::WIDTH / 2, shot->h - 20), 0xffffffff);
}

// Added light goes out with the blended quads of its texture: with its colour premultiplied and no alpha.
TEST_F(Drawing, AddedLightSharesTheBatchOfItsTexture) {
    auto& plain = scene.Add<Sprite>("ui_chip");
    auto& glow = scene.Add<Sprite>("ui_chip");
    glow.SetAdditive(true);
    glow.SetColor({1, 0.5f, 0, 0.5f});
    plain.SetX(10);
    ASSERT_EQ(engine.Paint().Batches().size(), 1);
    const std::vector<Vertex>& vertices = engine.Paint().Batches().front().vertices;
    EXPECT_EQ(vertices.front().color, (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    EXPECT_EQ(vertices.back().color, (std::array<std::uint8_t, 4>{128, 64, 0, 0}));
}

TEST_F(Drawing, TextWrapsThenShrinksThenSaysThatItOverflows) {
    auto& label = scene.Add<Label>();
    for (const char* text : {"one two three four five six", "宇宙の果てまで滑って行こう、今すぐに。",
                             "우주 끝까지 미끄러져 가자 지금 바로"}) {
        label.SetText(text);
        label.SetSize({0, 0});
        label.SetWrapWidth(150);
        const Vec2 wrapped = label.TextSize();
        EXPECT_LE(wrapped.x, 150);
        EXPECT_GT(wrapped.y, 2 * label.Style().size);
        EXPECT_FALSE(label.HasMissingGlyph());

        label.SetHeight(wrapped.y - 20);
        EXPECT_LE(label.TextSize().y, wrapped.y - 19);
        EXPECT_FALSE(label.Overflows());
        label.SetHeight(15);
        EXPECT_TRUE(label.Overflows());
    }
}

// The lines of a wrapped text, without the spaces at which they wrap.
std::vector<std::string> WrappedLines(std::string_view text, float width) {
    TextBlock block;
    block.Arrange(TextBlock::ReadColorCodes(std::string(text)), {.wrap = true}, {width, 0});
    std::vector<std::string> lines;
    std::optional<float> lineY;
    for (const TextBlock::Letter& letter : block.letters) {
        if (letter.pen.y != lineY) lines.emplace_back();
        lineY = letter.pen.y;
        lines.back() += static_cast<char>(letter.character);
    }
    for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
    return lines;
}

TEST_F(Drawing, AWrappedTextDoesNotEndOnALoneWord) {
    constexpr std::string_view TEXT = "Your journey starts on the Sprout Moon. Tap it!";
    EXPECT_THAT(WrappedLines(TEXT, 520), testing::Contains("Tap it!"));
    for (float width = 120; width <= 640; width += 5) {
        SCOPED_TRACE(width);
        const std::vector<std::string> lines = WrappedLines(TEXT, width);
        if (lines.size() < 2) continue;
        const bool loneWord = lines.back().find(' ') == std::string::npos;
        const bool loneBefore = lines[lines.size() - 2].find(' ') == std::string::npos;
        EXPECT_TRUE(!loneWord || loneBefore) << lines.back();
    }
}

TEST_F(Drawing, ColourCodesTintAndTakeNoRoom) {
    auto& label = scene.Add<Label>();
    label.SetText("a<color=#00FF00>b</color>c^CFF000080d");
    std::vector<std::array<std::uint8_t, 4>> colors;
    const std::vector<Vertex>& vertices = engine.Paint().Batches().front().vertices;
    for (std::size_t i = 0; i < vertices.size(); i += 4) colors.push_back(vertices[i].color);
    EXPECT_EQ(colors,
              (decltype(colors){{255, 255, 255, 255}, {0, 255, 0, 255}, {255, 255, 255, 255}, {128, 0, 0, 128}}));
}

}  // namespace
}  // namespace mv
