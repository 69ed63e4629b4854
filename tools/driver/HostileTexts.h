// Texts at the edge of what the server takes from one player for the others: the widest letters, words without a
// place to break, runs of one script, letters under the most marks, and right-to-left writing, as long as their field
// allows. Each game that shows them must keep them in their boxes.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace mv::HostileTexts {

inline std::string Repeat(std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// The widest letter of each kind: Latin, full-width, a dense ideograph, a Hangul syllable, and a letter of a script
// written from right to left, which the game draws from left to right as it stored them.
constexpr std::array<std::string_view, 5> WIDE_LETTERS{"W", "Ｗ", "龘", "뷁", "ש"};

// A wide letter under as many marks as the server lets one character hold, above it and below it.
constexpr std::string_view MARKED_ABOVE = "W\u030B\u0302\u0303";
constexpr std::string_view MARKED_BELOW = "W\u0323\u0324\u0331";

// Names of `length` letters, the longest that the server takes being 12 for a player's and 20 for a guild's.
inline std::vector<std::string> Names(int length) {
    std::vector<std::string> names;
    for (const std::string_view letter : WIDE_LETTERS) names.push_back(Repeat(letter, length));
    return names;
}

// What a guild's description or a chat line may hold at its length of 200.
inline std::array<std::string, 8> Paragraphs() {
    return {
        Repeat("w", 200),
        Repeat("Ｗ", 200),
        Repeat("龘", 200),
        Repeat("\u3000", 199) + "x",
        Repeat(std::string(MARKED_ABOVE) + std::string(MARKED_BELOW), 25),
        Repeat("שלום לכולם ", 17) + "ברוכים הבאים!",
        Repeat("Raid at 8 — פשיטה ב־8 — غارة 8! ", 6) + "Go!",
        "Weekly raids on the lava planets, friendly chat, daily gifts for everyone and a full chest every week. "
        "We welcome pilots of every level who play each day and share their cards with the guild. Join us!",
    };
}

// The largest whole number that the game reads.
constexpr int LARGEST_NUMBER = 2'147'483'647;
// The longest play that the server takes, in minutes: a century of them.
constexpr double LONGEST_PLAY = 100 * 366 * 24 * 60;

}  // namespace mv::HostileTexts
