#include "engine/text/TextBlock.h"

#include <algorithm>
#include <numeric>
#include <span>

#include "engine/text/Utf8.h"

namespace mv {
namespace {

using Letters = std::span<TextBlock::Letter>;

constexpr float SMALLEST_SIZE = 14;
constexpr float SHRINK_STEP = 0.95f;
constexpr float LINE_HEIGHT = 1.22f;
// Puts the middle of a capital letter in the middle of its line.
constexpr float BASELINE = 0.86f;
constexpr std::u32string_view NEVER_FIRST = U"、。，．！？：；）」』】》〉・ーっゃゅょッャュョァィゥェォ…～%,.!?:;)";
constexpr std::u32string_view NEVER_LAST = U"（「『【《〈(";
// The small stops that may stand past the end of a line rather than begin the next.
constexpr std::u32string_view HANGS_AT_THE_END = U"、。，．";
// The marks that end a clause of Chinese, after which its line may end early.
constexpr std::u32string_view ENDS_A_CLAUSE = U"，。！？；：、";
// A word too long for a line, such as an address, goes on at the next after the last of these that fits.
constexpr std::u32string_view ENDS_A_PIECE = U"/.-?&=";

struct ColorCode {
    std::size_t length;
    std::optional<Color> color;
};

std::optional<ColorCode> CodeAt(std::string_view text) {
    constexpr std::string_view OPEN = "<color=#";
    constexpr std::string_view CLOSE = "</color>";
    if (text.starts_with(CLOSE)) return ColorCode{CLOSE.size(), std::nullopt};
    if (text.starts_with("^C") && text.size() >= 10) {
        if (const auto color = Color::FromHex(text.substr(2, 8))) return ColorCode{10, color};
    }
    if (const std::size_t end = text.starts_with(OPEN) ? text.find('>') : text.npos; end != text.npos) {
        if (const auto color = Color::FromHex(text.substr(OPEN.size(), end - OPEN.size()))) {
            return ColorCode{end + 1, color};
        }
    }
    return std::nullopt;
}

// Chinese and Japanese have no spaces, and may break between any two characters.
bool IsIdeographic(char32_t c) { return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFFEF); }

// Japanese writes a borrowed word in katakana, which a line keeps whole as it does a word in spaces.
bool IsKatakana(char32_t c) { return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC || (c >= 0xFF66 && c <= 0xFF9F); }

bool IsHiragana(char32_t c) { return c >= 0x3041 && c <= 0x309F; }

bool IsKanji(char32_t c) { return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF); }

// A letter of a Japanese word, not a mark of punctuation.
bool IsJapaneseLetter(char32_t c) { return IsHiragana(c) || IsKatakana(c) || IsKanji(c); }

bool IsAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }

// Chinese is written in characters alone.
bool IsChinese(std::span<const TextBlock::Letter> letters, bool japanese) {
    return !japanese && std::ranges::any_of(letters, IsKanji, &TextBlock::Letter::character);
}

// A text with kana is Japanese, whose words of kanji a line keeps whole; Chinese, all in characters, breaks between
// any.
bool IsJapanese(std::span<const TextBlock::Letter> letters) {
    return std::ranges::any_of(
        letters, [](char32_t c) { return IsHiragana(c) || IsKatakana(c); }, &TextBlock::Letter::character);
}

// A line breaks after a space of any kind but those that hold words together, and never before one; the spaces at which
// it wraps take no room.
bool CanBreakBetween(char32_t before, char32_t after, bool japanese) {
    if (Utf8::IsSpace(after) || Utf8::IsCombining(after)) return false;
    if (Utf8::IsSpace(before)) return true;
    if (IsKatakana(before) && IsKatakana(after)) return false;
    if (japanese && IsKanji(before) && IsKanji(after)) return false;
    // Hiragana carries a word's ending and its particles, which stay with the word or the number before them:
    // "もらえます" and "1つ" whole.
    if (IsHiragana(after) && (IsJapaneseLetter(before) || IsAsciiDigit(before))) return false;
    // A number keeps the kanji that counts it: "3倍".
    if (japanese && IsKanji(after) && IsAsciiDigit(before)) return false;
    return (IsIdeographic(before) || IsIdeographic(after)) && NEVER_FIRST.find(after) == NEVER_FIRST.npos &&
           NEVER_LAST.find(before) == NEVER_LAST.npos;
}

// Places the letters at one font size.
class Typesetter {
public:
    Typesetter(const TextStyle& style, float fontSize) : m_style(style), m_fontSize(fontSize) {}

    // Lines are aligned about x = 0. Gives the size of the whole.
    Vec2 Place(Letters letters, float wrapWidth) const {
        MeasureRooms(letters);
        const bool japanese = IsJapanese(letters);
        // Chinese leaves no room between its words, and a line may end between any two characters, within a word as
        // much: a line that would end a few characters into a clause ends where the clause begins instead, while the
        // text takes no more lines for it.
        const bool atClauses =
            wrapWidth > 0 && IsChinese(letters, japanese) &&
            LineCount(letters, wrapWidth, japanese, true) <= LineCount(letters, wrapWidth, japanese, false);
        m_splitsAWord = false;
        Vec2 size(0);
        for (float top = 0; !letters.empty(); top += m_fontSize + TextBlock::LineGap(m_style, m_fontSize)) {
            const std::size_t length = LineLength(letters, wrapWidth, japanese, atClauses);
            size = {std::max(size.x, PlaceLine(letters.first(length), top)), top + m_fontSize};
            letters = letters.subspan(length);
        }
        return size;
    }

    // The last text placed broke a line within a word, or a piece of words kept whole, wider than the line.
    bool SplitsAWord() const { return m_splitsAWord; }

private:
    float Advance(const TextBlock::Letter& letter) const {
        return letter.character == '\n' ? 0 : letter.room * m_fontSize + m_style.spacing;
    }

    // A character and the marks drawn on it take the room of the widest of them, so that the ink of wide marks on a
    // narrow letter, or of marks with no letter before them on their line, stays on the line and off its neighbours.
    void MeasureRooms(Letters letters) const {
        for (std::size_t start = 0; start < letters.size();) {
            const std::size_t end = ClusterEnd(letters, start);
            MeasureCluster(letters.subspan(start, end - start));
            start = end;
        }
    }

    // Past the marks on the character at `start`, or on nothing where the marks begin a line.
    static std::size_t ClusterEnd(Letters letters, std::size_t start) {
        std::size_t end = start + 1;
        if (letters[start].character == '\n') return end;
        while (end < letters.size() && Utf8::IsCombining(letters[end].character)) ++end;
        return end;
    }

    void MeasureCluster(Letters cluster) const {
        TextBlock::Letter& first = cluster.front();
        const bool hasBase = !Utf8::IsCombining(first.character);
        const float advance = hasBase ? Fonts::Advance(m_style.font, first.character) : 0;
        // Where the marks' ink reaches from the character's pen, and past its advance.
        float before = 0;
        float after = 0;
        for (const TextBlock::Letter& mark : cluster.subspan(hasBase ? 1 : 0)) {
            const Fonts::InkSpan ink = Fonts::InkAcross(m_style.font, mark.character);
            before = std::max(before, -(advance + ink.left));
            after = std::max(after, ink.right);
        }
        first.lead = before;
        first.room = before + advance + after;
        for (TextBlock::Letter& mark : cluster.subspan(1)) {
            mark.lead = -after;
            mark.room = 0;
        }
    }

    struct Break {
        std::size_t length;
        // Where the line could have ended one word earlier; 0 when it has a single word.
        std::size_t previous = 0;
        bool wrapped = false;
    };

    std::size_t LineCount(Letters letters, float wrapWidth, bool japanese, bool atClauses) const {
        std::size_t count = 0;
        for (; !letters.empty(); ++count)
            letters = letters.subspan(LineLength(letters, wrapWidth, japanese, atClauses));
        return count;
    }

    // A wrapped paragraph does not end on a lone word: the line before gives it its own last word when both then fit.
    std::size_t LineLength(Letters letters, float wrapWidth, bool japanese, bool atClauses) const {
        const Break line = NextBreak(letters, wrapWidth, japanese);
        if (line.wrapped && atClauses) return AtClauseEnd(letters.first(line.length), wrapWidth, japanese);
        if (!line.wrapped || line.previous == 0) return line.length;
        const Letters rest = letters.subspan(line.length);
        const auto end = std::ranges::find(rest, U'\n', &TextBlock::Letter::character);
        const Letters lastLine = rest.first(static_cast<std::size_t>(end - rest.begin()));
        for (std::size_t i = 1; i < lastLine.size(); ++i) {
            if (CanBreakBetween(lastLine[i - 1].character, lastLine[i].character, japanese)) return line.length;
        }
        const Letters joined = letters.subspan(line.previous, line.length - line.previous + lastLine.size());
        return Width(joined) <= wrapWidth ? line.previous : line.length;
    }

    // The line up to the end of its last clause, where that lies in the line's second half.
    std::size_t AtClauseEnd(Letters line, float wrapWidth, bool japanese) const {
        for (std::size_t end = line.size() - 1; end > 0; --end) {
            if (ENDS_A_CLAUSE.find(line[end - 1].character) == ENDS_A_CLAUSE.npos) continue;
            if (!CanBreakBetween(line[end - 1].character, line[end].character, japanese)) continue;
            return 2 * Width(line.first(end)) >= wrapWidth ? end : line.size();
        }
        return line.size();
    }

    Break NextBreak(Letters letters, float wrapWidth, bool japanese) const {
        float width = 0;
        std::size_t lastBreak = 0;
        std::size_t previousBreak = 0;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            const char32_t character = letters[i].character;
            if (character == '\n') return {.length = i + 1};
            if (i > 0 && CanBreakBetween(letters[i - 1].character, character, japanese))
                previousBreak = std::exchange(lastBreak, i);
            width += Advance(letters[i]);
            if (wrapWidth > 0 && width > wrapWidth && i > 0 && !Utf8::IsSpace(character)) {
                if (lastBreak == 0) {
                    m_splitsAWord = true;
                    const std::size_t cut = ClearOfPunctuation(letters, PieceThatFits(letters.first(i)));
                    return {.length = WithItsMarks(letters, cut)};
                }
                return {.length = lastBreak, .previous = previousBreak, .wrapped = true};
            }
        }
        return {.length = letters.size()};
    }

    // A line that ends within a word ends before the marks of its last character, or past them where it holds but one.
    static std::size_t WithItsMarks(Letters letters, std::size_t length) {
        const auto isMarkAt = [&](std::size_t at) {
            return at < letters.size() && Utf8::IsCombining(letters[at].character);
        };
        std::size_t end = length;
        while (end > 0 && isMarkAt(end)) --end;
        if (end > 0) return end;
        while (isMarkAt(length)) ++length;
        return length;
    }

    // A cut within a word leaves no closing punctuation first on the next line and no opening one last on this line:
    // a small stop hangs past the line's end, and before any other the letter before goes on with it.
    static std::size_t ClearOfPunctuation(Letters letters, std::size_t length) {
        std::size_t hung = length;
        while (hung < letters.size() && HANGS_AT_THE_END.find(letters[hung].character) != HANGS_AT_THE_END.npos) ++hung;
        if (hung > length) return hung;
        const auto isHeldAt = [&](std::size_t at) {
            return (at < letters.size() && NEVER_FIRST.find(letters[at].character) != NEVER_FIRST.npos) ||
                   NEVER_LAST.find(letters[at - 1].character) != NEVER_LAST.npos;
        };
        std::size_t end = length;
        while (end > 1 && isHeldAt(end)) --end;
        return end;
    }

    // Of a word that overflows its line: up to the end of its last piece, or else all that fits.
    static std::size_t PieceThatFits(Letters fits) {
        for (std::size_t length = fits.size(); length > 0; --length) {
            if (ENDS_A_PIECE.find(fits[length - 1].character) != ENDS_A_PIECE.npos) return length;
        }
        return fits.size();
    }

    float Width(Letters letters) const {
        float pen = 0;
        float width = 0;
        for (const TextBlock::Letter& letter : letters) {
            pen += Advance(letter);
            if (!Utf8::IsSpace(letter.character)) width = pen;
        }
        return width;
    }

    float PlaceLine(Letters line, float top) const {
        float pen = 0;
        for (TextBlock::Letter& letter : line) {
            letter.pen = {pen + letter.lead * m_fontSize, -top - m_fontSize * BASELINE};
            pen += Advance(letter);
        }
        // The spaces at which a line wraps take no room; those a player types do.
        const float width = m_style.wrap ? Width(line) : pen;
        for (TextBlock::Letter& letter : line) letter.pen.x -= width * m_style.align;
        return width;
    }

    const TextStyle& m_style;
    float m_fontSize;
    mutable bool m_splitsAWord = false;
};

bool Exceeds(Vec2 size, Vec2 limit) {
    constexpr float SLACK = 0.5f;
    return (limit.x > 0 && size.x > limit.x + SLACK) || (limit.y > 0 && size.y > limit.y + SLACK);
}

constexpr char32_t ELLIPSIS = U'…';

// The first `length` letters, less the spaces at their end, and an ellipsis in the colour of the last.
std::vector<TextBlock::Letter> CutShort(std::span<const TextBlock::Letter> letters, std::size_t length) {
    while (length > 0 && Utf8::IsSpace(letters[length - 1].character)) --length;
    std::vector<TextBlock::Letter> cut(letters.begin(), letters.begin() + static_cast<std::ptrdiff_t>(length));
    cut.push_back({ELLIPSIS, cut.empty() ? std::nullopt : cut.back().color});
    return cut;
}

}  // namespace

std::vector<Label::Run> TextBlock::ReadColorCodes(std::string_view text) {
    std::vector<Label::Run> runs(1);
    while (!text.empty()) {
        if (const std::optional<ColorCode> code = CodeAt(text)) {
            runs.push_back({"", code->color});
            text.remove_prefix(code->length);
        } else {
            runs.back().text += text.front();
            text.remove_prefix(1);
        }
    }
    return runs;
}

std::string TextBlock::CutToWidth(std::string_view text, const TextStyle& style, float width) {
    TextStyle line = style;
    line.wrap = false;
    TextBlock block;
    block.fontSize = style.size;
    for (const char32_t character : Utf8::Drawable(Utf8::Decode(text))) block.letters.push_back({character});
    if (Exceeds(Typesetter(line, style.size).Place(block.letters, 0), {width, 0})) block.CutToFit(line, {width, 0});
    std::u32string shown;
    for (const Letter& letter : block.letters) shown += letter.character;
    return Utf8::Encode(shown);
}

void TextBlock::Arrange(const std::vector<Label::Run>& runs, const TextStyle& style, Vec2 limit) {
    letters.clear();
    for (const Label::Run& run : runs) {
        for (const char32_t character :
             Utf8::Drawable(Utf8::Decode(style.upperCase ? Utf8::ToUpper(run.text) : run.text))) {
            letters.push_back({character, run.color});
        }
    }
    box = limit;
    glyphRevision = -1;
    isCut = false;
    hasAllGlyphs = false;
    for (fontSize = style.size;; fontSize = std::max(SMALLEST_SIZE, fontSize * SHRINK_STEP)) {
        const Typesetter typesetter(style, fontSize);
        size = typesetter.Place(letters, style.wrap ? limit.x : 0);
        splitsAWord = typesetter.SplitsAWord();
        overflows = Exceeds(size, limit);
        if (!overflows || fontSize <= SMALLEST_SIZE) break;
    }
    if (splitsAWord && !overflows) KeepPiecesWhole(style, limit);
    if (overflows && style.literal) CutToFit(style, limit);
    for (Letter& letter : letters) letter.pen.x += size.x * style.align;
}

// A wrapped text that has to break a piece of words kept whole, wider than its line, is set smaller where a size not
// below the smallest keeps every piece whole; else it stays as it was.
void TextBlock::KeepPiecesWhole(const TextStyle& style, Vec2 limit) {
    const float wrapWidth = style.wrap ? limit.x : 0;
    for (float smaller = fontSize; smaller > SMALLEST_SIZE;) {
        smaller = std::max(SMALLEST_SIZE, smaller * SHRINK_STEP);
        const Typesetter typesetter(style, smaller);
        const Vec2 placed = typesetter.Place(letters, wrapWidth);
        if (!typesetter.SplitsAWord() && !Exceeds(placed, limit)) {
            fontSize = smaller;
            size = placed;
            splitsAWord = false;
            return;
        }
    }
    size = Typesetter(style, fontSize).Place(letters, wrapWidth);
}

// Keeps the longest start of the text that fits with an ellipsis after it; a longer start never fits where a shorter
// one does not, so the length is found by halves.
void TextBlock::CutToFit(const TextStyle& style, Vec2 limit) {
    const Typesetter typesetter(style, fontSize);
    const float wrapWidth = style.wrap ? limit.x : 0;
    const std::vector<Letter> whole = std::move(letters);
    std::size_t fitting = 0;
    for (std::size_t low = 1, high = whole.size() - 1; low <= high;) {
        const std::size_t length = std::midpoint(low, high);
        std::vector<Letter> cut = CutShort(whole, length);
        if (Exceeds(typesetter.Place(cut, wrapWidth), limit)) {
            high = length - 1;
        } else {
            fitting = length;
            low = length + 1;
        }
    }
    letters = CutShort(whole, fitting);
    size = typesetter.Place(letters, wrapWidth);
    splitsAWord = typesetter.SplitsAWord();
    overflows = Exceeds(size, limit);
    isCut = true;
}

float TextBlock::LineGap(const TextStyle& style, float fontSize) {
    return fontSize * (LINE_HEIGHT - 1) + style.lineSpacing;
}

// Lines drawn closer than usual leave their letters' ink the usual room all the same, and an outline its stroke.
float TextBlock::InkReach(const TextStyle& style) const {
    const float stroke = style.outline * fontSize / style.size;
    return std::max(LineGap(style, fontSize), LineGap({}, fontSize)) + stroke;
}

TextBlock::Band TextBlock::InkBand(const Letter& letter, float reach) const {
    const float lineTop = letter.pen.y + fontSize * BASELINE;
    return {lineTop + reach, lineTop - fontSize - reach};
}

void TextBlock::FetchGlyphs(const TextStyle& style, const Rect& shown) {
    // Glyphs fetched before the fonts changed may be gone.
    if (std::exchange(glyphRevision, Fonts::Revision()) != Fonts::Revision()) {
        for (Letter& letter : letters) letter.face = letter.outline = nullptr;
        hasAllGlyphs = false;
    }
    if (hasAllGlyphs) return;
    const float stroke = style.outline * fontSize / style.size;
    // Where a glyph may reach from its pen, however wide the character: a wide one is one size across, and a mark
    // reaches back as far over the one it is drawn on.
    const Rect reach{Vec2(-1.f, -0.5f) * fontSize - stroke, Vec2(1.5f, 1.5f) * fontSize + stroke};
    hasAllGlyphs = true;
    for (Letter& letter : letters) {
        const bool isWhole = letter.face && (stroke <= 0 || letter.outline);
        if (isWhole || letter.character == '\n') continue;
        if (Rect{letter.pen + reach.min, letter.pen + reach.max}.Overlaps(shown)) {
            if (!letter.face) letter.face = Fonts::GetGlyph(style.font, letter.character, fontSize, 0);
            if (stroke > 0 && !letter.outline)
                letter.outline = Fonts::GetGlyph(style.font, letter.character, fontSize, stroke);
        }
        hasAllGlyphs = hasAllGlyphs && letter.face && (stroke <= 0 || letter.outline);
    }
}

}  // namespace mv
