/*
 * Lays out an icon and a text as one centred group, and colours the text by what the player has.
 * Only a price remembers its currency, and UpdateColor then compares it with the current balance;
 * the other two setters leave none, so their colour stays as set.
 */
#include "ui/widgets/PriceLabel.h"

#include <fmt/format.h>

#include "backend/ParseManager.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "foundation/UIUtils.h"

namespace mv {
namespace {
constexpr float ICON_GAP = 6;
}

MV_NODE_TYPE(PriceLabel);

int GetBalance(SHOP_ITEM_TYPE currency) {
    const auto& player = ParseManager::Instance();
    switch (currency) {
        case SHOP_ITEM_TYPE::GOLD: return player.GetGold();
        case SHOP_ITEM_TYPE::GEM: return player.GetGem();
        case SHOP_ITEM_TYPE::SPIRIT: return player.GetSpirit();
        case SHOP_ITEM_TYPE::GUILD_COIN: return player.GetGuildCoin();
        case SHOP_ITEM_TYPE::STAMINA: return player.GetStamina();
        case SHOP_ITEM_TYPE::BOLT_SPARK: return player.GetBoltSpark();
        // Other item types have no balance here, so they count as 0.
        default: return 0;
    }
}

void PriceLabel::OnCreate() {
    m_icon = &Child<Sprite>("Icon");
    m_label = &Child<Label>("Label");
}

void PriceLabel::SetPrice(SHOP_ITEM_TYPE currency, int price) {
    SetAmount(UIUtils::GetGiftIconName(currency), UIUtils::ConvertToValueLabel(price));
    // Set after SetAmount, which clears the currency; the other way round, the price would lose
    // its updates.
    m_currency = currency;
    m_price = price;
    UpdateColor();
}

void PriceLabel::SetRequirement(std::string_view icon, int need, int have) {
    SetAmount(icon, fmt::format("{}({})", need, have));
    UIUtils::CheckResourceLabel(*m_label, have, need);
}

void PriceLabel::SetAmount(std::string_view icon, std::string_view text) {
    m_currency.reset();
    m_icon->SetSprite(icon);
    m_label->SetText(text);
    m_label->SetColor(Color::White());
    const float iconWidth = icon.empty() ? 0 : m_icon->Size().x + ICON_GAP;
    // With an icon 40 wide and a text 60 wide, the icon's centre goes to -33 and the text's to 23,
    // so the group spans -53 to 53.
    m_icon->SetX(-(m_label->TextSize().x + ICON_GAP) / 2);
    m_label->SetX(iconWidth / 2);
}

void PriceLabel::UpdateColor() const {
    if (m_currency) UIUtils::CheckResourceLabel(*m_label, GetBalance(*m_currency), m_price);
}

}  // namespace mv
