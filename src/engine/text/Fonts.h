// The typefaces and their one glyph cache. A character that a font lacks comes from the next font that has it. The
// cache holds about what the screen shows: the pages of glyphs that frames stop drawing are given back.
#pragma once

#include <chrono>

#include "engine/text/Label.h"

namespace mv {

class Texture;

struct Glyph {
    // Null for a blank.
    Texture* texture = nullptr;
    Rect uv;
    // From the pen on the baseline, in font sizes.
    Rect box;
};

namespace Fonts {

// The most that a frame spends rendering glyphs that it has not met, a third of a frame; the rest wait for the next.
constexpr std::chrono::microseconds RENDERING_PER_FRAME(5000);

// In font sizes, and the same at every window size.
float Advance(Font font, char32_t character);
// Where a character's ink lies across, from its pen, in font sizes: a mark's may reach back over the character
// before it, and past either side of it.
struct InkSpan {
    float left = 0;
    float right = 0;
};
InkSpan InkAcross(Font font, char32_t character);
bool HasGlyph(Font font, char32_t character);
// The glyph's face, or with an outline above 0 the stroke around it. Sizes are in units. Null while a new glyph waits
// for a later frame: each renders new glyphs for a few milliseconds only.
const Glyph* GetGlyph(Font font, char32_t character, float size, float outline);
// A label draws glyphs of that page in the frame under way, though what lies over them may hide them.
void KeepPage(const Texture& page);
// Before a frame is painted. The pages that no frame has drawn lately go, and so do those drawn least lately past the
// most kept; glyphs fetched from them must be fetched again, which `Revision` tells. A still picture renders all the
// glyphs it shows.
void StartFrame(bool rendersAll);
std::size_t PageCount();
// The most characters whose face and advance are kept: a screen meets far fewer, and those forgotten are looked up
// again from the fonts' tables when met again.
constexpr std::size_t MOST_CHARACTERS = 8192;
std::size_t CharacterCount();

void SetPixelsPerUnit(float pixels);
// Changes whenever glyphs fetched earlier are no longer the best ones.
int Revision();

}  // namespace Fonts
}  // namespace mv
