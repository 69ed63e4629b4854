/*
 * Builds the sprite names, text keys and label colours of power cards out of colour, rarity and
 * power index. Colour lookups go through one table, and legendary cards get an extra infix in
 * frame and icon names. The strings serve as keys, so a changed letter here needs the same change
 * in the assets or texts.
 */
#include <spdlog/spdlog.h>

#include <array>

#include "data/cards/PowerCardFactory.h"
#include "foundation/Enum.h"
#include "foundation/Language.h"

namespace mv {
namespace {

struct ColorLook {
    const char* m_name = "";
    Color m_passiveLabel;
};

// Rows stand in the order of POWER_CARD_COLOR, and a missing last row would still compile, as a
// blank look. A colour that is no real value, such as TOTAL, gives an empty name.
ColorLook LookOf(POWER_CARD_COLOR color) {
    static constexpr std::array<ColorLook, ENUM_COUNT<POWER_CARD_COLOR>> LOOKS{{
        {"red", {1.F, 0.76F, 0.67F}},
        {"blue", {0.67F, 0.94F, 1.F}},
        {"orange", {1.F, 0.99F, 0.67F}},
        {"purple", {0.96F, 0.67F, 1.F}},
        {"green", {0.7F, 1.F, 0.67F}},
    }};
    return IsRealValue(color) ? LOOKS[ToIndex(color)] : ColorLook{};
}

const char* IfLegendary(POWER_CARD_RARITY rarity, const char* text) {
    return rarity == POWER_CARD_RARITY::LEGENDARY ? text : "";
}

}  // namespace

std::string PowerCardFactory::GetColorName(POWER_CARD_COLOR color) { return LookOf(color).m_name; }

std::string PowerCardFactory::GetColorNameInText(POWER_CARD_COLOR color) {
    return Language::Get("ui_color_" + GetColorName(color), "Common");
}

std::string PowerCardFactory::GetPowerRarityKey(POWER_CARD_RARITY rarity) {
    return IsRealValue(rarity) ? "ui_rarity_" + LowerEnumName(rarity) : "ui_random";
}

// Rarities count from 0 but sprites from 1: green epic gives ui_cardrarity_green_03.
std::string PowerCardFactory::GetRaritySpriteName(POWER_CARD_RARITY rarity, POWER_CARD_COLOR color) {
    return fmt::format("ui_cardrarity_{}_0{}", GetColorName(color), ToInt(rarity) + 1);
}

std::string PowerCardFactory::GetRarityTitleSpriteName(POWER_CARD_RARITY rarity) {
    if (IsRealValue(rarity)) return "card_rarity_" + LowerEnumName(rarity);
    spdlog::warn("{} not found!", EnumName(rarity));
    return "card_rarity_common";
}

Color PowerCardFactory::GetPowerPassiveLabelColor(POWER_CARD_COLOR color) { return LookOf(color).m_passiveLabel; }

// Legendary red gives card_legenslot_red, any other red card_slot_red.
std::string PowerCardFactory::GetPowerFrameName(POWER_CARD_COLOR color, POWER_CARD_RARITY rarity) {
    return IsRealValue(color) ? fmt::format("card_{}slot_{}", IfLegendary(rarity, "legen"), GetColorName(color)) : "";
}

// Icon numbers start at 1, so index 0 becomes 001, and the void index of -1 becomes 000.
std::string PowerCardFactory::GetSmallIconName(int powerIndex, POWER_CARD_RARITY rarity) {
    return fmt::format("powercard_{}icon_{:03}", IfLegendary(rarity, "legen_"), powerIndex + 1);
}

std::string PowerCardFactory::GetBigIconName(int powerIndex, POWER_CARD_RARITY rarity) {
    return fmt::format("powercard_{}{:03}", IfLegendary(rarity, "legen_"), powerIndex + 1);
}

}  // namespace mv
