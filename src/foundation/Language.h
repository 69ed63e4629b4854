// Every text the game shows: a key looked up in a sheet (`Languages/<code>/<sheet>.json`) of the current language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/LanguageCode.h"

namespace mv {

// The first use picks the language: the one last switched to, else the system's, else the default.
class Language {
public:
    static constexpr std::string_view DEFAULT_SHEET = "Common";
    // Stands on both sides of a key that has no text.
    static constexpr std::string_view MISSING_MARKER = "#!#";

    static std::string Get(std::string_view key, std::string_view sheetTitle = DEFAULT_SHEET);
    static bool Has(std::string_view key, std::string_view sheetTitle = DEFAULT_SHEET);
    // Reads another language's file at every call.
    static std::string GetSpecial(LanguageCode code, std::string_view sheetTitle, std::string_view key);

    // False when the language has no files; the current one then stays. Labels follow when they are next built.
    static bool SwitchLanguage(LanguageCode code);
    static LanguageCode CurrentLanguage();
    static const std::vector<LanguageCode>& GetLanguages();

    // The code for a locale such as "pt_BR.UTF-8" or "zh-Hant"; N when there is none. Only Chinese keeps its region.
    static LanguageCode LanguageNameToCode(std::string_view locale);
    // The start-up choice, given the stored preference (may be empty) and the system's language.
    static LanguageCode ChooseLanguage(const std::vector<LanguageCode>& available, std::string_view lastLanguage,
                                       LanguageCode system);
};

}  // namespace mv
