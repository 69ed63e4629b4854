/*
 * Fills the seats, loot icons and bonus plate of the expedition popups by writing to named child
 * nodes. The widgets keep no data of their own, so what they show is whatever the last setter call
 * wrote.
 */
#include "collection/expeditions/ExpeditionWidgets.h"

#include "collection/aliens/AlienSlot.h"
#include "data/GameData.h"
#include "data/cards/PowerCardFactory.h"
#include "data/items/ShopItem.h"
#include "data/units/AlienCollectionData.h"
#include "engine/text/Label.h"
#include "foundation/CommonUtils.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/UIUtils.h"

namespace mv {
namespace {
constexpr Color EARNED_COLOR{1, 0.92156863f, 0.015686275f, 1};
}

MV_NODE_TYPE(AlienCargoUI);
MV_NODE_TYPE(LootIcon);
MV_NODE_TYPE(BonusPlateUI);

void AlienCargoUI::SetAlienCargoUI(const std::string& alienId, std::optional<int> level) {
    Child<Sprite>("Alien").SetSprite(Global::AlienCollectionData->GetBigAlienSpriteName(alienId));
    // The test is for presence, not value: a level of 0 is still written, and no level clears the
    // text that a reused seat may hold.
    Child<Label>("Level").SetText(level ? ShortLevelText(*level) : "");
    Child("Vacant").SetActive(false);
}

void AlienCargoUI::SetAsEmptyCargo() {
    Child<Sprite>("Alien").SetSprite("");
    Child<Label>("Level").SetText("");
    Child("Vacant").SetActive(true);
}

void LootIcon::SetLootIcon(const ShopItem& item) {
    auto& icon = Child<Sprite>("Icon");
    auto& label = Child<Label>("Label");
    const auto* card = dynamic_cast<const ShopItemPowerCard*>(&item);
    // dynamic_cast gives null for an item that is not a power card. Such an item, and a card
    // without a single rarity, takes the picture and label of its item type.
    if (card != nullptr && card->IsSingleRarity) {
        icon.SetSprite(UIUtils::GetPowerCardIcon(card->Rarity));
        label.SetText(Language::Get(PowerCardFactory::GetPowerRarityKey(card->Rarity)) + " " +
                      Language::Get("ui_card"));
    } else {
        icon.SetSprite(UIUtils::GetGiftIconName(item.ItemType));
        label.SetText(UIUtils::GetGiftIconLabel(item.ItemType, 0));
    }
}

void BonusPlateUI::OnCreate() {
    auto& caption = Child<Label>("Caption");
    // This replaces the placeholder in the layout's own text, so it works once; SetIsEarned later
    // changes the caption's colour alone.
    caption.SetText(
        CommonUtils::ReplaceAll(caption.Text(), "{0}", std::to_string(Global::GameData->EXPE_BONUS_WEIGHT_PERCENT)));
}

void BonusPlateUI::SetIsEarned(bool isEarned) {
    SetSprite(isEarned ? "ui_plate_02c" : "ui_plate_02b");
    Child<Sprite>("Check").SetSprite(isEarned ? "expedition_bonus_on" : "expedition_bonus_off");
    Child<Label>("Caption").SetColor(isEarned ? EARNED_COLOR : Color::White());
}

}  // namespace mv
