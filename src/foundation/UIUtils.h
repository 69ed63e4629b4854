// Small things that the screens share: number and time texts, the names and icons of rewards, rows of icons.
#pragma once

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/scene/Node.h"

namespace mv {

class Button;
class Label;
enum class ALIEN_DNA;
enum class LOGIN_TYPE;
enum class POWER_CARD_COLOR;
enum class POWER_CARD_RARITY;
enum class SHOP_ITEM_TYPE;
enum class SUPREME_SPARK_TYPE;

enum class BUTTON_STYLE { BLUE, GREEN, RED, YELLOW, LIGHT_GREY, DARK_GREY };

namespace UIUtils {

// For what is short, off or wrong.
inline constexpr Color WARNING_COLOR{1, 0, 0, 1};

// The alpha of every sprite and label at or below the node.
void SetObjectsOpacity(Node& node, float value);
// White when the cost is covered, else red.
void CheckResourceLabel(Label& label, int current, int cost);

std::string GetButtonSpriteName(BUTTON_STYLE style);
void SetButtonEnabled(Button& button, bool enabled, BUTTON_STYLE onStyle = BUTTON_STYLE::GREEN,
                      BUTTON_STYLE offStyle = BUTTON_STYLE::DARK_GREY);

// Like "1,234,567".
std::string ConvertToValueLabel(int value);
std::string ConvertBoolToText(bool value);
// Like "3 days left".
std::string GetTimeSpanLeftLabel(TimeSpan timeSpan);
// Puts `value` in place of every "_" of a translated text.
std::string FillPlaceholder(std::string_view text, std::string_view value);

std::string GetGameServiceSettingLabel();
std::string GetGameServiceLabel();
inline std::string GetBigGameServiceIconName() { return "menu_btn_googpleplay"; }
inline std::string GetGameServiceIconName() { return "ui_icon60_gp"; }
inline std::string GetAchievementIconName() { return "ui_icon60_achieve_gp"; }

// A negative tag stands for any colour or kind.
std::string GetGiftIconLabel(SHOP_ITEM_TYPE type, int count, int tag = -1);
std::string GetGiftIconName(SHOP_ITEM_TYPE type, int tag = -1);
std::string GetSmallSparkSpriteName(POWER_CARD_COLOR color);
std::string GetBigSparkSpriteName(POWER_CARD_COLOR color);
std::string GetSupremeSparkSpriteName(SUPREME_SPARK_TYPE type);
std::string GetDNASpriteName(ALIEN_DNA dna);
std::string GetPowerCardIcon(POWER_CARD_RARITY rarity);
std::string GetUserPortraitSpriteName(LOGIN_TYPE type);

// Where item `index` lies in a row of `count` that is centred on 0.
inline float CentredOffset(int index, int count, float gap) { return (float(index) - float(count - 1) / 2) * gap; }

// These show and centre the first `visibleCount` nodes, and hide the others.
template <class T>
void AlignSpritesHorizontally(const std::vector<T*>& nodes, int visibleCount, float xGap) {
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        nodes[i]->SetActive(i < visibleCount);
        if (i < visibleCount) nodes[i]->SetX(CentredOffset(i, visibleCount, xGap));
    }
}

template <class T>
void AlignSpritesVertically(const std::vector<T*>& nodes, int visibleCount, float yGap) {
    for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
        nodes[i]->SetActive(i < visibleCount);
        if (i < visibleCount) nodes[i]->SetPosition({0, CentredOffset(i, visibleCount, yGap)});
    }
}

}  // namespace UIUtils
}  // namespace mv
