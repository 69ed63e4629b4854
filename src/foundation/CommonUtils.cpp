/*
 * Cuts, replaces and parses text by plain scanning; the pieces that Split gives are views into the
 * caller's text, which must outlive them.
 */
#include "foundation/CommonUtils.h"

#include <charconv>

namespace mv::CommonUtils {

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty `from` matches at every position, so the loop below would not end.
    if (from.empty()) return text;
    // The search goes on behind the inserted text, so turning "a" into "aa" ends.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string ReplaceFirst(std::string text, std::string_view from, std::string_view to) {
    if (const auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (auto end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // "12a" yields 12 but stops early; an overflow sets `error`.
    if (error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

}  // namespace mv::CommonUtils
