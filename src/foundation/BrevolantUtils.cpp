/*
 * Stores named files in the player's home folder and converts text to and from Base64 and UTF-16
 * bytes, with an MD5 hash beside them. Each file operation builds its path anew, which creates the
 * folder if needed and tests it by writing. An empty path means that the folder cannot be used,
 * and makes saving and reading return false. Bytes and text differ only in the extension, so one
 * name can hold both.
 */
#include "foundation/BrevolantUtils.h"

#include <fmt/ranges.h>
#include <openssl/evp.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <array>
#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/text/Utf8.h"

namespace mv {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view BYTES_EXTENSION = "dat";
constexpr std::string_view TEXT_EXTENSION = "txt";
// Above the largest saved login, a veteran's, with room to spare.
constexpr std::size_t WRITABLE_TEST_BYTES = 256 * 1024;

// UTF-16 writes a character beyond the first plane as two units of ten bits each.
constexpr char32_t SECOND_PLANE = 0x10000;
constexpr char32_t HIGH_SURROGATE = 0xD800;
constexpr char32_t LOW_SURROGATE = 0xDC00;
constexpr char32_t SURROGATE_SPAN = 0x400;

// Each half spans 0x400 units: 0xD800 to 0xDBFF for the high ones, 0xDC00 to 0xDFFF for the low
// ones.
bool IsSurrogate(char32_t unit, char32_t first) { return unit >= first && unit < first + SURROGATE_SPAN; }

bool Save(std::string_view fileName, std::string_view extension, std::string_view content) {
    if (fileName.empty()) {
        spdlog::warn("Cannot save a file with an empty filename");
        return false;
    }
    const fs::path path = BrevolantUtils::appendPersistentPath(fileName, extension);
    if (!path.empty() && Files::WriteAtomically(path, content)) return true;
    spdlog::warn("Could not save {}.{}", fileName, extension);
    return false;
}

template <class Data>
bool Read(std::string_view fileName, std::string_view extension, Data& data) {
    // Cleared before anything can fail, so the caller never keeps old content.
    data.clear();
    const fs::path path = BrevolantUtils::appendPersistentPath(fileName, extension);
    if (fileName.empty() || path.empty()) return false;
    // If no content comes back, the result is still true and the data stays empty; false is for an
    // empty name or an unusable folder.
    if (const auto content = Files::Read(path)) data.assign(content->begin(), content->end());
    return true;
}

}  // namespace

fs::path BrevolantUtils::persistentDataPathInternal() {
    fs::path home = Files::Home();
    std::error_code ignored;  // the test below notices
    fs::create_directories(home, ignored);
    if (IsDirectoryWritable(home)) return home;
    spdlog::warn("persistent data path not writable: {}", home.string());
    return {};
}

// A full disk still makes an empty file, so the test writes as much as the player's files take.
bool BrevolantUtils::IsDirectoryWritable(const fs::path& path) {
    if (path.empty()) return false;
    // mkstemp replaces the X's in place and creates a new file, so the test cannot overwrite an
    // existing one.
    std::string scratch = path / "scratchXXXXXX";
    const int file = mkstemp(scratch.data());
    if (file < 0) return false;
    const std::string bytes(WRITABLE_TEST_BYTES, '\0');
    const bool isWritten = write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // Some file systems report a failed write only on closing.
    const bool isClosed = close(file) == 0;
    // The unlink stands first so that it runs even after a failed write; behind the other
    // conditions it would be skipped and leave the scratch file.
    return unlink(scratch.c_str()) == 0 && isWritten && isClosed;
}

fs::path BrevolantUtils::appendPersistentPath(std::string_view fileName, std::string_view fileType) {
    const fs::path folder = persistentDataPathInternal();
    if (folder.empty()) return {};
    return fmt::format("{}/{}.{}", folder.string(), fileName, fileType);
}

bool BrevolantUtils::SaveToFile(std::string_view fileName, const Bytes& data) {
    return Save(fileName, BYTES_EXTENSION, std::string(data.begin(), data.end()));
}

bool BrevolantUtils::SaveToFile(std::string_view fileName, std::string_view data) {
    return Save(fileName, TEXT_EXTENSION, data);
}

bool BrevolantUtils::ReadFromFile(std::string_view fileName, Bytes& data) {
    return Read(fileName, BYTES_EXTENSION, data);
}

bool BrevolantUtils::ReadFromFile(std::string_view fileName, std::string& data) {
    return Read(fileName, TEXT_EXTENSION, data);
}

void BrevolantUtils::DeleteFile(std::string_view fileName, std::string_view extension) {
    std::error_code error;
    fs::remove(appendPersistentPath(fileName, extension), error);
    if (error) spdlog::warn("Could not delete {}.{}: {}", fileName, extension, error.message());
}

std::string BrevolantUtils::getMd5Hash(std::string_view input) {
    std::array<unsigned char, 16> digest{};
    EVP_Digest(input.data(), input.size(), digest.data(), nullptr, EVP_md5(), nullptr);
    // The format applies to each byte, so 10 becomes "0a" and the hash always has 32 digits.
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string BrevolantUtils::make64(std::string_view text) {
    const Bytes input(text.begin(), text.end());
    // Every three bytes begun take four characters, and OpenSSL adds a closing zero: 4 bytes need
    // 6 / 3 * 4 + 1 = 9, of which 8 are returned.
    Bytes output((input.size() + 2) / 3 * 4 + 1);
    const int length = EVP_EncodeBlock(output.data(), input.data(), static_cast<int>(input.size()));
    return {output.begin(), output.begin() + length};
}

std::optional<std::string> BrevolantUtils::get64(std::string_view base64) {
    // OpenSSL skips blanks and takes '=' anywhere, so the form is checked here.
    constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // All from the first character outside the alphabet: "=" for "QUI=", nothing if there is none.
    // A stray character in the middle takes the rest along and so fails the test below.
    const std::string_view padding = base64.substr(std::min(base64.find_first_not_of(ALPHABET), base64.size()));
    if (base64.size() % 4 != 0 || !std::string_view("==").starts_with(padding)) return std::nullopt;
    if (base64.empty()) return std::string();

    const Bytes input(base64.begin(), base64.end());
    Bytes output(input.size() / 4 * 3);
    EVP_DecodeBlock(output.data(), input.data(), static_cast<int>(input.size()));
    // OpenSSL decodes each '=' as zero bits and counts it in the output: "QUI=" gives "AB" and a
    // zero byte, which is cut off here.
    output.resize(output.size() - padding.size());
    return std::string(output.begin(), output.end());
}

BrevolantUtils::Bytes BrevolantUtils::GetBytes(std::string_view text) {
    Bytes bytes;
    // Low byte first, so "A" becomes 0x41 0x00.
    const auto append = [&bytes](char32_t unit) {
        bytes.push_back(static_cast<std::uint8_t>(unit));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    };
    for (const char32_t character : Utf8::Decode(text)) {
        if (character < SECOND_PLANE) {
            append(character);
        } else {
            // U+1F600 lies 0xF600 above the first plane, which splits into 0x3D and 0x200 and
            // gives the units 0xD83D and 0xDE00.
            append(HIGH_SURROGATE + (character - SECOND_PLANE) / SURROGATE_SPAN);
            append(LOW_SURROGATE + (character - SECOND_PLANE) % SURROGATE_SPAN);
        }
    }
    return bytes;
}

std::optional<std::string> BrevolantUtils::GetString(const Bytes& bytes) {
    // Each unit takes two bytes, so an odd count cannot be whole text.
    if (bytes.size() % 2 != 0) {
        spdlog::info("error in GetString");
        return std::nullopt;
    }
    std::u32string text;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const char32_t unit = bytes[i] | bytes[i + 1] << 8;
        // Joins a low unit only to a high one directly before it: 0xD83D and 0xDE00 become
        // U+1F600. A surrogate without its partner is kept as it came.
        if (IsSurrogate(unit, LOW_SURROGATE) && !text.empty() && IsSurrogate(text.back(), HIGH_SURROGATE)) {
            text.back() = SECOND_PLANE + (text.back() - HIGH_SURROGATE) * SURROGATE_SPAN + (unit - LOW_SURROGATE);
        } else {
            text.push_back(unit);
        }
    }
    return Utf8::Encode(text);
}

// Only checks the syntax: malformed text gives false rather than an exception.
bool BrevolantUtils::isValidJson(std::string_view text) { return nlohmann::json::accept(text); }

}  // namespace mv
