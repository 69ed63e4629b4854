// A label's text broken into lines and placed.
#pragma once

#include "engine/text/Fonts.h"

namespace mv {

struct TextBlock {
    struct Letter {
        char32_t character;
        std::optional<Color> color;
        // The pen on the baseline, from the block's top left corner.
        Vec2 pen{0, 0};
        // In font sizes, as the typesetter measures them: its room along the line, and where its pen lies from the
        // room's start. A character takes room for the ink of the marks drawn on it, and a mark lies on its character.
        float room = 0;
        float lead = 0;
        // Null until fetched, which may take a few frames.
        const Glyph* face = nullptr;
        const Glyph* outline = nullptr;
    };

    // Splits a text at its colour codes.
    static std::vector<Label::Run> ReadColorCodes(std::string_view text);
    // The text as one line at the style's size, cut short with an ellipsis where it is wider than `width`: for a
    // player's text on one line of a label that holds several, such as a column of names.
    static std::string CutToWidth(std::string_view text, const TextStyle& style, float width);
    // Shrinks the text until it fits its limit, down to the smallest size; a literal text that does not fit even then
    // is cut short with an ellipsis.
    void Arrange(const std::vector<Label::Run>& runs, const TextStyle& style, Vec2 limit);
    // Of the letters that may show in `shown`, from the block's top left corner; put off until the text is drawn, which
    // without a window is never. A long text scrolled mostly out of sight costs what it shows.
    void FetchGlyphs(const TextStyle& style, const Rect& shown);

    // The room between two lines. A letter's ink may reach into the gaps beside its line but no farther: a glyph taller
    // than that is cut short, so that it is drawn over no other line, and no farther beyond the box than a gap. The
    // accents and tails of the letters of every language fit.
    static float LineGap(const TextStyle& style, float fontSize);
    struct Band {
        float top;
        float bottom;
    };
    // How far beyond its line a letter's ink may reach, up and down: the same for every letter of the block.
    float InkReach(const TextStyle& style) const;
    // Where the letter's ink may reach, up and down from the block's top, given the block's `InkReach`.
    Band InkBand(const Letter& letter, float reach) const;

    std::vector<Letter> letters;
    Vec2 box{0, 0};
    Vec2 size{0, 0};
    float fontSize = 0;
    bool overflows = false;
    bool isCut = false;
    // A line breaks within a word, or within a piece of words that a line keeps whole, as the piece is wider than it.
    bool splitsAWord = false;
    int glyphRevision = -1;
    bool hasAllGlyphs = false;

private:
    void CutToFit(const TextStyle& style, Vec2 limit);
    void KeepPiecesWhole(const TextStyle& style, Vec2 limit);
};

}  // namespace mv
