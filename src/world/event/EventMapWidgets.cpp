/*
 * Fills the pieces of the event map from the level data and the running event. A row gets its
 * fixed contents once and its status again after each ticket read, while the reward info panel
 * reads the event itself each time it is updated. The box widget serves both the map and that
 * panel, and must be reset after its opening animation before it can show a closed box again.
 */
#include "world/event/EventMapWidgets.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/levels/LevelData.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "engine/tween/Tween.h"
#include "foundation/AudioManager.h"
#include "foundation/Enum.h"
#include "foundation/Language.h"
#include "foundation/UIUtils.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/RewardIcon.h"
#include "world/event/EventLevelManager.h"

namespace mv {
namespace {

// In the order of POWER_CARD_COLOR.
constexpr std::array ROW_PLATES{"ui_plate_frm_13", "ui_plate_frm_15", "ui_plate_frm_14", "ui_plate_frm_16",
                                "ui_plate_frm_18"};
constexpr float CAP_FLIGHT = 800;
constexpr float CAP_DURATION = 0.4f;
constexpr float GLOW_DURATION = 1;

}  // namespace

std::string EventLevelTitleKey(const LevelData& level) {
    std::string key = Utf8::ToLower(level.m_name);
    std::ranges::replace(key, '/', '_');
    return key;
}

MV_NODE_TYPE(EventMapContentUI);
MV_NODE_TYPE(EventMapRewardBox);
MV_NODE_TYPE(EventMapRewardInfoUI);

void EventMapContentUI::SetEventMapContentUI(const LevelData& level, POWER_CARD_COLOR color, float opacity) {
    m_levelIndex = level.m_levelIndex;
    // Without a real colour the plate keeps the sprite it has. The table holds five plates, and
    // at() throws for an index past them.
    if (IsRealValue(color)) Child<Sprite>("Plate").SetSprite(ROW_PLATES.at(ToIndex(color)));
    Child("TitleBar").SetOpacity(opacity);
    const std::string title = EventLevelTitleKey(level);
    // The sheet is asked first whether it knows the key, so a level without a translated title
    // shows its display name. Either text ends up in capitals.
    Child<Label>("Heading").SetText(
        Utf8::ToUpper(Language::Has(title, "Planet") ? Language::Get(title, "Planet") : level.m_displayName));
    Child<Label>("Stamina").SetText(std::to_string(level.m_staminaCost));
    Child<Label>("TicketCount")
        .SetText(fmt::format("{} {}", level.m_ticketPoint,
                             EventLevelManager::Instance().GetEventTicketLabel(level.m_ticketPoint)));
}

void EventMapContentUI::UpdateLevelCompletionStatus(LEVEL_STATUS status) {
    Child("Locked").SetActive(status == LEVEL_STATUS::LOCKED);
    Child("Unlocked").SetActive(status != LEVEL_STATUS::LOCKED);
    // The tick joins the unlocked look and does not replace it. A level won without its speed
    // bonus is still UNLOCKED and shows no tick.
    Child("Tick").SetActive(status == LEVEL_STATUS::BEST_COMPLETED);
}

void EventMapRewardBox::SetRewardColor(POWER_CARD_COLOR color) {
    // Leaves the old sprites in place, so a caller that has no colour to show must hide the box
    // itself, as the info panel does with the next box.
    if (!IsRealValue(color)) return;
    Child<Sprite>("Base").SetSprite("xmasbox_" + LowerEnumName(color) + "_a");
    Child<Sprite>("Cap").SetSprite("xmasbox_" + LowerEnumName(color) + "_b");
}

void EventMapRewardBox::PlayOpenChestAnimation() {
    PlaySound(Audio::GUILD_CHEST_OPEN);
    // The move is relative: a cap resting at y 50 flies to 850. A second opening without
    // ResetChest would start from there.
    Tweens::MoveY(Child("Cap"), CAP_FLIGHT, CAP_DURATION).SetRelative();
    Node& glow = Child("Glow");
    // Starts from dark each time, as an earlier opening leaves the glow at full opacity.
    glow.SetOpacity(0);
    Tweens::FadeTree(glow, 1, GLOW_DURATION).SetEase(Ease::Linear);
    Child("Opening").SetActive(true);
}

void EventMapRewardBox::ResetChest() {
    Node& cap = Child("Cap");
    // The flight must end first, or it would carry the cap off again after it is put back.
    Tweens::Kill(cap);
    cap.SetPosition(m_defaultCapPos);
    Child("Opening").SetActive(false);
}

void EventMapRewardInfoUI::UpdateRewardInfoUI() {
    const auto& event = EventLevelManager::Instance();
    Child<Label>("Heading").SetText(
        fmt::format(fmt::runtime(Language::Get("ui_event_reward_info_title")), event.GetEventTicketLabel(1)));
    Child<EventMapRewardBox>("CurrentBox").SetRewardColor(event.GetRewardBoxColor());
    auto& nextBox = Child<EventMapRewardBox>("NextBox");
    // At the last box there is no real next colour: the node is hidden, and the call below then
    // changes nothing.
    nextBox.SetActive(IsRealValue(event.GetNextRewardBoxColor()));
    nextBox.SetRewardColor(event.GetNextRewardBoxColor());
    Child<ProgressBar>("Tickets").SetProgress(event.GetEventTicketPoint(), event.GetTicketRequiredCount());

    const ShopItemList& items = event.GetRewardBoxItemList();
    const auto icons = NumberedChildren<RewardIcon>("Item");
    for (std::size_t i = 0; i < icons.size(); ++i) {
        icons[i]->SetActive(i < items.size());
        // Spare icons are hidden and must not read past the list: with three items and five icons,
        // the last two stop here. Items beyond the number of icons are not shown.
        if (i >= items.size()) continue;
        const ShopItem& item = *items[i];
        icons[i]->m_icon->SetSprite(item.GetIconName());
        icons[i]->m_label->SetText(UIUtils::ConvertToValueLabel(item.Value) + " " + item.GetItemName(item.Value > 1));
    }
}

}  // namespace mv
