// Text on screen. With a size, the text shrinks until it fits that box; a side of 0 sets no limit.
#pragma once

#include "engine/render/Visual.h"

namespace mv {

enum class Font { Title, Body };
// Which regional forms the Chinese characters take.
enum class CjkScript { Japanese, Korean, SimplifiedChinese, TraditionalChinese };
void SetCjkScript(CjkScript script);

struct TextStyle {
    Font font = Font::Title;
    float size = 28;
    float outline = 0;
    float spacing = 0;
    float lineSpacing = 0;
    // 0 is left, 0.5 centre, 1 right.
    float align = 0.5f;
    bool wrap = false;
    bool upperCase = false;
    // Shows colour codes as they were typed, and a text that does not fit its box at the smallest size cut short with
    // an ellipsis: for whatever a player wrote, which others' games draw by this one rule.
    bool literal = false;

    bool operator==(const TextStyle&) const = default;
};

struct TextBlock;

// "^CRRGGBBAA" colours the rest of the text; so does "<color=#RRGGBB[AA]>", up to "</color>".
class Label : public Visual {
public:
    // A stretch of text that is never read for codes. Without a colour it has the label's.
    struct Run {
        std::string text;
        std::optional<Color> color;
    };
    // Turns the "key" of a layout entry into text.
    using Translator = std::function<std::string(const std::string& key)>;
    static void SetTranslator(Translator translator);

    Label();
    ~Label() override;

    const std::string& Text() const { return m_text; }
    void SetText(std::string_view text);
    void SetRuns(std::vector<Run> runs);
    // Shows the translation of a layout key, "Sheet/key".
    void SetKey(const std::string& key);

    const TextStyle& Style() const { return m_style; }
    void SetStyle(const TextStyle& style);
    void SetFontSize(float size);
    void SetLiteral(bool literal);
    // A width of 0 stops the wrapping.
    void SetWrapWidth(float width);
    void SetOutlineColor(Color color) { m_outlineColor = color; }

    // What the text measures, right after it was set.
    Vec2 TextSize() const;
    // Where it lies, relative to the node.
    Rect TextBounds() const;
    // Where a caret after the last character belongs.
    Vec2 TextEnd() const;
    Vec2 Size() const override;
    // Follows the alignment unless one is set: left-aligned text starts at the node's position.
    Vec2 Pivot() const override;
    // The text leaves its box even at the smallest size allowed.
    bool Overflows() const;
    // The size the text is set at, once shrunk to fit its box.
    float FontSize() const;
    // A line of the text breaks within a word, or a piece of words kept whole, that is wider than the box.
    bool SplitsAWord() const;
    // Only the start of a literal text is shown, as the whole would leave its box.
    bool IsCut() const;
    bool HasMissingGlyph() const;
    // The picture that goes with the text, laid beside it by the widget that holds both: a counter's icon, a button's
    // glyph. The layout names it among the label's siblings by the key "picture". Whatever keeps off the text keeps
    // off it too.
    const Visual* Picture() const;

protected:
    void Configure(const Props& props) override;

private:
    void Draw(Painter& painter) override;
    const TextBlock& Block() const;

    std::string m_text;
    std::string m_pictureName;
    std::vector<Run> m_runs;
    TextStyle m_style;
    Color m_outlineColor = Color::Rgb(0x140f2e);
    float m_verticalPivot = 0.5f;
    std::unique_ptr<TextBlock> m_block;
    mutable bool m_isStale = true;
};

}  // namespace mv
