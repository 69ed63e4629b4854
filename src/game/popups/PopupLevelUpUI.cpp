/*
 * Lays the popup out for a rise with or without more stamina, then spells the level with one
 * sprite per digit. All of it happens in a single call, which may be repeated for the next level.
 */
#include "game/popups/PopupLevelUpUI.h"

#include "foundation/UIUtils.h"

namespace mv {

MV_NODE_TYPE(PopupLevelUpUI);

namespace {

constexpr float ROW_HEIGHT = 60;
constexpr float DIGIT_WIDTH = 56;

}  // namespace

void PopupLevelUpUI::SetLevelUpUI(int level, int currentStamina, int nextStamina, int goldValue) {
    const bool gainsStamina = currentStamina != nextStamina;
    Node& staminaRow = Child("StaminaRow");
    staminaRow.SetActive(gainsStamina);
    // Measured from the stamina row, so repeated calls do not drift. Without a stamina gain, the
    // gold takes that row's place.
    Child("GoldRow").SetY(staminaRow.Position().y - (gainsStamina ? ROW_HEIGHT : 0));
    Child("Content").SetY(gainsStamina ? 32 : 0);
    Child("Panel").SetHeight(gainsStamina ? 340 : 276);

    Child<Label>("CurrentStamina").SetText(std::to_string(currentStamina));
    Child<Label>("NextStamina").SetText(std::to_string(nextStamina));
    Child<Label>("Gold").SetText("+" + std::to_string(goldValue));
    ShowDigits(level);
}

void PopupLevelUpUI::ShowDigits(int level) {
    const std::vector<Sprite*> sprites = NumberedChildren<Sprite>("Digit");
    // Cut to the number of sprites, which keeps the index in the loop below within the list.
    const std::string digits = std::to_string(level).substr(0, sprites.size());
    UIUtils::AlignSpritesHorizontally(sprites, static_cast<int>(digits.size()), DIGIT_WIDTH);
    for (std::size_t i = 0; i < digits.size(); ++i) sprites[i]->SetSprite(std::string("ui_number_") + digits[i]);
}

}  // namespace mv
