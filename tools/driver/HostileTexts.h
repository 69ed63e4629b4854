// Texts at the edge of what the server takes from one player for the others: the widest letters, words without a
// place to break, runs of one script, letters under the most marks, marks on nothing and marks that reach past their
// letter, letters taller than a line, and right-to-left writing, as long as their field allows. Each game that shows
// them must keep them in their boxes.
#pragma once

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Utf8.h"

namespace mv::HostileTexts {

// The server's bounds: LONGEST_PLAYER_NAME, LONGEST_GUILD_NAME, LONGEST_DESCRIPTION, LONGEST_CHAT_LINE,
// MOST_MARKS_ON_A_CHARACTER, LARGEST_TALLY and LONGEST_PLAY.
#include "driver/ServerBounds.inc"

inline std::string Repeat(std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// The widest letter of each kind: Latin, full-width, a dense ideograph, a Hangul syllable, and a letter of a script
// written from right to left, which the game draws from left to right as it stored them; and a letter of vertical kana
// almost two lines tall.
constexpr std::array<std::string_view, 6> WIDE_LETTERS{"W", "Ｗ", "龘", "뷁", "ש", "\u3031"};

// A wide letter under as many marks as the server lets one character hold, above it and below it.
constexpr std::array<std::string_view, MOST_MARKS_ON_A_CHARACTER> MARKS_ABOVE{"\u030B", "\u0302", "\u0303"};
constexpr std::array<std::string_view, MOST_MARKS_ON_A_CHARACTER> MARKS_BELOW{"\u0323", "\u0324", "\u0331"};

inline std::string Marked(std::string_view letter, const auto& marks) {
    std::string text(letter);
    for (const std::string_view mark : marks) text += mark;
    return text;
}

// As many pieces as leave room for the ending within `length` UTF-16 units, and the ending.
inline std::string RepeatUpTo(std::string_view piece, int length, std::string_view ending = {}) {
    return Repeat(piece, (length - Utf8::Utf16Length(ending)) / Utf8::Utf16Length(piece)) + std::string(ending);
}

// Names of `length` letters of each kind.
inline std::vector<std::string> Names(int length) {
    std::vector<std::string> names;
    for (const std::string_view letter : WIDE_LETTERS) names.push_back(Repeat(letter, length));
    return names;
}
inline std::vector<std::string> PlayerNames() { return Names(LONGEST_PLAYER_NAME); }
inline std::vector<std::string> GuildNames() { return Names(LONGEST_GUILD_NAME); }

// What both a guild's description and a chat line may hold, at the longest that both take.
inline std::array<std::string, 10> Paragraphs() {
    constexpr int LENGTH = std::min(LONGEST_DESCRIPTION, LONGEST_CHAT_LINE);
    return {
        Repeat("w", LENGTH),
        Repeat("Ｗ", LENGTH),
        Repeat("龘", LENGTH),
        Repeat("\u3000", LENGTH - 1) + "x",
        RepeatUpTo(Marked("W", MARKS_ABOVE) + Marked("W", MARKS_BELOW), LENGTH),
        // Enclosing circles and squares, and tone marks that reach back a whole size, on nothing and on narrow letters.
        "\u20DD\u20DD\u20DD" + RepeatUpTo("l\u302A\u302B \u20DE .\u20DD \uFF71\u20DE ", LENGTH - 3),
        // Repeat marks of vertical kana, letters almost two lines tall.
        RepeatUpTo("\u3031\u3032", LENGTH),
        RepeatUpTo("שלום לכולם ", LENGTH, "ברוכים הבאים!"),
        RepeatUpTo("Raid at 8 — פשיטה ב־8 — غارة 8! ", LENGTH, "Go!"),
        std::string(
            "Weekly raids on the lava planets, friendly chat, daily gifts for everyone and a full chest every week. "
            "We welcome pilots of every level who play each day and share their cards with the guild. Join us!")
            .substr(0, LENGTH),
    };
}

// The largest whole number that the game reads, which the server takes for a tally.
constexpr int LARGEST_NUMBER = LARGEST_TALLY;
static_assert(LARGEST_NUMBER == std::numeric_limits<int>::max());

}  // namespace mv::HostileTexts
