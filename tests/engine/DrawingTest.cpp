#include <SDL_image.h>
#include <fmt/format.h>

#include <map>

#include "engine/render/Atlas.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/text/TextBlock.h"
#include "engine/text/Utf8.h"
#include "support/EngineTest.h"

namespace mv {
namespace {

class Drawing : public EngineTest {
protected:
    // A frame renders new glyphs for a few milliseconds only, and a still picture all it shows: once one is taken, a
    // frame draws every letter on the screen.
    const Painter& PaintWithEveryGlyph() {
        EXPECT_TRUE(engine.SaveScreenshot(home.Path() / "glyphs.png"));
        return engine.Paint();
    }
};

TEST_F(Drawing, BatchesMergeAcrossWhatTheyDoNotOverlap) {
    for (int row = 0; row < 5; ++row) {
        auto& plate = scene.Add<Sprite>("ui_chip");
        plate.SetY(static_cast<float>(row) * 100);
        plate.Add<Label>().SetText("12");
    }
    EXPECT_EQ(PaintWithEveryGlyph().Batches().size(), 2);
    scene.Add<Sprite>("ui_chip");
    EXPECT_EQ(engine.Paint().Batches().size(), 3);
}

// Where each batch's quads lie, by its texture.
std::map<const Texture*, const Vertex*> BuffersOf(std::span<const Batch> batches) {
    std::map<const Texture*, const Vertex*> buffers;
    for (const Batch& batch : batches) buffers[batch.texture] = batch.vertices.data();
    return buffers;
}

// When a twinkle before them comes and goes, the batches after it keep their buffers, which have room for them: so the
// frames of a screen at rest allocate nothing.
TEST_F(Drawing, BatchesKeepTheirBuffersWhenOneBeforeThemComesOrGoes) {
    auto& twinkle = scene.Add<Sprite>("alien_01");
    twinkle.SetY(-300);
    for (int column = 0; column < 30; ++column) scene.Add<Sprite>("ui_chip").SetX(static_cast<float>(column) * 15);
    const auto buffers = BuffersOf(engine.Paint().Batches());
    ASSERT_EQ(buffers.size(), 2);
    for (const bool shows : {false, true, false}) {
        twinkle.SetActive(shows);
        const auto now = BuffersOf(engine.Paint().Batches());
        for (const auto& [texture, vertices] : now) EXPECT_EQ(vertices, buffers.at(texture)) << shows;
    }
}

// Twinkles that fade out and in leave a batch more quads in some frames than in any before: a batch of a few dozen
// has room for them all from its first frame.
TEST_F(Drawing, ABatchHasRoomForTheFewQuadsThatComeAndGo) {
    std::vector<Sprite*> stars;
    for (int i = 0; i < 40; ++i) {
        stars.push_back(&scene.Add<Sprite>("ui_sparkle"));
        stars.back()->SetPosition({static_cast<float>(i % 8) * 60 - 210, static_cast<float>(i / 8) * 60});
    }
    for (Sprite* star : stars) star->SetOpacity(0);
    stars[0]->SetOpacity(1);
    const Vertex* buffer = engine.Paint().Batches().front().vertices.data();
    std::vector<std::size_t> grownAt;
    for (std::size_t shown = 2; shown <= stars.size(); ++shown) {
        stars[shown - 1]->SetOpacity(1);
        const Batch& batch = engine.Paint().Batches().front();
        ASSERT_EQ(batch.vertices.size(), shown * 4);
        if (batch.vertices.data() != buffer) grownAt.push_back(shown);
        buffer = batch.vertices.data();
    }
    EXPECT_THAT(grownAt, testing::IsEmpty()) << "stars shown when the batch's buffer grew";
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

// A sprite wholly under the opaque part of one drawn after it is left out, and so is a draw call left with nothing.
TEST_F(Drawing, WhatAnOpaquePictureHidesIsLeftOut) {
    struct Case {
        const char* what;
        std::function<void(Sprite& cover, Sprite& under)> arrange;
        bool isHidden;
    };
    const std::vector<Case> cases{
        {"under an opaque picture", [](Sprite&, Sprite&) {}, true},
        {"under a flipped one", [](Sprite& cover, Sprite&) { cover.SetFlipX(true); }, true},
        {"under the middle of a panel with rounded corners",
         [](Sprite& cover, Sprite&) { cover.SetSprite("ui_panel"); }, true},
        {"under a panel's corner",
         [](Sprite& cover, Sprite& under) {
             cover.SetSprite("ui_panel");
             under.SetPosition({150, 150});
         },
         false},
        {"partly beside it", [](Sprite&, Sprite& under) { under.SetX(180); }, false},
        {"under a faded one", [](Sprite& cover, Sprite&) { cover.SetOpacity(0.9f); }, false},
        {"under a turned one", [](Sprite& cover, Sprite&) { cover.SetRotation(10); }, false},
        {"under added light", [](Sprite& cover, Sprite&) { cover.SetAdditive(true); }, false},
        {"over it", [](Sprite& cover, Sprite&) { cover.SetOrder(-1); }, false},
        {"under one whose picture the window does not have yet",
         [](Sprite&, Sprite&) { Atlas::Find("ui_backdrop")->texture->Release(); }, false},
    };
    // Draw calls and vertices.
    const auto drawn = [&] {
        const std::span<const Batch> batches = engine.Paint().Batches();
        std::size_t vertices = 0;
        for (const Batch& batch : batches) vertices += batch.vertices.size();
        return std::pair(batches.size(), vertices);
    };
    for (const Case& tried : cases) {
        SCOPED_TRACE(tried.what);
        auto& under = scene.Add<Sprite>("alien_01");
        auto& cover = scene.Add<Sprite>("ui_backdrop");
        cover.SetSize({400, 400});
        ASSERT_TRUE(engine.SaveScreenshot(home.Path() / "shot.png"));
        tried.arrange(cover, under);
        const auto withUnder = drawn();
        under.SetActive(false);
        const auto coverAlone = drawn();
        if (tried.isHidden) {
            EXPECT_EQ(withUnder, coverAlone);
        } else {
            EXPECT_GT(withUnder.second, coverAlone.second);
        }
        under.Destroy();
        cover.Destroy();
        engine.Step();
    }
}

// Only the graphics driver keeps the glyphs' pixels. Glyphs made before it takes their page, glyphs made after, and
// the page that it takes anew, as when a window has lost its pictures, all show the same text.
TEST_F(Drawing, GlyphsShowOnTheirPageHoweverTheDriverCameToHoldIt) {
    const auto shot = [&](const char* name) {
        EXPECT_TRUE(engine.SaveScreenshot(home.Path() / name));
        return Files::Read(home.Path() / name).value();
    };
    const std::string empty = shot("empty.png");
    scene.Add<Label>().SetText("Mirthvane");
    const std::string before = shot("before.png");
    auto& later = scene.Add<Label>();
    later.SetText("QZ 42");
    later.SetY(-100);
    const std::string after = shot("after.png");
    Texture::ForgetUploads();
    EXPECT_NE(before, empty);
    EXPECT_NE(after, before);
    EXPECT_EQ(shot("anew.png"), after);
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

// On any line wider than the word, a word in katakana or in kanji stays whole, and so does a word or a number with its
// ending in hiragana, and a number with the kanji that counts it.
TEST_F(Drawing, AWrappedJapaneseTextKeepsEachWordWhole) {
    // The narrowest line is wider than the longest piece without a place to break, "箱がもらえます。".
    const struct {
        std::string_view text;
        std::vector<std::u32string_view> words;
        float narrowest;
    } CASES[] = {
        {"このレベルの進行状況と、使ったスタミナは失われます。", {U"レベル", U"スタミナ", U"失われます"}, 150},
        {"上位100ギルドは翌週、報酬のボーナスと豪華な宝箱がもらえます。", {U"ボーナスと", U"もらえます"}, 250},
        {"武器は次の攻撃を強くし、ポーションは体力を回復します。",
         {U"武器は", U"攻撃を", U"体力を", U"回復します"},
         150},
        {"パックをタップして開けよう。最初の1つは無料です！", {U"1つは", U"無料です"}, 150},
        {"まっすぐ突進し、攻撃力の3倍で体当たりしてきます。", {U"3倍で", U"攻撃力の"}, 250},
    };
    for (const auto& [TEXT, words, narrowest] : CASES) {
        const std::u32string text = Utf8::Decode(TEXT);
        for (float width = narrowest; width <= 500; width += 5) {
            SCOPED_TRACE(fmt::format("{} at {}", TEXT, width));
            TextBlock block;
            block.Arrange(TextBlock::ReadColorCodes(std::string(TEXT)), {.wrap = true}, {width, 0});
            ASSERT_EQ(block.letters.size(), text.size());
            for (const std::u32string_view word : words) {
                const std::size_t start = text.find(word);
                ASSERT_NE(start, text.npos);
                for (std::size_t i = start + 1; i < start + word.size(); ++i) {
                    EXPECT_EQ(block.letters[start].pen.y, block.letters[i].pen.y) << Utf8::Encode(word);
                }
            }
        }
    }
}

// Chinese may break between any two characters, but a line that would end a character or a few into a clause ends
// before it, wherever each clause fits a line: "打开" (open) stays whole after "。".
TEST_F(Drawing, AWrappedChineseTextBreaksBetweenClausesBeforeWithinThem) {
    const struct {
        std::vector<std::string_view> clauses;
        std::u32string_view word;
    } CASES[] = {
        {{"有人想和你做朋友。", "打开你的好友。"}, U"打开"},
        {{"你的外星人都在外星人菜单里。", "打开它。"}, U"打开"},
        {{"好友功能已经开放！", "每天互送礼物吧。"}, U"礼物"},
        {{"有了几个外星人，", "就能派它们去远征寻宝。"}, U"远征"},
        {{"公会已经开放！", "加入一个公会，", "一起玩公会卡组。"}, U"一起"},
    };
    constexpr TextStyle STYLE{.wrap = true};
    for (const auto& [clauses, word] : CASES) {
        std::string text;
        float narrowest = 0;
        for (const std::string_view clause : clauses) {
            text += clause;
            TextBlock alone;
            alone.Arrange(TextBlock::ReadColorCodes(std::string(clause)), STYLE, {0, 0});
            narrowest = std::max(narrowest, alone.size.x);
        }
        const std::u32string letters = Utf8::Decode(text);
        const std::size_t start = letters.find(word);
        ASSERT_NE(start, letters.npos);
        for (float width = std::ceil(narrowest); width <= 600; width += 3) {
            SCOPED_TRACE(fmt::format("{} at {}", text, width));
            TextBlock block;
            block.Arrange(TextBlock::ReadColorCodes(text), STYLE, {width, 0});
            ASSERT_EQ(block.letters.size(), letters.size());
            EXPECT_EQ(block.fontSize, STYLE.size);
            for (std::size_t i = start + 1; i < start + word.size(); ++i) {
                EXPECT_EQ(block.letters[start].pen.y, block.letters[i].pen.y) << Utf8::Encode(word);
            }
        }
    }
}

// A wrapped text too narrow for a piece that the wrap keeps whole (a run of hiragana after a kanji, a katakana word,
// an address) is set smaller until the piece fits its line; only where not even the smallest size holds it is the piece
// broken, and the block tells so.
TEST_F(Drawing, AWrappedTextShrinksBeforeItSplitsAPieceKeptWhole) {
    const struct {
        std::string_view text;
        std::string_view widest;
    } CASES[] = {
        {"右にすばやくはじこう：エイリアンは端まで滑り、途中の武器を集めます。", "右にすばやくはじこう："},
        {"下のクルーメニューを開いて装備しよう。", "クルーメニューを"},
        {"See mirthvane.example/help/cards for more.", "mirthvane.example/help/cards"},
    };
    constexpr TextStyle STYLE{.wrap = true};
    for (const auto& [TEXT, WIDEST] : CASES) {
        const auto widthAt = [&](float size) {
            TextBlock piece;
            piece.Arrange(TextBlock::ReadColorCodes(std::string(WIDEST)), {.size = size}, {0, 0});
            return piece.size.x;
        };
        const float whole = widthAt(STYLE.size);
        const float smallest = widthAt(14);
        for (float width = 60; width <= 700; width += 5) {
            if (std::abs(width - whole) < 1 || std::abs(width - smallest) < 1) continue;
            SCOPED_TRACE(fmt::format("{} at {}, its widest piece {:.1f}, {:.1f} at the smallest size", TEXT, width,
                                     whole, smallest));
            TextBlock block;
            block.Arrange(TextBlock::ReadColorCodes(std::string(TEXT)), STYLE, {width, 0});
            EXPECT_EQ(block.splitsAWord, width < smallest);
            if (width >= smallest) EXPECT_EQ(block.fontSize < STYLE.size, width < whole);
        }
    }
}

// At any width, no line starts with the punctuation that closes what goes before it, not even where a run of hiragana
// too long for its line has to be cut: the last letter that fits goes on with it.
TEST_F(Drawing, AWrappedJapaneseLineNeverStartsWithClosingPunctuation) {
    constexpr std::u32string_view CLOSING = U"、。，！？：；）」";
    for (const std::string_view TEXT : {"右にすばやくはじこう：エイリアンは端まで滑り、途中の武器を集めます。",
                                        "はいどうぞ、ありがとうございました。"}) {
        const std::u32string text = Utf8::Decode(TEXT);
        for (float width = 60; width <= 500; width += 5) {
            SCOPED_TRACE(fmt::format("{} at {}", TEXT, width));
            TextBlock block;
            block.Arrange(TextBlock::ReadColorCodes(std::string(TEXT)), {.wrap = true}, {width, 0});
            ASSERT_EQ(block.letters.size(), text.size());
            for (std::size_t i = 1; i < text.size(); ++i) {
                if (block.letters[i].pen.y == block.letters[i - 1].pen.y) continue;
                EXPECT_EQ(CLOSING.find(text[i]), CLOSING.npos) << "a line starts at " << Utf8::Encode(text.substr(i));
            }
        }
    }
}

// At any width, a line never ends between a character and the marks drawn on it, in a word too long for its line, in
// text that may break between any two characters, or between words.
TEST_F(Drawing, AWrappedTextKeepsEachCharacterWithItsMarks) {
    std::string circled;
    std::string ideographs;
    std::string words;
    for (int i = 0; i < 50; ++i) {
        circled += "e\u0489\u20DD\u20DE";
        ideographs += "字\u0301\u0302";
        words += i % 3 == 2 ? "a\u0308 " : "o\u0301\u0323";
    }
    for (const std::string& text : {circled, ideographs, words}) {
        const std::u32string letters = Utf8::Decode(text);
        for (float width = 40; width <= 400; width += 7) {
            SCOPED_TRACE(fmt::format("{} at {}", text.substr(0, 12), width));
            TextBlock block;
            block.Arrange(TextBlock::ReadColorCodes(text), {.wrap = true}, {width, 0});
            ASSERT_EQ(block.letters.size(), letters.size());
            for (std::size_t i = 1; i < letters.size(); ++i) {
                if (Utf8::IsCombining(letters[i])) EXPECT_EQ(block.letters[i].pen.y, block.letters[i - 1].pen.y) << i;
            }
        }
    }
}

// The smallest rectangle around the pixels of a saved screen that are lit, in the scene's units.
std::optional<Rect> LitArea(const std::filesystem::path& file) {
    const Surface shot(SDL_ConvertSurfaceFormat(Surface(IMG_Load(file.c_str())).get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!shot) return std::nullopt;
    std::optional<Rect> lit;
    for (int y = 0; y < shot->h; ++y) {
        for (int x = 0; x < shot->w; ++x) {
            const Uint32 pixel = static_cast<const Uint32*>(shot->pixels)[y * shot->pitch / 4 + x];
            if ((pixel & 0xff) < 0x40) continue;
            const Rect at{{x - Screen::WIDTH / 2, Screen::Top() - y - 1},
                          {x + 1 - Screen::WIDTH / 2, Screen::Top() - y}};
            lit = lit ? lit->Union(at) : at;
        }
    }
    return lit;
}

// Whatever marks a text holds, and wherever a line puts them, their ink lies within the label's box, as does every
// other glyph's: marks that begin a text, a line or a word have no letter to be drawn on, and marks wider than their
// letter reach past it.
TEST_F(Drawing, TheInkOfEveryGlyphLiesWithinItsLabelsBox) {
    const auto repeated = [](std::string_view piece, int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += piece;
        return text;
    };
    const std::string CIRCLES = "\u20DD\u20DD\u20DD";
    const struct {
        const char* what;
        std::string text;
    } CASES[] = {
        {"marks that begin the text", CIRCLES + "hi"},
        {"marks alone", CIRCLES},
        {"a square after a space", "Mira \u20DE"},
        {"marks at the most a character takes, on every letter", repeated("a" + CIRCLES, 20)},
        {"marks on letters amid the text", repeated("e\u20DD\u0301\u20DE", 20)},
        {"marks reaching back farther than their narrow letters", repeated("l\u302A\u302B .\u20DD \uFF71\u20DE", 12)},
        {"marks after spaces", repeated("abc " + CIRCLES, 12)},
        {"a mark on each ideographic space", repeated("\u3000\u20DD", 30)},
        {"accents of the text's own font", repeated("Zo\u0301e\u0308 ", 12)},
        {"letters taller than their line", "\u3031\u3032\u3031"},
        {"lines of letters taller than their line", repeated("\u3031\u3032", 30)},
    };
    const struct {
        const char* how;
        TextStyle style;
        float wrapWidth;
    } LABELS[] = {
        {"on one line, centred", {}, 0},
        {"wrapped, from the left", {.font = Font::Body, .size = 24, .align = 0, .literal = true}, 300},
    };
    for (const auto& [what, text] : CASES) {
        for (const auto& [how, style, wrapWidth] : LABELS) {
            SCOPED_TRACE(fmt::format("{}, {}", what, how));
            auto& label = scene.Add<Label>();
            label.SetStyle(style);
            label.SetWrapWidth(wrapWidth);
            label.SetText(text);
            ASSERT_TRUE(engine.SaveScreenshot(home.Path() / "shot.png"));
            const std::optional<Rect> ink = LitArea(home.Path() / "shot.png");
            ASSERT_TRUE(ink);
            const Rect box = label.WorldBounds();
            // A pixel that the ink lights in part; up and down, the ink may reach into the gap that lines leave.
            constexpr float EDGE = 1;
            const float gap = TextBlock::LineGap(style, style.size) + EDGE;
            EXPECT_GE(ink->min.x, box.min.x - EDGE) << "left of the box by " << box.min.x - ink->min.x;
            EXPECT_LE(ink->max.x, box.max.x + EDGE) << "right of the box by " << ink->max.x - box.max.x;
            EXPECT_GE(ink->min.y, box.min.y - gap) << "below the box by " << box.min.y - ink->min.y;
            EXPECT_LE(ink->max.y, box.max.y + gap) << "above the box by " << ink->max.y - box.max.y;
            label.Destroy();
            engine.Step();
        }
    }
}

// The accents and tails of ordinary letters, and their outlines, reach out of their line but are never cut short: they
// show as with lines far apart.
TEST_F(Drawing, TheInkOfOrdinaryLettersIsDrawnWhole) {
    const auto inkOf = [&](const std::string& text, Font font, float lineSpacing) {
        auto& label = scene.Add<Label>();
        label.SetStyle({.font = font, .size = 20, .outline = 4, .lineSpacing = lineSpacing});
        label.SetOutlineColor(Color::Rgb(0xffffff));
        label.SetText(text);
        EXPECT_TRUE(engine.SaveScreenshot(home.Path() / "shot.png"));
        label.Destroy();
        engine.Step();
        const std::optional<Rect> ink = LitArea(home.Path() / "shot.png");
        EXPECT_TRUE(ink) << "nothing was drawn";
        return ink.value_or(Rect{});
    };
    // Vietnamese stacks, Latin tails, and the same from the faces of Chinese and Japanese.
    for (const char* text : {"\u1EC4\u1EE8gjy|", "\u00C5\u01C4\u0407pq", "\u1EC4g|\u5B57\uAC00"}) {
        for (const Font font : {Font::Title, Font::Body}) {
            SCOPED_TRACE(testing::Message() << text << " in face " << static_cast<int>(font));
            const auto sides = [](const Rect& ink) { return std::array{ink.min.x, ink.min.y, ink.max.x, ink.max.y}; };
            EXPECT_EQ(sides(inkOf(text, font, 0)), sides(inkOf(text, font, 200)));
        }
    }
}

TEST_F(Drawing, ColourCodesTintAndTakeNoRoom) {
    auto& label = scene.Add<Label>();
    label.SetText("a<color=#00FF00>b</color>c^CFF000080d");
    std::vector<std::array<std::uint8_t, 4>> colors;
    ASSERT_EQ(PaintWithEveryGlyph().Batches().size(), 1);
    const std::vector<Vertex>& vertices = engine.Paint().Batches().front().vertices;
    for (std::size_t i = 0; i < vertices.size(); i += 4) colors.push_back(vertices[i].color);
    EXPECT_EQ(colors,
              (decltype(colors){{255, 255, 255, 255}, {0, 255, 0, 255}, {255, 255, 255, 255}, {128, 0, 0, 128}}));
}

}  // namespace
}  // namespace mv
