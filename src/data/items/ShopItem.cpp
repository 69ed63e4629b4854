/*
 * Implements the items that shops and rewards hand around, and the weighted draw of an ad reward.
 * Names and icons come from UIUtils by item type and tag; power cards override them to tell packs
 * from single cards. Changing an amount makes a copy and leaves the original as it was.
 */
#include "data/items/ShopItem.h"

#include <spdlog/spdlog.h>

#include "data/cards/PowerCardFactory.h"
#include "data/items/AdRewardData.h"
#include "engine/core/Random.h"
#include "foundation/Enum.h"
#include "foundation/Language.h"
#include "foundation/UIUtils.h"

namespace mv {
namespace {

// Item is the static type at the call, so each subclass needs its own WithValue override. An
// inherited one would copy just the ShopItem part and lose, for example, Rarity.
template <class Item>
ShopItemPtr CopyWithValue(const Item& item, int value) {
    auto copy = std::make_shared<Item>(item);
    copy->Value = value;
    return copy;
}

}  // namespace

ShopItemPtr ShopItem::Create(SHOP_ITEM_TYPE type, int value, int tag) {
    return std::make_shared<ShopItem>(type, value, tag);
}

ShopItemPtr ShopItem::WithValue(int value) const { return CopyWithValue(*this, value); }

std::string ShopItem::ToString() const { return fmt::format("{} ({})", EnumName(ItemType), Value); }

std::string ShopItem::GetItemName(bool isPlural) const {
    return UIUtils::GetGiftIconLabel(ItemType, isPlural ? 2 : 1, Tag);
}

std::string ShopItem::GetIconName() const { return UIUtils::GetGiftIconName(ItemType, Tag); }

// Kinds that share a number tie, so a stable sort keeps their given order. Unlisted kinds, STAMINA
// among them, come last.
int ShopItem::GetItemSortingOrder() const {
    using enum SHOP_ITEM_TYPE;
    switch (ItemType) {
        case GOLD: return 0;
        case GEM: return 1;
        case SPIRIT: return 2;
        case GUILD_COIN: return 3;
        case COLOR_SPARK:
        case SMALL_SPARK:
        case BIG_SPARK: return 4;
        case SUPREME_SPARK: return 5;
        case BOLT_SPARK: return 6;
        case DNA_SET:
        case DNA_X:
        case DNA_Y:
        case DNA_Z:
        case DNA_SINGLE: return 7;
        case POWER_CARD: return 8;
        default: return 10;
    }
}

// Both pointers must be non-null.
bool ShopItem::SortByType(const ShopItemPtr& a, const ShopItemPtr& b) {
    return a->GetItemSortingOrder() < b->GetItemSortingOrder();
}

ShopItemPtr ShopItemColorSpark::WithValue(int value) const { return CopyWithValue(*this, value); }

std::string ShopItemColorSpark::ToString() const {
    return fmt::format("{} : MinBig: {}, MaxBig: {} ({})", EnumName(ItemType), MinBigSparkCount, MaxBigSparkCount,
                       Value);
}

ShopItemPtr ShopItemPowerCard::WithValue(int value) const { return CopyWithValue(*this, value); }

std::string ShopItemPowerCard::ToString() const {
    return fmt::format("{} : {} ({})", EnumName(ItemType), EnumName(Rarity), Value);
}

// TOTAL is tested first, so it gets the general name even for a pack. A pack is named by its id,
// and single cards by rarity and, if known, colour.
std::string ShopItemPowerCard::GetItemName(bool isPlural) const {
    if (Rarity == POWER_CARD_RARITY::TOTAL) return ShopItem::GetItemName(isPlural);
    if (!IsSingleRarity) return Language::Get("ui_" + CardPackId, "Common");

    std::string name =
        Language::Get(PowerCardFactory::GetPowerRarityKey(Rarity), "Common") + " " + ShopItem::GetItemName(isPlural);
    // Any tag that names no colour, TOTAL among them, leaves the colour to chance.
    if (const auto color = static_cast<POWER_CARD_COLOR>(Tag); IsRealValue(color))
        name += " (" + PowerCardFactory::GetColorNameInText(color) + ")";
    return name;
}

std::string ShopItemPowerCard::GetIconName() const {
    const bool isLegendary = IsSingleRarity && Rarity == POWER_CARD_RARITY::LEGENDARY;
    // The second argument here marks legendary cards and is not the colour in Tag.
    return UIUtils::GetGiftIconName(ItemType, isLegendary ? 1 : 0);
}

// Each entry owns as many rolls as its m_totalCount. With counts 5, 3 and 2, a roll of 6 fails the
// first, becomes 1 and picks the second. totalCount must be the sum of the counts: a roll at or
// past that sum runs off the list and yields null.
const AdRewardData* AdRewardData::Draw(const std::vector<AdRewardData>& list, int totalCount) {
    int roll = Random::Range(0, totalCount);
    for (const AdRewardData& entry : list) {
        if (roll < entry.m_totalCount) return &entry;
        roll -= entry.m_totalCount;
    }
    spdlog::warn("Selected Index shouldn't be -1!");
    return nullptr;
}

}  // namespace mv
