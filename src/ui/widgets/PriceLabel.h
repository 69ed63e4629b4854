// An icon and an amount, centred together. As a price it is red for as long as the player cannot pay it.
#pragma once

#include "engine/scene/Node.h"

namespace mv {

class Label;
class Sprite;
enum class SHOP_ITEM_TYPE;

// What the player has of gold, gems, spirit, guild coins, stamina or bolt sparks.
int GetBalance(SHOP_ITEM_TYPE currency);

// Its layout is "theme/Widgets#Price".
class PriceLabel : public Node {
public:
    void SetPrice(SHOP_ITEM_TYPE currency, int price);
    // Reads "need(have)", for materials.
    void SetRequirement(std::string_view icon, int need, int have);
    // Always white.
    void SetAmount(std::string_view icon, std::string_view text);

protected:
    void OnCreate() override;
    void LateUpdate() override { UpdateColor(); }

private:
    void UpdateColor() const;

    Sprite* m_icon = nullptr;
    Label* m_label = nullptr;
    std::optional<SHOP_ITEM_TYPE> m_currency;
    int m_price = 0;
};

}  // namespace mv
