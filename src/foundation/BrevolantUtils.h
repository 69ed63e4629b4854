#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

// Small private files of the game, and MD5, base64 and UTF-16 forms of text.
class BrevolantUtils {
public:
    using Bytes = std::vector<std::uint8_t>;

    // The private folder; empty when it cannot be written to.
    static std::filesystem::path persistentDataPathInternal();
    static bool IsDirectoryWritable(const std::filesystem::path& path);
    // Empty when there is no private folder.
    static std::filesystem::path appendPersistentPath(std::string_view fileName, std::string_view fileType);

    // Bytes go to fileName.dat, text to fileName.txt. False, with a warning, when nothing was written.
    static bool SaveToFile(std::string_view fileName, const Bytes& data);
    static bool SaveToFile(std::string_view fileName, std::string_view data);
    // A file that does not exist reads as empty data and true; false means an empty name or no private folder.
    static bool ReadFromFile(std::string_view fileName, Bytes& data);
    static bool ReadFromFile(std::string_view fileName, std::string& data);
    static void DeleteFile(std::string_view fileName, std::string_view extension);

    static std::string getMd5Hash(std::string_view input);
    static std::string make64(std::string_view text);
    // Nothing when the text is not base64.
    static std::optional<std::string> get64(std::string_view base64);
    // UTF-16 code units, low byte first.
    static Bytes GetBytes(std::string_view text);
    static std::optional<std::string> GetString(const Bytes& bytes);
    static bool isValidJson(std::string_view text);
};

}  // namespace mv
