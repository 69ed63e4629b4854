/*
 * Lays out a text in a style and paints it as glyph quads. The setters mostly just mark the layout
 * stale; `Block` arranges it again when something next asks for it, so measuring and drawing share
 * one result. `Draw` drops labels out of view, fetches the glyphs for the visible part, then
 * paints the strokes and after them the faces, each cut to its letter's band.
 */
#include "engine/text/Label.h"

#include <algorithm>

#include "engine/render/Painter.h"
#include "engine/text/TextBlock.h"

namespace mv {
namespace {

// Shared by all labels. Until one is set, `SetKey` shows the key itself.
Label::Translator g_translator;

// Which of three names the key holds, as 0, 0.5 or 1.
float ReadFraction(const Props& props, const char* key, const std::array<std::string_view, 3>& names, float fallback) {
    if (!props.Has(key)) return fallback;
    const auto* const found = std::ranges::find(names, props.Text(key));
    // The index halved: "centre" is 1 of 0 to 2, which gives 0.5.
    if (found != names.end()) return static_cast<float>(found - names.begin()) / 2;
    props.Report("unknown alignment \"" + props.Text(key) + "\"");
    return fallback;
}

// The upright rectangle in the node's space around the part of the world area that it shows; none for a node that is
// flattened to a line.
std::optional<Rect> LocalPart(const Transform& world, const Rect& area) {
    std::optional<Rect> local;
    // All four corners count, since under a rotation any of them may be the outermost in the
    // node's space.
    for (const Vec2& corner : {area.min, area.max, Vec2(area.min.x, area.max.y), Vec2(area.max.x, area.min.y)}) {
        const std::optional<Vec2> point = world.Unapply(corner);
        if (!point) return std::nullopt;
        local = local ? local->Union({*point, *point}) : Rect{*point, *point};
    }
    return local;
}

// The part of a glyph's quad between `top` and `bottom`, and the part of its picture that goes with it.
std::optional<std::pair<Rect, Rect>> CutToBand(Rect quad, Rect uv, const TextBlock::Band& band) {
    const float height = quad.Size().y;
    const float aboveTop = std::max(0.f, quad.max.y - band.top);
    const float belowBottom = std::max(0.f, band.bottom - quad.min.y);
    // Nothing is left to show. This also catches a quad of no height, before the division below.
    if (aboveTop + belowBottom >= height) return std::nullopt;
    // The picture's top row goes with the quad's top.
    const float uvPerUnit = uv.Size().y / height;
    // Quad and picture shrink in proportion: cutting 10 off the top of a quad 40 high takes the
    // top quarter of its picture too.
    quad.max.y -= aboveTop;
    uv.min.y += aboveTop * uvPerUnit;
    quad.min.y += belowBottom;
    uv.max.y -= belowBottom * uvPerUnit;
    return std::pair(quad, uv);
}

}  // namespace

MV_NODE_TYPE(Label);

void Label::SetTranslator(Translator translator) { g_translator = std::move(translator); }

Label::Label() : m_block(std::make_unique<TextBlock>()) {}
Label::~Label() = default;

void Label::Configure(const Props& props) {
    // Each key that is absent keeps the value the label has. When both a text and a key are given,
    // the key wins, as it is set last.
    Visual::Configure(props);
    if (props.Has("font")) m_style.font = props.Text("font") == "body" ? Font::Body : Font::Title;
    m_style.size = props.Float("fontSize", m_style.size);
    m_style.outline = props.Float("outline", m_style.outline);
    m_style.spacing = props.Float("spacing", m_style.spacing);
    m_style.lineSpacing = props.Float("lineSpacing", m_style.lineSpacing);
    m_style.align = ReadFraction(props, "textAlign", {"left", "centre", "right"}, m_style.align);
    m_style.wrap = props.Bool("wrap", m_style.wrap);
    m_style.upperCase = props.Bool("upper", m_style.upperCase);
    m_style.literal = props.Bool("literal", m_style.literal);
    m_verticalPivot = ReadFraction(props, "valign", {"bottom", "middle", "top"}, m_verticalPivot);
    m_outlineColor = props.Tint("outlineColor", m_outlineColor);
    m_pictureName = props.Text("picture", m_pictureName);
    if (props.Has("text")) SetText(props.Text("text"));
    if (props.Has("key")) SetKey(props.Text("key"));
}

void Label::SetText(std::string_view text) {
    // Equal text is not enough to stop here: `m_text` also holds the joined text of runs, which
    // must still be dropped for plain text to replace them.
    if (m_text == text && m_runs.empty()) return;
    m_text = text;
    m_runs.clear();
    m_isStale = true;
}

void Label::SetRuns(std::vector<Run> runs) {
    m_runs = std::move(runs);
    m_text.clear();
    for (const Run& run : m_runs) m_text += run.text;
    m_isStale = true;
}

void Label::SetKey(const std::string& key) { SetText(g_translator ? g_translator(key) : key); }

const Visual* Label::Picture() const {
    return m_pictureName.empty() || !Parent() ? nullptr : Parent()->FindChild<Visual>(m_pictureName);
}

void Label::SetStyle(const TextStyle& style) {
    // Or-ed in, so that setting an equal style does not clear a mark left by an earlier change.
    m_isStale |= m_style != style;
    m_style = style;
}

void Label::SetFontSize(float size) { m_isStale |= std::exchange(m_style.size, size) != size; }
void Label::SetLiteral(bool literal) { m_isStale |= std::exchange(m_style.literal, literal) != literal; }

// A width of 0 turns wrapping off and lets the label be as wide as its text; the chosen height is
// kept.
void Label::SetWrapWidth(float width) {
    m_style.wrap = width > 0;
    SetSize({width, ChosenSize().value_or(Vec2(0)).y});
    m_isStale = true;
}

const TextBlock& Label::Block() const {
    const Vec2 box = ChosenSize().value_or(Vec2(0));
    // The mark is read first so that it is cleared whichever way the test goes. The box is
    // compared as well, since a change of size need not have set the mark. The reference returned
    // is to the same block each time, so a later call may rearrange what it shows.
    if (!std::exchange(m_isStale, false) && box == m_block->box) return *m_block;
    if (!m_runs.empty()) {
        m_block->Arrange(m_runs, m_style, box);
    } else {
        // Runs bring their own division of the text, so colour codes are read only in plain text
        // that is not literal.
        m_block->Arrange(m_style.literal ? std::vector<Run>{{m_text}} : TextBlock::ReadColorCodes(m_text), m_style,
                         box);
    }
    return *m_block;
}

Vec2 Label::TextSize() const { return Block().size; }

Vec2 Label::Size() const {
    const Vec2 box = ChosenSize().value_or(Vec2(0));
    // Each side is settled alone: a box of 200 by 0 around text of 150 by 40 gives 200 by 40.
    return {box.x > 0 ? box.x : TextSize().x, box.y > 0 ? box.y : TextSize().y};
}

// Without a chosen pivot the alignment serves, so a right-aligned label keeps its right edge in
// place as its text changes.
Vec2 Label::Pivot() const { return ChosenPivot().value_or(Vec2(m_style.align, m_verticalPivot)); }

Rect Label::TextBounds() const {
    const Rect box = LocalBounds();
    // The alignment shares out the spare room: text 150 wide, centred in 200, starts 25 in. Text
    // 240 wide starts 20 before the box and spills evenly past both sides.
    const Vec2 min = box.min + (box.Size() - TextSize()) * Vec2(m_style.align, m_verticalPivot);
    return {min, min + TextSize()};
}

Vec2 Label::TextEnd() const {
    const Rect bounds = TextBounds();
    const TextBlock& block = Block();
    // With no letters to measure, this is the middle of the line that would come: at size 40, 20
    // up for bottom alignment, 0 for middle and 20 down for top.
    if (block.letters.empty()) return bounds.min + Vec2(0, (0.5f - m_verticalPivot) * m_style.size);
    const TextBlock::Letter& last = block.letters.back();
    const float end = last.pen.x + (last.room - last.lead) * block.fontSize;
    return bounds.min + Vec2(end, block.fontSize / 2);
}

bool Label::Overflows() const { return Block().overflows; }
float Label::FontSize() const { return Block().fontSize; }
bool Label::IsCut() const { return Block().isCut; }
bool Label::SplitsAWord() const { return Block().splitsAWord; }

bool Label::HasMissingGlyph() const {
    return std::ranges::any_of(Block().letters, [this](const TextBlock::Letter& letter) {
        // A line break is never drawn, so a font without it lacks nothing.
        return letter.character != '\n' && !Fonts::HasGlyph(m_style.font, letter.character);
    });
}

void Label::Draw(Painter& painter) {
    if (Block().letters.empty()) return;
    const Rect bounds = TextBounds();
    const Vec2 topLeft(bounds.min.x, bounds.max.y);
    const float fontSize = m_block->fontSize;
    // Ink may pass the text's bounds: at size 40 with an outline of 2, the area tested grows by 2
    // + 6 = 8 on each side.
    const Vec2 overhang(m_style.outline + fontSize * 0.15f);
    const Rect area = painter.World().Apply(Rect{bounds.min - overhang, bounds.max + overhang});
    if (!area.Overlaps(painter.Visible())) return;
    const std::optional<Rect> shown = LocalPart(painter.World(), painter.Visible());
    if (!shown) return;
    // Comes after the tests above, so that a label out of view takes none of the frame's time for
    // new glyphs. The block measures from the text's top left, hence the shift.
    m_block->FetchGlyphs(m_style, {shown->min - topLeft, shown->max - topLeft});

    const float reach = m_block->InkReach(m_style);
    const Texture* page = nullptr;
    bool isVisible = false;
    const auto paint = [&](const Glyph* glyph, const TextBlock::Letter& letter, Color color) {
        // Either the glyph waits for a later frame or it is a blank; the other letters are painted
        // all the same.
        if (!glyph || !glyph->texture) return;
        // Begins again only when the page changes, so neighbouring letters on one page share the
        // answer. The page is kept even if that answer is no, or the cache could give it back
        // while the label still needs it.
        if (std::exchange(page, glyph->texture) != glyph->texture) {
            isVisible = painter.Begin(*glyph->texture, area);
            Fonts::KeepPage(*glyph->texture);
        }
        if (!isVisible) return;
        const Vec2 pen = topLeft + letter.pen;
        const TextBlock::Band band = m_block->InkBand(letter, reach);
        const auto cut = CutToBand(Rect{pen + glyph->box.min * fontSize, pen + glyph->box.max * fontSize}, glyph->uv,
                                   {topLeft.y + band.top, topLeft.y + band.bottom});
        if (cut) painter.Quad(cut->first, cut->second, color);
    };
    // The stroke shows through a fading face, so it fades faster.
    const Color stroke = m_outlineColor.WithAlpha(m_outlineColor.a * Alpha() * Alpha());
    // All strokes come before the first face, or a letter's stroke would cover the edge of the
    // face beside it. At an alpha of 0.5 the stroke keeps a quarter of its own.
    for (const TextBlock::Letter& letter : m_block->letters) paint(letter.outline, letter, stroke);
    for (const TextBlock::Letter& letter : m_block->letters) {
        const Color face = letter.color ? letter.color->WithAlpha(letter.color->a * Alpha()) : GetColor();
        paint(letter.face, letter, face);
    }
}

}  // namespace mv
