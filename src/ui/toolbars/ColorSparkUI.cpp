/*
 * Writes the icon and the number of the player's small and big sparks for each colour, read afresh
 * on each call. It runs once on start; after that the owner has to call it when sparks change.
 */
#include "ui/toolbars/ColorSparkUI.h"

#include "backend/ParseManager.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "foundation/Enum.h"
#include "foundation/UIUtils.h"

namespace mv {

MV_NODE_TYPE(ColorSparkUI);

void ColorSparkUI::UpdateColorSparksLabel() {
    const auto show = [](Node& entry, const std::string& icon, int count) {
        entry.Child<Sprite>("Icon").SetSprite(icon);
        entry.Child<Label>("Count").SetText("x" + std::to_string(count));
    };
    const auto& player = ParseManager::Instance();
    for (const auto color : EnumValues<POWER_CARD_COLOR>()) {
        // The colour's number completes the child names, so value 2 fills "Small2" and "Big2". A
        // new colour needs both entries in the layout.
        const std::string index = std::to_string(ToInt(color));
        show(Child("Small" + index), UIUtils::GetSmallSparkSpriteName(color), player.GetSmallColorSparks(color));
        show(Child("Big" + index), UIUtils::GetBigSparkSpriteName(color), player.GetBigColorSparks(color));
    }
}

}  // namespace mv
