// What the glyph cache keeps of texts that each bring characters never met: about what the screen shows.
#include "engine/render/Painter.h"
#include "engine/text/Fonts.h"
#include "engine/text/Utf8.h"
#include "support/EngineTest.h"

namespace mv {
namespace {

// Large, so that a page holds a few hundred of them.
constexpr float SIZE = 80;

class Glyphs : public EngineTest {
protected:
    // Characters that no text before has shown: Hangul syllables, one after another.
    static std::string FreshText(int count) {
        static char32_t next = 0xAC00;
        std::u32string text;
        for (int i = 0; i < count; ++i) text += next++;
        return Utf8::Encode(text);
    }

    Label& AddLabel(const std::string& text) {
        auto& label = scene.Add<Label>();
        label.SetStyle({.size = SIZE, .wrap = true});
        label.SetWrapWidth(Screen::WIDTH);
        label.SetText(text);
        return label;
    }

    // As the window shows them.
    void DrawFrames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step();
            engine.Paint();
            engine.Submit();
        }
    }

    // Screens of new characters, one a frame as when reading up through a chat, or each whole as a still picture shows
    // it; gives the most pages held meanwhile.
    std::size_t ReadFreshScreens(int screens, bool isWhole = false) {
        Label& reading = AddLabel("");
        std::size_t most = 0;
        for (int i = 0; i < screens; ++i) {
            reading.SetText(FreshText(40));
            if (isWhole) Shot("reading.png");
            DrawFrames(1);
            most = std::max(most, Fonts::PageCount());
        }
        reading.Destroy();
        return most;
    }

    std::string Shot(const std::string& name) {
        EXPECT_TRUE(engine.SaveScreenshot(home.Path() / name));
        return Files::Read(home.Path() / name).value();
    }
};

// Over 3,000 glyphs pass, ten pages of them, and what a frame shows fits on one.
TEST_F(Glyphs, ReadingTextAfterTextKeepsAFewPages) {
    DrawFrames(1);
    const std::size_t before = Fonts::PageCount();
    EXPECT_LE(ReadFreshScreens(80, /*isWhole=*/true), before + 3);
}

TEST_F(Glyphs, TheGlyphsOfAClosedScreenAreGivenBackAndAnEarlierTextShowsAsItDid) {
    Label& title = AddLabel("Mirthvane 42");
    DrawFrames(2);
    const std::size_t before = Fonts::PageCount();
    const std::string shown = Shot("before.png");
    // Its glyphs go with the pages that no frame draws.
    title.SetActive(false);
    ReadFreshScreens(30);
    DrawFrames(100);
    EXPECT_LE(Fonts::PageCount(), before);
    title.SetActive(true);
    EXPECT_EQ(Shot("after.png"), shown);
}

// Pages are never cleared: a glyph brings clear pixels around it, so that one put where others lay shows none of them.
TEST_F(Glyphs, AGlyphOnAPageTakenForNewGlyphsShowsNothingOfThoseBefore) {
    Label& title = AddLabel("Mirthvane 42");
    DrawFrames(2);
    const std::string shown = Shot("before.png");
    title.SetActive(false);
    // Past three pages, the least lately drawn take the new glyphs.
    ReadFreshScreens(60, /*isWhole=*/true);
    title.SetActive(true);
    DrawFrames(1);
    EXPECT_EQ(Shot("after.png"), shown);
}

// Only a few lines of 3,000 characters reach the screen; the rest would take ten pages.
TEST_F(Glyphs, OnlyTheLettersOnTheScreenAreRendered) {
    DrawFrames(1);
    const std::size_t before = Fonts::PageCount();
    AddLabel(FreshText(3000));
    DrawFrames(1);
    EXPECT_LE(Fonts::PageCount(), before + 1);
}

// A chat of never-seen characters brings tens of thousands; what the fonts keep of each is bounded, and one met again
// measures as it did.
TEST_F(Glyphs, TheCharactersKeptAreBoundedWhateverPassesAndMeasureAsBefore) {
    constexpr char32_t FIRST = 0x4E00;
    const float advance = Fonts::Advance(Font::Body, FIRST);
    for (char32_t code = FIRST; code < FIRST + 3 * Fonts::MOST_CHARACTERS; ++code) Fonts::Advance(Font::Body, code);
    EXPECT_LE(Fonts::CharacterCount(), Fonts::MOST_CHARACTERS);
    EXPECT_EQ(Fonts::Advance(Font::Body, FIRST), advance);
    EXPECT_TRUE(Fonts::HasGlyph(Font::Body, FIRST));
}

// A frame renders new glyphs for a while only; the frames after draw the rest, and a still picture waits for all.
TEST_F(Glyphs, ManyNewCharactersAreWholeAFewFramesOnAndInAStillAtOnce) {
    constexpr std::size_t LETTERS = 300;
    Label& label = AddLabel(FreshText(LETTERS));
    label.SetFontSize(28);
    const auto quads = [&] {
        std::size_t count = 0;
        for (const Batch& batch : engine.Paint().Batches()) count += batch.vertices.size() / 4;
        return count;
    };
    for (int frame = 0; frame < 60 && quads() < LETTERS; ++frame) DrawFrames(1);
    EXPECT_EQ(quads(), LETTERS);

    label.SetText(FreshText(LETTERS));
    const std::string still = Shot("still.png");
    DrawFrames(60);
    EXPECT_EQ(Shot("later.png"), still);
}

}  // namespace
}  // namespace mv
