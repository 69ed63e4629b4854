// A field for one text. It needs a label child "Text", and may have one named "Placeholder".
#pragma once

#include "engine/widgets/Button.h"

namespace mv {

class Label;

class TextInput : public Button {
public:
    // Raised for every change, also one made in code.
    Event<> Changed;
    // The return key.
    Event<> Submitted;

    const std::string& Text() const { return m_text; }
    void SetText(std::string_view text);
    // In UTF-16 units, as the server counts a text's length; 0 sets no limit.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int length) { m_maxLength = length; }
    bool IsFocused() const { return Focused() == this; }
    // Focused on a device whose keyboard then covers the lower screen: what the player types into may have to rise.
    bool IsUnderScreenKeyboard() const;
    void SetFocus(bool focus);
    static TextInput* Focused();

protected:
    void Configure(const Props& props) override;
    void OnCreate() override;
    void Update() override;
    void OnDisable() override { SetFocus(false); }

private:
    friend class TouchRouter;
    void Insert(std::string_view text);
    void Backspace();
    void Compose(std::string_view text);
    void Refresh();

    Label* m_label = nullptr;
    Node* m_placeholder = nullptr;
    Sprite* m_caret = nullptr;
    std::string m_text;
    std::string m_composition;
    int m_maxLength = 0;
    bool m_isPassword = false;
};

}  // namespace mv
