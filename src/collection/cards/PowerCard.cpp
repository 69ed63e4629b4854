/*
 * Shows a card's data in the small layout and keeps its state badge in step with the state stored
 * in the card.
 */
#include "collection/cards/PowerCard.h"

#include <array>

#include "data/cards/PowerCardFactory.h"
#include "engine/render/Sprite.h"
#include "foundation/Enum.h"
#include "foundation/MultiLanguageSetting.h"
#include "foundation/TweenUtils.h"

namespace mv {

MV_NODE_TYPE(PowerCard);

void PowerCard::SetPowerCardData(PowerCardPtr data) {
    m_cardData = std::move(data);
    // Unbinding leaves the old pictures in place, and SetCardState must not be called until a card
    // is bound again.
    if (!m_cardData) return;
    ShowCard('s', /*shines=*/m_cardData->m_rarity == POWER_CARD_RARITY::LEGENDARY);
    Child<Sprite>("Power").SetSprite(
        PowerCardFactory::GetSmallIconName(m_cardData->m_powerIndex, m_cardData->m_rarity));
    SetCardState(m_cardData->m_cardState);
    SetCardStatVisible(true);
}

bool PowerCard::SetCardState(CARD_STATE state) {
    // In the order of the CARD_STATE values: the first four have a badge, and a state beyond them
    // hides it.
    constexpr std::array BADGES{"ui_card_new_fresh", "ui_card_new_own", "ui_card_inuse", "ui_card_inuse_02"};
    auto& badge = Child<Sprite>("State");
    badge.SetActive(ToIndex(state) < BADGES.size());
    if (badge.IsActive()) ToolkitExtension::SetLocalizedSprite(badge, BADGES[ToIndex(state)]);
    // The exchange stores the new state and yields the old one, so setting the same state again
    // returns false.
    return std::exchange(m_cardData->m_cardState, state) != state;
}

void PowerCard::ShowRuneSlotsAnimation(float duration) {
    Node& row = Child("Runes");
    row.SetActive(true);
    TweenUtils::FadeInAll(row, duration);
}

}  // namespace mv
