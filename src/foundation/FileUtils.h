#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/enums/CardEnums.h"
#include "data/json/RecordJson.h"

namespace mv {

// Reads and writes records as JSON, names picture resources, and checks and tidies text that the player typed.
// A read that fails logs why and answers nothing.
class FileUtils {
public:
    template <class T>
    static std::shared_ptr<T> ParseDataFromJSON(std::string_view json) {
        return ReadRecord<std::shared_ptr<T>>(json).value_or(nullptr);
    }

    template <class Row>
    static std::optional<std::vector<Row>> ParseDataListFromJSON(std::string_view json) {
        return ReadRecord<std::vector<Row>>(json);
    }

    template <class T>
    static std::string ConvertToJSON(const T& data) {
        return WriteRecord(data);
    }

    // The text of the JSON resource folderName/fileName.
    static std::optional<std::string> LoadTextFromResources(std::string_view fileName, std::string_view folderName);

    // These answer sprite names; indexes count from 0.
    static std::string LoadMainStorySprite(int index);
    static std::string LoadGuildStorySprite(int index);
    static std::string LoadCardPreviewSprite(int powerIndex, POWER_CARD_RARITY rarity);

    static bool IsEmailValid(std::string_view email);
    // One or more letters of any script or ASCII digits, and nothing else.
    static bool IsNameValid(std::string_view name);
    static bool ContainsEmptySpace(std::string_view text);
    static std::string TrimMultipleSpaces(std::string_view text);
    static std::optional<std::string> TrimFileExtension(std::string_view fileName);
    static std::optional<std::string> ExtractFileNameFromPath(std::string_view path, std::string_view folderName,
                                                              bool includeExtension);

    // Numbers joined by commas, as the player record stores its counters.
    static std::string CreateDefaultArrayData(int count, int value);
    static std::string CreateDefaultArrayData(std::span<const int> values);
};

}  // namespace mv
