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
// Of Unicode's letter categories.
bool IsLetter(char32_t character);
bool IsSpace(char32_t character);

}  // namespace mv::Utf8
