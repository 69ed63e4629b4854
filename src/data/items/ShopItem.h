#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/enums/CardEnums.h"
#include "data/enums/ItemEnums.h"

namespace mv {

class ShopItem;
using ShopItemPtr = std::shared_ptr<ShopItem>;
using ShopItemList = std::vector<ShopItemPtr>;

// An amount of something that the player receives or pays.
class ShopItem {
public:
    // Each unit is of a random variant.
    static constexpr int TAG_RANDOM_TYPE = -1;
    // One random variant for the whole amount.
    static constexpr int TAG_FIXED_TYPE = -2;

    ShopItem() = default;
    ShopItem(SHOP_ITEM_TYPE type, int value, int tag = TAG_RANDOM_TYPE) : ItemType(type), Value(value), Tag(tag) {}
    virtual ~ShopItem() = default;

    static ShopItemPtr Create(SHOP_ITEM_TYPE type, int value, int tag = TAG_RANDOM_TYPE);
    // A new item of the same class and description, with another amount.
    virtual ShopItemPtr WithValue(int value) const;

    virtual std::string ToString() const;
    virtual std::string GetItemName(bool isPlural) const;
    virtual std::string GetIconName() const;

    bool GetIsRandomType() const { return Tag == TAG_RANDOM_TYPE; }
    bool GetIsFixedType() const { return Tag == TAG_FIXED_TYPE; }
    bool GetIsSpecificType() const { return Tag >= 0; }

    int GetItemSortingOrder() const;
    // A "comes first" test for std::stable_sort.
    static bool SortByType(const ShopItemPtr& a, const ShopItemPtr& b);

    SHOP_ITEM_TYPE ItemType = SHOP_ITEM_TYPE::GEM;
    int Value = 0;
    // The variant, where the kind has variants: a colour, a supreme spark type.
    int Tag = TAG_RANDOM_TYPE;
};

// Colour sparks, of which some come as big sparks.
class ShopItemColorSpark : public ShopItem {
public:
    ShopItemColorSpark() : ShopItem(SHOP_ITEM_TYPE::COLOR_SPARK, 0) {}

    ShopItemPtr WithValue(int value) const override;
    std::string ToString() const override;

    int MinBigSparkCount = 0;
    int MaxBigSparkCount = 0;
};

// Power cards still to be made: single cards of a rarity, or one opening of a pack. The tag is their colour.
class ShopItemPowerCard : public ShopItem {
public:
    ShopItemPowerCard() : ShopItem(SHOP_ITEM_TYPE::POWER_CARD, 0) {}

    ShopItemPtr WithValue(int value) const override;
    std::string ToString() const override;
    std::string GetItemName(bool isPlural) const override;
    std::string GetIconName() const override;

    POWER_CARD_RARITY Rarity = POWER_CARD_RARITY::COMMON;
    std::string CardPackId;
    int CardPackIndex = 0;
    bool IsSingleRarity = false;
    int PowerId = TAG_RANDOM_TYPE;
    CARD_STAT_TYPE m_firstStat = CARD_STAT_TYPE::TOTAL;
    // 0 or below draws a value for the rarity.
    int m_firstStatValue = -1;
};

}  // namespace mv
