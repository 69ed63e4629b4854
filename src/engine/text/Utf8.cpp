/*
 * Turns UTF-8 bytes into code points and back, and judges or cleans text one code point at a time.
 * TakeCharacter is the decoder: Decode and Utf16Length call it until the text is used up, and case
 * mapping and SharedText run Decode, change the characters and Encode the result. Letters, marks
 * and undrawable characters are looked up in range tables, while spaces and case come from the C
 * library.
 */
#include "engine/text/Utf8.h"

#include <algorithm>
#include <bit>
#include <clocale>
#include <cwctype>
#include <span>
#include <utility>

namespace mv::Utf8 {
namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Unicode's letters (less those that draw nothing), marks and the characters that a shared text may not hold, made from
// the server's rules so that the game and the server judge a text alike, whatever the C library knows: LETTERS, MARKS
// and UNDRAWABLE.
#include "engine/text/UnicodeTables.inc"

// Built into the C library, and so the same whatever locale the player has.
locale_t Unicode() {
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return locale;
}

// The ranges must be sorted and must not overlap: then the last one that starts at or before the
// character is the one that can hold it. Both ends are inclusive.
bool IsIn(std::span<const std::pair<char32_t, char32_t>> ranges, char32_t character) {
    const auto range = std::ranges::upper_bound(ranges, character, {}, &std::pair<char32_t, char32_t>::first);
    return range != ranges.begin() && character <= std::prev(range)->second;
}

char32_t TakeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading ones of the first byte give the length: 0xE2 0x82 0xAC has three, the mask
    // leaves 2, and two steps of six bits make 0x20AC. A single one marks a continuation byte
    // without a lead.
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return REPLACEMENT;
    char32_t character = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that breaks a sequence stays in the text, to be read next as the start of
        // another character.
        if (text.empty() || (text.front() & 0xC0) != 0x80) return REPLACEMENT;
        character = character << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    const bool isSurrogate = character >= 0xD800 && character <= 0xDFFF;
    return character < 0x80 || character > 0x10FFFF || isSurrogate ? REPLACEMENT : character;
}

std::string MapCase(std::string_view text, wint_t (*map)(wint_t, locale_t)) {
    std::u32string characters = Decode(text);
    for (char32_t& character : characters) character = map(character, Unicode());
    return Encode(characters);
}

}  // namespace

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) characters += TakeCharacter(text);
    return characters;
}

std::string Encode(std::u32string_view text) {
    std::string bytes;
    for (const char32_t character : text) {
        const int trailing = (character >= 0x80) + (character >= 0x800) + (character >= 0x10000);
        // For 0x20AC, `trailing` is 2 and the marker's low byte 0xE0, which with the top bits
        // gives 0xE2; the cast drops the higher bits.
        const unsigned marker = trailing == 0 ? 0 : 0xFF80 >> trailing;
        bytes += static_cast<char>(marker | character >> (6 * trailing));
        for (int i = trailing - 1; i >= 0; --i) bytes += static_cast<char>(0x80 | (character >> (6 * i) & 0x3F));
    }
    return bytes;
}

int Utf16Length(std::string_view text) {
    int length = 0;
    while (!text.empty()) length += TakeCharacter(text) > 0xFFFF ? 2 : 1;
    return length;
}

std::string ToUpper(std::string_view text) { return MapCase(text, &towupper_l); }
std::string ToLower(std::string_view text) { return MapCase(text, &towlower_l); }
bool IsLetter(char32_t character) { return IsIn(LETTERS, character); }

bool IsSpace(char32_t character) { return iswspace_l(character, Unicode()); }

bool IsLineBreak(char32_t character) {
    return (character >= '\n' && character <= '\r') || character == 0x85 || character == 0x2028 || character == 0x2029;
}

bool IsCombining(char32_t character) { return IsIn(MARKS, character); }

std::u32string Drawable(std::u32string_view text) {
    std::u32string drawn;
    int marks = 0;
    for (const char32_t character : text) {
        // Skipped before marks are counted, so an invisible character between marks doesn't start
        // a new count.
        if (character != '\n' && IsIn(UNDRAWABLE, character)) continue;
        marks = IsCombining(character) ? marks + 1 : 0;
        if (marks <= MOST_MARKS_ON_A_CHARACTER) drawn += character;
    }
    return drawn;
}

std::string SharedText(std::string_view text) {
    std::u32string oneLine;
    for (const char32_t character : Decode(text)) {
        // Breaks become spaces before Drawable runs, because it would keep '\n' and join the words
        // around the others. "a\r\nb" gives "a b".
        if (!IsLineBreak(character)) {
            oneLine += character;
        } else if (oneLine.empty() || oneLine.back() != ' ') {
            oneLine += ' ';
        }
    }
    return Encode(Drawable(oneLine));
}

}  // namespace mv::Utf8
