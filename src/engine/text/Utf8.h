// Unicode text, held as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace mv::Utf8 {

// A malformed sequence gives the replacement character.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);
int Utf16Length(std::string_view text);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
// Letters, marks and what a label leaves out are judged by the server's rules, in the Unicode version that the game was
// built with (tools/unicode/tables.mjs), so that a field takes nothing that the server would refuse.
// Of Unicode's letter categories, and drawn: the letters that a name may hold.
bool IsLetter(char32_t character);
bool IsSpace(char32_t character);
bool IsLineBreak(char32_t character);
// An accent or another mark that is drawn on the character before it.
bool IsCombining(char32_t character);

// What a label draws of a text: no controls but '\n', no separators of lines or paragraphs, no invisible formatting
// (which could hide text or turn it around), and no more than MOST_MARKS_ON_A_CHARACTER combining marks in a row.
constexpr int MOST_MARKS_ON_A_CHARACTER = 3;
std::u32string Drawable(std::u32string_view text);
// A text that another player wrote, as the game shows it: drawable, and on one line, each run of breaks a space.
std::string SharedText(std::string_view text);

}  // namespace mv::Utf8
