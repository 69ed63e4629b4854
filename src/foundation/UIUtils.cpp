/*
 * Turns game values into what a screen shows: texts, sprite names and label colours. Names are
 * chosen by a switch or by a list indexed with the enum's value, so the order of such a list must
 * follow its enum. The two gift functions wrap private lookups that answer an unknown type with an
 * empty string, and they log the warning themselves. Texts are fetched from Language at the time
 * of the call, while sprite names are returned bare for the caller to set.
 */
#include "foundation/UIUtils.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <initializer_list>

#include "data/PlayerQueries.h"
#include "data/cards/PowerCardFactory.h"
#include "data/enums/ItemEnums.h"
#include "data/enums/LoginType.h"
#include "data/enums/UnitEnums.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"
#include "foundation/CommonUtils.h"
#include "foundation/Enum.h"
#include "foundation/Language.h"

namespace mv::UIUtils {
namespace {

using enum SHOP_ITEM_TYPE;

// The entry for a value that counts from 0.
template <class Value>
std::string Pick(Value value, std::initializer_list<const char*> names, const char* fallback = "") {
    // A value below 0 or past the end takes the fallback, so a tag of -1 can be passed in without
    // a check.
    const int index = static_cast<int>(value);
    return index >= 0 && index < std::ssize(names) ? names.begin()[index] : fallback;
}

std::string EventBoxKey() {
    // The key depends on the event running at the time of the call, so the same box can get
    // another label later.
    const auto event = PlayerQueries::Instance().GetRunningEvent();
    return "ui_event_box_" + (event ? LowerEnumName(event->m_type) : "");
}

std::string GiftLabelKey(SHOP_ITEM_TYPE type, int count, int tag) {
    // Just three types below have a plural key: 2 power cards give "ui_power_cards", while 1 gives
    // "ui_power_card". The other types use one key for any count.
    const std::string plural = count > 1 ? "s" : "";
    switch (type) {
        case GEM: return "ui_gems";
        case GOLD: return "ui_coins";
        case COLOR_SPARK:
        case SMALL_SPARK: return "ui_color_sparks";
        case SUPREME_SPARK:
            // The tag is the index of the kind: 0 gives the hp text. A tag of -1, or one past the
            // seventh name, gives the general text.
            return Pick(
                tag,
                {"ui_supreme_spark_hp", "ui_supreme_spark_energy", "ui_supreme_spark_atk", "ui_supreme_spark_weapon",
                 "ui_supreme_spark_arrow", "ui_supreme_spark_potion", "ui_supreme_spark_crystal"},
                "ui_supreme_sparks");
        case DNA_SET: return "ui_dna_set";
        case POWER_CARD: return "ui_power_card" + plural;
        case SPIRIT: return "ui_spirit";
        case STAMINA: return "ui_stamina";
        case DNA_X:
        case DNA_Y:
        case DNA_Z:
        case DNA_SINGLE: return "ui_dna";
        case BIG_SPARK: return "ui_big_spark" + plural;
        case BOLT_SPARK: return "ui_bolt_spark" + plural;
        case GUILD_COIN: return "ui_guild_coins";
        case MYSTERIOUS_POUCH: return "ui_mysterious_pouch";
        case EVENT_BOX: return EventBoxKey();
        // The empty key tells the caller that the type has no text.
        default: return {};
    }
}

std::string GiftSpriteName(SHOP_ITEM_TYPE type, int tag) {
    // The meaning of the tag depends on the type. It counts as a colour just for small and big
    // sparks, and those cases test for a negative tag before they use this value.
    const auto color = static_cast<POWER_CARD_COLOR>(tag);
    switch (type) {
        case GEM: return "ui_shop_gem01";
        case GOLD: return "ui_shop_gold01";
        case COLOR_SPARK: return "icon_color_sparks";
        case SUPREME_SPARK:
            // The negative tag is caught here because the lookup would answer it with a warning
            // and an empty name.
            return tag < 0 ? "icon_supreme_sparks" : GetSupremeSparkSpriteName(static_cast<SUPREME_SPARK_TYPE>(tag));
        case DNA_SET:
        // A negative tag becomes TOTAL first, since a negative index would find no name in the
        // list.
        case DNA_SINGLE: return GetDNASpriteName(tag < 0 ? ALIEN_DNA::TOTAL : static_cast<ALIEN_DNA>(tag));
        // Unlike the other types, 0 counts as the plain card here, and the legend icon starts at
        // 1.
        case POWER_CARD: return tag <= 0 ? "icon_card" : "icon_card_legend";
        case SPIRIT: return "ui_shop_spirit01";
        case STAMINA: return "ui_stamina";
        case DNA_X: return GetDNASpriteName(ALIEN_DNA::DNA_X);
        case DNA_Y: return GetDNASpriteName(ALIEN_DNA::DNA_Y);
        case DNA_Z: return GetDNASpriteName(ALIEN_DNA::DNA_Z);
        case SMALL_SPARK: return tag < 0 ? "icon_color_sparks" : GetSmallSparkSpriteName(color);
        case BIG_SPARK: return tag < 0 ? "icon_color_sparks" : GetBigSparkSpriteName(color);
        case BOLT_SPARK: return "ui_guild_reward_bolt";
        case GUILD_COIN:
        case MYSTERIOUS_POUCH:
        case EVENT_BOX: return "ui_foil";
        default: return {};
    }
}

// The name of a colour's spark tile, or the empty name with a warning that names the tile.
std::string SparkSpriteName(POWER_CARD_COLOR color, char size, std::string_view tile) {
    // The size letter ends the name: a colour called "red" with 's' would give "tile_spark_red_s".
    if (IsRealValue(color)) return fmt::format("tile_spark_{}_{}", PowerCardFactory::GetColorName(color), size);
    spdlog::warn("{}: SpriteName not found!", tile);
    return {};
}

}  // namespace

void SetObjectsOpacity(Node& node, float value) {
    for (Visual* visual : node.FindAll<Visual>(/*includeInactive=*/true)) visual->SetAlpha(value);
}

void CheckResourceLabel(Label& label, int current, int cost) {
    label.SetColor(current >= cost ? Color::White() : WARNING_COLOR);
}

std::string GetButtonSpriteName(BUTTON_STYLE style) {
    // The numbers in the names do not follow the enum: GREEN is 1 and takes "ui_btn_b04", YELLOW
    // is 3 and takes "ui_btn_b02". A new style needs its entry at the matching place.
    std::string name =
        Pick(style, {"ui_btn_b01", "ui_btn_b04", "ui_btn_b03", "ui_btn_b02", "ui_btn_b05", "ui_btn_b06"});
    if (name.empty()) spdlog::error("Button style {} not found!", EnumName(style));
    return name;
}

// Look and touch change together, so a button drawn in the off style does not react.
void SetButtonEnabled(Button& button, bool enabled, BUTTON_STYLE onStyle, BUTTON_STYLE offStyle) {
    button.SetSprite(GetButtonSpriteName(enabled ? onStyle : offStyle));
    button.SetTouchable(enabled);
}

std::string ConvertToValueLabel(int value) {
    std::string text = std::to_string(value);
    const int firstDigit = value < 0 ? 1 : 0;
    // Works from the right, so an insertion never moves the places still to come: 1234567 becomes
    // "1234,567" at 4, then "1,234,567" at 1. For a negative number the loop stops at the first
    // digit, so -123456 gives "-123,456" and no comma follows the sign.
    for (int at = static_cast<int>(text.size()) - 3; at > firstDigit; at -= 3) text.insert(at, ",");
    return text;
}

std::string ConvertBoolToText(bool value) { return Language::Get(value ? "ui_yes" : "ui_no"); }

// Shows the largest unit that reaches 1 and drops the rest: 1 day and 20 hours reads as 1 day.
// Below an hour it falls to minutes, which may be 0.
std::string GetTimeSpanLeftLabel(TimeSpan timeSpan) {
    const auto label = [](int amount, const char* key) { return fmt::format("{} {}", amount, Language::Get(key)); };
    if (timeSpan.Days() >= 1) return label(timeSpan.Days(), "ui_days_left");
    if (timeSpan.Hours() >= 1) return label(timeSpan.Hours(), "ui_hours_left");
    return label(timeSpan.Minutes(), "ui_mins_left");
}

std::string FillPlaceholder(std::string_view text, std::string_view value) {
    return CommonUtils::ReplaceAll(std::string(text), "_", value);
}

std::string GetGameServiceSettingLabel() { return Language::Get("ui_setting_google_play_games"); }

std::string GetGameServiceLabel() { return Language::Get("ui_google_play"); }

std::string GetGiftIconLabel(SHOP_ITEM_TYPE type, int count, int tag) {
    const std::string key = GiftLabelKey(type, count, tag);
    if (!key.empty()) return Language::Get(key);
    spdlog::warn("{} language key not found!", EnumName(type));
    return {};
}

// A spark with an unknown colour or kind is logged twice: by its own lookup with the tile's name,
// and here with the type and tag.
std::string GetGiftIconName(SHOP_ITEM_TYPE type, int tag) {
    std::string name = GiftSpriteName(type, tag);
    if (name.empty()) spdlog::warn("{} | TAG: {} not found!", EnumName(type), tag);
    return name;
}

std::string GetSmallSparkSpriteName(POWER_CARD_COLOR color) { return SparkSpriteName(color, 's', "TileSmallSpark"); }

std::string GetBigSparkSpriteName(POWER_CARD_COLOR color) { return SparkSpriteName(color, 'b', "TileBigSpark"); }

std::string GetSupremeSparkSpriteName(SUPREME_SPARK_TYPE type) {
    // The eighth entry is a listed kind, not the fallback: index 7 gives the unknown icon, whereas
    // 8 gives an empty name and the warning. The gift texts list seven kinds, so index 7 gets the
    // general text there.
    std::string name =
        Pick(type, {"tile_spark_sp_hp", "tile_spark_sp_energy", "tile_spark_sp_atk", "tile_spark_sp_spore",
                    "tile_spark_sp_arrow", "tile_spark_sp_potion", "tile_spark_sp_crystal", "icon_spark_sp_unknown"});
    if (name.empty()) spdlog::warn("TileSupremeSpark: SpriteName not found!");
    return name;
}

std::string GetDNASpriteName(ALIEN_DNA dna) {
    // An unlisted value gives an empty name without a warning of its own.
    return Pick(dna, {"icon_gene_x", "icon_gene_y", "icon_gene_z", "icon_dna"});
}

std::string GetPowerCardIcon(POWER_CARD_RARITY rarity) {
    // An unlisted rarity gets the same icon as a plain power card gift.
    return Pick(rarity,
                {"icon_card_rarity_common", "icon_card_rarity_rare", "icon_card_rarity_epic", "icon_card_rarity_legen"},
                "icon_card");
}

std::string GetUserPortraitSpriteName(LOGIN_TYPE type) {
    // The third to fifth login types share one portrait, and an unlisted type looks like the
    // first.
    return Pick(type, {"ui_profile_01", "ui_profile_03", "ui_profile_02", "ui_profile_02", "ui_profile_02"},
                "ui_profile_01");
}

}  // namespace mv::UIUtils
