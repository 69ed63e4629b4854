/*
 * Settles the language on the first run, feeds translations to layout labels and swaps in pictures
 * made for the current language. The start-up step chooses the language before it sets the
 * character forms, because those are read from the current language. Picture lookups also read the
 * language at the moment of the call, so a sprite already set keeps its picture after a switch
 * until the lookup runs again.
 */
#include "foundation/MultiLanguageSetting.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/render/Atlas.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "foundation/Language.h"

namespace mv {
namespace {

constexpr const char* FIRST_CHOICE_KEY = "DefaultChosenLanguage";

// The result is ignored on purpose of the lookup's contract: without a version for the language,
// the sprite keeps the name the layout gave it.
class LocalizedSprite : public Sprite {
protected:
    void OnCreate() override { ToolkitExtension::TryGetLocalizedAsset(*this, SpriteName()); }
};
MV_NODE_TYPE(LocalizedSprite);

// The system's language when the game has it, Chinese as the simplified kind; else English.
LanguageCode ConvertToLanguageCode(LanguageCode system) {
    using enum LanguageCode;
    // Plain ZH is mapped before the list is searched. ZH_TW goes through the search and stays
    // itself when listed.
    if (system == ZH) return ZH_CN;
    return std::ranges::count(Language::GetLanguages(), system) > 0 ? system : EN;
}

// The mark is stored after the switch, so later starts return early and a change of the system's
// language no longer matters here.
void CheckForDefaultLanguage() {
    if (KeyValueStore::GetInt(FIRST_CHOICE_KEY) != 0) return;
    Language::SwitchLanguage(ConvertToLanguageCode(Language::LanguageNameToCode(Application::SystemLocale())));
    KeyValueStore::SetInt(FIRST_CHOICE_KEY, 1);
    KeyValueStore::Flush();
}

// "Sheet/key", or a key of the default sheet.
std::string TranslateLayoutKey(const std::string& key) {
    // Splits at the first slash: "Shop/title" asks for "title" in the sheet "Shop". Note that the
    // key is passed before the sheet.
    const std::size_t slash = key.find('/');
    if (slash == std::string::npos) return Language::Get(key);
    return Language::Get(key.substr(slash + 1), key.substr(0, slash));
}

CjkScript ScriptOf(LanguageCode language) {
    switch (language) {
        case LanguageCode::JA: return CjkScript::Japanese;
        case LanguageCode::KO: return CjkScript::Korean;
        case LanguageCode::ZH_TW: return CjkScript::TraditionalChinese;
        // Languages that are not East Asian, such as English, also get the simplified forms.
        default: return CjkScript::SimplifiedChinese;
    }
}

}  // namespace

void MultiLanguageSetting::init() {
    CheckForDefaultLanguage();
    Label::SetTranslator(TranslateLayoutKey);
    setLanguageAsset();
}

void MultiLanguageSetting::setLanguageAsset() { SetCjkScript(ScriptOf(Language::CurrentLanguage())); }

bool ToolkitExtension::TryGetLocalizedAsset(Sprite& sprite, std::string_view spriteName) {
    const std::string code = Utf8::ToLower(LanguageName(Language::CurrentLanguage()));
    const std::string localized = fmt::format("{}_{}", spriteName, code);
    if (Atlas::Find(localized) == nullptr) return false;
    sprite.SetSprite(localized);
    return true;
}

void ToolkitExtension::SetLocalizedSprite(Sprite& sprite, std::string_view spriteName) {
    if (!TryGetLocalizedAsset(sprite, spriteName)) sprite.SetSprite(spriteName);
}

std::string ToolkitExtension::ToRGBAHex(Color color) {
    // Clamping comes before scaling, so a channel of 1.2 becomes 255 and fills exactly two hex
    // digits. Opaque red gives "FF0000FF".
    const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

std::string ToolkitExtension::ToTextColorCode(Color color) { return "^C" + ToRGBAHex(color); }

}  // namespace mv
