// One reward, drawn as an icon with a count.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace mv {

class ShopItem;
// Declared without their values, these enums can still be passed by value. Their underlying type
// is int, and the full definitions must agree with that.
enum class ALIEN_DNA;
enum class POWER_CARD_COLOR;
enum class POWER_CARD_RARITY;
enum class SUPREME_SPARK_TYPE;

// Its layout is "theme/Widgets#Reward".
class RewardIcon : public Node {
public:
    // Null until OnCreate has found the children.
    Sprite* m_icon = nullptr;
    Label* m_label = nullptr;

    // The setters below that choose a picture all come through here, so a change to it reaches
    // each of them.
    void SetIcon(std::string_view sprite, int value);
    void SetCountLabel(int value);

    void SetGemIcon(int value);
    void SetGoldIcon(int value);
    void SetSpiritIcon(int value);
    void SetBoltSparkIcon(int value);
    void SetGuildCoinIcon(int value);
    void SetEventTicket(int value) { SetIcon("icon_sock", value); }
    void SetSmallSparkIcon(int value, POWER_CARD_COLOR color);
    void SetBigSparkIcon(int value, POWER_CARD_COLOR color);
    void SetSupremeSparkIcon(int value, SUPREME_SPARK_TYPE type);
    // Shows a single card by its rarity; the overload below takes a count and tells only legendary
    // from other cards.
    void SetPowerCardIcon(POWER_CARD_RARITY rarity);
    void SetPowerCardIcon(int value, bool isLegendary);
    void SetDNAIcon(int value, ALIEN_DNA dna);
    void SetShopItem(const ShopItem& item);
    void SetAlienSuitItem() { SetIcon("ui_wing", 1); }

protected:
    void OnCreate() override;
};

}  // namespace mv
