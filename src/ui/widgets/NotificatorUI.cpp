/*
 * Draws a badge whose bubble grows with its text. The plain badge is fed by the notification
 * manager, the hatch badge by the player's DNA total, and both end in ShowBadge.
 */
#include "ui/widgets/NotificatorUI.h"

#include "backend/ParseManager.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace mv {
namespace {
constexpr float TEXT_MARGIN = 18;
}

MV_NODE_TYPE(NotificatorUI);
MV_NODE_TYPE(NotificatorHatchUI);

void NotificatorUI::OnCreate() { NotificationManager::Instance().SubscribeNotification(*this); }

void NotificatorUI::UpdateCountLabel(int count) { ShowBadge(count > 0, std::to_string(count)); }

void NotificatorUI::ShowBadge(bool shown, std::string_view text) {
    auto& bubble = Child<Sprite>("Bubble");
    auto& label = Child<Label>("Count");
    bubble.SetActive(shown);
    label.SetText(text);
    // Measured after SetText, since the width depends on the new text; the picture's own width is
    // the minimum.
    if (shown) bubble.SetWidth(std::max(bubble.PictureSize().x, label.TextSize().x + TEXT_MARGIN));
}

void NotificatorHatchUI::OnCreate() {
    auto& player = ParseManager::Instance();
    player.DNASetUpdatedCallback.Subscribe(this, &NotificatorHatchUI::UpdateCountLabel);
    UpdateCountLabel(player.GetDNA(ALIEN_DNA::TOTAL));
}

}  // namespace mv
