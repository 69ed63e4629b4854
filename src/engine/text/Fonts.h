// The typefaces and their one glyph cache. A character that a font lacks comes from the next font that has it.
#pragma once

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

// In font sizes, and the same at every window size.
float Advance(Font font, char32_t character);
bool HasGlyph(Font font, char32_t character);
// The glyph's face, or with an outline above 0 the stroke around it. Sizes are in units.
const Glyph& GetGlyph(Font font, char32_t character, float size, float outline);

void SetPixelsPerUnit(float pixels);
// Changes whenever glyphs fetched earlier are no longer the best ones.
int Revision();

}  // namespace Fonts
}  // namespace mv
