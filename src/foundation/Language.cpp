/*
 * Keeps the texts of one language in memory and answers lookups from them. The state is a single
 * Store, built on first use: it finds the languages that have files, chooses one and reads its
 * sheets. SwitchLanguage goes through the same Load, so both paths save the choice and replace
 * every sheet. LanguageNameToCode and ChooseLanguage must not call GetStore, because the Store's
 * constructor calls them while it is still being built.
 */
#include "foundation/Language.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Resources.h"
#include "engine/text/Utf8.h"

namespace mv {
namespace {

using enum LanguageCode;

constexpr const char* LAST_LANGUAGE_KEY = "lastLanguage";
constexpr LanguageCode DEFAULT_LANGUAGE = EN;
// The first and last titles also decide whether a language counts as available, so reordering the
// list can change which languages are offered.
constexpr std::array SHEET_TITLES{"Common", "Message",   "System",  "Help",  "Shop",        "Planet", "Tutorial",
                                  "Robot",  "PowerCard", "Credits", "Alien", "Achievement", "Hint",   "CardPassive"};

#define MV_NAME(name) #name,
// Names are converted to codes and back by position, so each must stand at the index equal to its
// enumerator's value.
constexpr std::string_view CODE_NAMES[] = {MV_LANGUAGE_CODES(MV_NAME)};
#undef MV_NAME

using Sheet = std::map<std::string, std::string, std::less<>>;

std::string SheetFile(LanguageCode code, std::string_view title) {
    return fmt::format("Languages/{}/{}.json", LanguageName(code), title);
}

// A missing file is an empty sheet.
Sheet ReadSheet(LanguageCode code, std::string_view title) {
    const std::string file = SheetFile(code, title);
    const auto text = Resources::ReadText(file);
    if (!text || text->empty()) return {};
    try {
        // A single value that is not a text throws too, and the whole sheet then stays empty.
        return nlohmann::json::parse(*text).get<Sheet>();
    } catch (const nlohmann::json::exception& problem) {
        spdlog::error("{} is not a JSON object of texts: {}", file, problem.what());
        return {};
    }
}

std::vector<LanguageCode> FindAvailableLanguages() {
    std::vector<LanguageCode> available;
    for (std::size_t value = 0; value < std::size(CODE_NAMES); ++value) {
        const auto code = static_cast<LanguageCode>(value);
        // One of the two sheets is enough; the others may be missing and then read as empty.
        if (Resources::Find(SheetFile(code, SHEET_TITLES.front())) ||
            Resources::Find(SheetFile(code, SHEET_TITLES.back()))) {
            available.push_back(code);
        }
    }
    return available;
}

struct Store {
    Store() {
        // The member initializers run before this body, so the available languages are already
        // known here.
        Load(Language::ChooseLanguage(available, KeyValueStore::GetString(LAST_LANGUAGE_KEY),
                                      Language::LanguageNameToCode(Application::SystemLocale())));
    }

    void Load(LanguageCode code) {
        // The start-up choice is saved as well. From then on it comes before the system's language
        // for as long as it stays available.
        KeyValueStore::SetString(LAST_LANGUAGE_KEY, LanguageName(code));
        current = code;
        // Each title gets an entry even without a file, so a missing file leads to marked keys and
        // not to the unknown-sheet error in Get.
        for (const char* title : SHEET_TITLES) sheets[title] = ReadSheet(code, title);
    }

    std::vector<LanguageCode> available = FindAvailableLanguages();
    LanguageCode current = N;
    std::map<std::string, Sheet, std::less<>> sheets;
};

Store& GetStore() {
    static Store store;
    return store;
}

// The key "ui_yes" becomes "#!#ui_yes#!#", which stands out on the screen.
std::string Marked(std::string_view key) { return fmt::format("{0}{1}{0}", Language::MISSING_MARKER, key); }

}  // namespace

std::string LanguageName(LanguageCode code) { return std::string(CODE_NAMES[static_cast<std::size_t>(code)]); }

std::optional<LanguageCode> FindLanguageCode(std::string_view name) {
    // Only the name passed in is raised to upper case, so "ja" finds JA.
    const auto* found = std::ranges::find(CODE_NAMES, Utf8::ToUpper(name));
    if (found == std::end(CODE_NAMES)) return std::nullopt;
    return static_cast<LanguageCode>(found - std::begin(CODE_NAMES));
}

std::string Language::Get(std::string_view key, std::string_view sheetTitle) {
    const auto& sheets = GetStore().sheets;
    const auto sheet = sheets.find(sheetTitle);
    // An unknown sheet gives an empty text and a log entry, whereas an unknown key gives the
    // marked key and no log entry.
    if (sheet == sheets.end()) {
        spdlog::error("The sheet with title \"{}\" does not exist!", sheetTitle);
        return {};
    }
    const auto entry = sheet->second.find(key);
    return entry != sheet->second.end() ? entry->second : Marked(key);
}

bool Language::Has(std::string_view key, std::string_view sheetTitle) {
    const auto& sheets = GetStore().sheets;
    const auto sheet = sheets.find(sheetTitle);
    return sheet != sheets.end() && sheet->second.contains(key);
}

std::string Language::GetSpecial(LanguageCode code, std::string_view sheetTitle, std::string_view key) {
    const Sheet sheet = ReadSheet(code, sheetTitle);
    const auto entry = sheet.find(key);
    // The mark names the language too: "ui_yes" missing in JA gives "#!#JA_ui_yes#!#". An unknown
    // sheet ends here as well, since it reads as empty.
    return entry != sheet.end() ? entry->second : Marked(fmt::format("{}_{}", LanguageName(code), key));
}

bool Language::SwitchLanguage(LanguageCode code) {
    Store& store = GetStore();
    // The current language passes this test, so switching to it reads its files again.
    if (std::ranges::count(store.available, code) == 0) {
        spdlog::warn("Could not switch from language {} to {}", LanguageName(store.current), LanguageName(code));
        return false;
    }
    store.Load(code);
    return true;
}

LanguageCode Language::CurrentLanguage() { return GetStore().current; }

const std::vector<LanguageCode>& Language::GetLanguages() { return GetStore().available; }

LanguageCode Language::LanguageNameToCode(std::string_view locale) {
    // "pt_BR.UTF-8" loses its encoding here and its region on the next line, which leaves PT.
    const std::string name = Utf8::ToUpper(locale.substr(0, locale.find_first_of(".@")));
    const LanguageCode code = FindLanguageCode(name.substr(0, name.find_first_of("_-"))).value_or(N);
    if (code != ZH) return code;
    const auto names = [&](const char* part) { return name.find(part) != std::string::npos; };
    // The simplified names are tested first, so "zh-Hans-HK" gives ZH_CN although it also contains
    // HK. "zh_HK" gives ZH_TW, and a plain "zh" stays ZH.
    if (names("HANS") || names("CN") || names("SG")) return ZH_CN;
    return names("HANT") || names("TW") || names("HK") || names("MO") ? ZH_TW : ZH;
}

LanguageCode Language::ChooseLanguage(const std::vector<LanguageCode>& available, std::string_view lastLanguage,
                                      LanguageCode system) {
    // In order of preference. N stands in for a missing preference and matches nothing as long as
    // the available list does not hold it.
    std::vector<LanguageCode> wanted{FindLanguageCode(lastLanguage).value_or(N), system};
    // A system language without a region also accepts its regional variants before the default:
    // for ZH, a game that has only EN and ZH_TW starts in ZH_TW.
    if (system == EN) wanted.push_back(EN_GB);
    if (system == ZH) wanted.insert(wanted.end(), {ZH_CN, ZH_TW});
    if (system == PT) wanted.push_back(PT_BR);
    wanted.push_back(DEFAULT_LANGUAGE);

    // The order of the wanted list decides, not that of the available one: N, PT, PT_BR, EN
    // against EN, PT_BR gives PT_BR.
    const auto found = std::ranges::find_first_of(wanted, available);
    if (found != wanted.end()) return *found;
    if (!available.empty()) {
        spdlog::warn("Switched to {} instead", LanguageName(available.front()));
        return available.front();
    }
    spdlog::error("Please verify that you have the file: Resources/Languages/{}", LanguageName(DEFAULT_LANGUAGE));
    return N;
}

}  // namespace mv
