/*
 * Loads JSON text, builds sprite names and checks or reshapes short strings. The email check
 * splits the address into pieces and holds each against a set of allowed ASCII characters, while
 * the name check works on decoded characters and so accepts letters of other scripts. Functions
 * that can fail log the reason and return nothing.
 */
#include "foundation/FileUtils.h"

#include <fmt/ranges.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "data/cards/PowerCardFactory.h"
#include "engine/platform/Resources.h"
#include "engine/text/Utf8.h"
#include "foundation/CommonUtils.h"

namespace mv {
namespace {

bool IsAsciiDigit(char32_t character) { return character >= '0' && character <= '9'; }

// Bytes of a multi-byte UTF-8 character fall in none of these ranges, so such text fails.
bool IsAsciiLetterOrDigit(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z') || IsAsciiDigit(character);
}

bool IsRunOf(std::string_view text, std::string_view punctuation) {
    // all_of is true for an empty range, so emptiness is tested apart; this is what rejects the
    // empty piece in "a..b".
    return !text.empty() && std::ranges::all_of(text, [&](char character) {
        return IsAsciiLetterOrDigit(character) || punctuation.find(character) != std::string_view::npos;
    });
}

bool IsMailboxWord(std::string_view word) { return IsRunOf(word, "!#$%&'*+/=?^_`{|}~-"); }

bool IsDomainLabel(std::string_view label) {
    // IsRunOf comes first because front and back need a label that is not empty.
    return IsRunOf(label, "-") && label.front() != '-' && label.back() != '-';
}

}  // namespace

std::optional<std::string> FileUtils::LoadTextFromResources(std::string_view fileName, std::string_view folderName) {
    auto text = Resources::ReadText(fmt::format("{}/{}.json", folderName, fileName));
    if (!text) spdlog::warn("{} not found!", fileName);
    return text;
}

std::string FileUtils::LoadMainStorySprite(int index) { return fmt::format("story_pg_{}", index + 1); }

std::string FileUtils::LoadGuildStorySprite(int index) { return fmt::format("guild_pg_{}", index + 1); }

std::string FileUtils::LoadCardPreviewSprite(int powerIndex, POWER_CARD_RARITY rarity) {
    return PowerCardFactory::GetBigIconName(powerIndex, rarity);
}

bool FileUtils::IsEmailValid(std::string_view email) {
    const auto halves = CommonUtils::Split(email, '@');
    if (halves.size() != 2) return false;
    const auto labels = CommonUtils::Split(halves[1], '.');
    return std::ranges::all_of(CommonUtils::Split(halves[0], '.'), IsMailboxWord) && labels.size() >= 2 &&
           std::ranges::all_of(labels, IsDomainLabel);
}

bool FileUtils::IsNameValid(std::string_view name) {
    return !name.empty() && std::ranges::all_of(Utf8::Decode(name), [](char32_t character) {
        return IsAsciiDigit(character) || Utf8::IsLetter(character);
    });
}

// Empty text counts as containing a space; tabs do not.
bool FileUtils::ContainsEmptySpace(std::string_view text) {
    return text.empty() || text.find(' ') != std::string_view::npos;
}

// Each run of spaces shrinks to one, also at the ends, so "  a   b" becomes " a b".
std::string FileUtils::TrimMultipleSpaces(std::string_view text) {
    std::string trimmed;
    std::ranges::unique_copy(text, std::back_inserter(trimmed), [](char a, char b) { return a == ' ' && b == ' '; });
    return trimmed;
}

std::optional<std::string> FileUtils::TrimFileExtension(std::string_view fileName) {
    // Only the last extension goes: "a.tar.gz" gives "a.tar". A name whose only dot comes first,
    // like ".cfg", fails.
    const auto dot = fileName.rfind('.');
    if (dot != std::string_view::npos && dot > 0) return std::string(fileName.substr(0, dot));
    spdlog::error("Invalid file name. It doesn't contains any file extension.");
    return std::nullopt;
}

std::optional<std::string> FileUtils::ExtractFileNameFromPath(std::string_view path, std::string_view folderName,
                                                              bool includeExtension) {
    const auto folder = path.find(folderName);
    if (folder == std::string_view::npos || folder + folderName.size() >= path.size()) {
        spdlog::error("FileUtils: Incorrect path");
        return std::nullopt;
    }
    // Skips one character after the first match of the folder, whatever it is. "res/cards/a.png"
    // with "cards" gives "a.png", or "a" without the extension; a name with no dot stays whole.
    const std::string_view name = path.substr(folder + folderName.size() + 1);
    return std::string(includeExtension ? name : name.substr(0, name.rfind('.')));
}

std::string FileUtils::CreateDefaultArrayData(int count, int value) {
    return CreateDefaultArrayData(std::vector<int>(count, value));
}

std::string FileUtils::CreateDefaultArrayData(std::span<const int> values) {
    return fmt::format("{}", fmt::join(values, ","));
}

}  // namespace mv
