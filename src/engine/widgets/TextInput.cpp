/*
 * Edits one text and mirrors it into a label with a caret. At most one field has the focus, kept
 * in a file-wide handle, and taking it also turns on the window's text entry. Typed text is
 * filtered and limited before SetText stores it, redraws and raises the event. A composition is
 * only shown behind the text and never becomes part of it by itself.
 */
#include "engine/widgets/TextInput.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"

namespace mv {
namespace {

Handle<TextInput> g_focused;

// A field takes only what its label would draw, which is all that a text shared with other players may hold.
bool IsDrawnAfter(std::string_view text, char32_t character) {
    std::u32string characters = Utf8::Decode(text);
    const std::size_t drawn = Utf8::Drawable(characters).size();
    // Tried at the end of the text rather than alone: it counts as drawn if the drawable part
    // grows.
    characters += character;
    return Utf8::Drawable(characters).size() > drawn;
}

}  // namespace

MV_NODE_TYPE(TextInput);

TextInput* TextInput::Focused() { return g_focused.Get(); }

bool TextInput::IsUnderScreenKeyboard() const { return IsFocused() && Window::HasScreenKeyboard(); }

void TextInput::Configure(const Props& props) {
    Button::Configure(props);
    m_maxLength = props.Int("maxLength", m_maxLength);
    m_isPassword = props.Bool("password", m_isPassword);
}

void TextInput::OnCreate() {
    m_label = &Child<Label>("Text");
    m_label->SetLiteral(true);
    m_placeholder = FindChild("Placeholder");
    m_caret = &m_label->Add<Sprite>("white");
    m_caret->SetSize({3, m_label->Style().size});
    m_caret->SetColor(m_label->GetColor());
    Clicked.Subscribe(this, [this] { SetFocus(true); });
    Refresh();
}

void TextInput::SetFocus(bool focus) {
    if (IsFocused() == focus) return;
    // The old field must let go first, because its own call clears the handle and ends text entry,
    // which would undo the lines below.
    if (focus && g_focused) g_focused->SetFocus(false);
    g_focused = focus ? this : nullptr;
    Window::SetTextEntry(focus ? std::optional(WorldBounds()) : std::nullopt);
    // Drops an unfinished composition and redraws, as caret and placeholder depend on the focus.
    Compose("");
}

void TextInput::SetText(std::string_view text) {
    if (m_text == text) return;
    m_text = text;
    Refresh();
    Changed.Raise();
}

void TextInput::Insert(std::string_view text) {
    std::string longer = m_text;
    for (const char32_t character : Utf8::Decode(text)) {
        if (character < ' ' || !IsDrawnAfter(longer, character)) continue;
        const std::string bytes = Utf8::Encode({&character, 1});
        // A character goes in whole or not at all: with 9 of 10 units used, an emoji of two units
        // ends the insertion, and what came before it stays.
        if (m_maxLength > 0 && Utf8::Utf16Length(longer + bytes) > m_maxLength) break;
        longer += bytes;
    }
    // Needed even if no character was accepted, since SetText then returns without a redraw.
    Compose("");
    SetText(longer);
}

void TextInput::Backspace() {
    std::u32string characters = Utf8::Decode(m_text);
    if (characters.empty() || !m_composition.empty()) return;
    // Works on decoded characters, so one of several bytes goes as a whole.
    characters.pop_back();
    SetText(Utf8::Encode(characters));
}

void TextInput::Compose(std::string_view text) {
    m_composition = text;
    Refresh();
}

void TextInput::Refresh() {
    // Text set before OnCreate is only stored; the refresh there shows it.
    if (!m_label) return;
    std::u32string shown = Utf8::Decode(m_text + m_composition);
    if (m_isPassword) shown.assign(shown.size(), U'•');
    m_label->SetText(Utf8::Encode(shown));
    // Of a text too long for the field, the end is what is being typed.
    while (m_label->IsCut() && shown.size() > 1) m_label->SetText(Utf8::Encode(shown.erase(0, 1)));
    if (m_placeholder) m_placeholder->SetActive(shown.empty() && !IsFocused());
    m_caret->SetActive(IsFocused());
    m_caret->SetPosition(m_label->TextEnd() + Vec2(3, 0));
}

void TextInput::Update() {
    Button::Update();
    m_caret->SetAlpha(std::fmod(Time::RealElapsed(), 1) < 0.6 ? 1 : 0);
}

}  // namespace mv
