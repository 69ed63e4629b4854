/*
 * Turns each kind of reward into a sprite name and a count, and passes both to SetIcon. The
 * setters differ only in how they find the name: by item type, or by a colour, rarity, DNA or
 * spark type.
 */
#include "ui/widgets/RewardIcon.h"

#include "data/items/ShopItem.h"
#include "foundation/UIUtils.h"

namespace mv {

using namespace UIUtils;
using enum SHOP_ITEM_TYPE;

MV_NODE_TYPE(RewardIcon);

void RewardIcon::OnCreate() {
    // The setters use these pointers unchecked, so they may run only after OnCreate.
    m_icon = &Child<Sprite>("Icon");
    m_label = &Child<Label>("Label");
}

void RewardIcon::SetIcon(std::string_view sprite, int value) {
    m_icon->SetSprite(sprite);
    SetCountLabel(value);
}

// Changes the count and leaves the picture alone. The number is written as it is, so 0 reads "x0".
void RewardIcon::SetCountLabel(int value) { m_label->SetText("x" + std::to_string(value)); }

void RewardIcon::SetGemIcon(int value) { SetIcon(GetGiftIconName(GEM), value); }
void RewardIcon::SetGoldIcon(int value) { SetIcon(GetGiftIconName(GOLD), value); }
void RewardIcon::SetSpiritIcon(int value) { SetIcon(GetGiftIconName(SPIRIT), value); }
void RewardIcon::SetBoltSparkIcon(int value) { SetIcon(GetGiftIconName(BOLT_SPARK), value); }
void RewardIcon::SetGuildCoinIcon(int value) { SetIcon(GetGiftIconName(GUILD_COIN), value); }
void RewardIcon::SetSmallSparkIcon(int value, POWER_CARD_COLOR color) {
    SetIcon(GetSmallSparkSpriteName(color), value);
}
void RewardIcon::SetBigSparkIcon(int value, POWER_CARD_COLOR color) { SetIcon(GetBigSparkSpriteName(color), value); }
// The rarity picks the picture and the count is fixed, so the label reads "x1".
void RewardIcon::SetPowerCardIcon(POWER_CARD_RARITY rarity) { SetIcon(GetPowerCardIcon(rarity), 1); }
void RewardIcon::SetDNAIcon(int value, ALIEN_DNA dna) { SetIcon(GetDNASpriteName(dna), value); }
void RewardIcon::SetShopItem(const ShopItem& item) { SetIcon(GetGiftIconName(item.ItemType, item.Tag), item.Value); }

void RewardIcon::SetSupremeSparkIcon(int value, SUPREME_SPARK_TYPE type) {
    SetIcon(GetSupremeSparkSpriteName(type), value);
}

void RewardIcon::SetPowerCardIcon(int value, bool isLegendary) {
    // The 1 or 0 goes where SetShopItem passes an item's tag, and so picks between the two card
    // icons.
    SetIcon(GetGiftIconName(POWER_CARD, isLegendary ? 1 : 0), value);
}

}  // namespace mv
