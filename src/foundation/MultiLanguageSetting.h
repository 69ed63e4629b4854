// What differs by language besides text: the forms of Chinese characters, and pictures with words in them.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace mv {

class Sprite;

namespace MultiLanguageSetting {

// At start-up: makes the first-run choice of language and lets layouts translate their keys.
void init();
// After a switch of language.
void setLanguageAsset();

}  // namespace MultiLanguageSetting

// A picture's version for a language is the sprite "<name>_<code in lower case>", such as "logo_zh_tw". In a layout,
// the type "LocalizedSprite" shows it.
namespace ToolkitExtension {

// False, and no change, when the current language has no version of its own.
bool TryGetLocalizedAsset(Sprite& sprite, std::string_view spriteName);
// The language's version, or else the plain sprite.
void SetLocalizedSprite(Sprite& sprite, std::string_view spriteName);

std::string ToRGBAHex(Color color);
// Colours the rest of a label's text.
std::string ToTextColorCode(Color color);

}  // namespace ToolkitExtension
}  // namespace mv
