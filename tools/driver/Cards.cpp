/*
 * Makes cards to order and reaches them on the card screens. GrantCard puts a card into the
 * inventory through ParseManager, ReachCard pages through the inventory's list until that card has
 * a widget, and OpenCard taps the point that ReachCard answers. The inventory helpers take the
 * list from SettledList and expect their scene to be on its way or open.
 */
#include "driver/Cards.h"

#include "backend/ParseManager.h"
#include "collection/cards/PowerCard.h"
#include "data/cards/CardBalanceData.h"
#include "data/cards/PowerCardFactory.h"
#include "driver/Device.h"
#include "engine/widgets/ScrollArea.h"
#include "foundation/Global.h"

namespace mv {
namespace {

ScrollArea& SettledList(Device& device) {
    auto& list = dynamic_cast<ScrollArea&>(device.WaitFor("Grid/List"));
    // It may still be scrolling by itself.
    device.Wait(0.3f);
    return list;
}

PowerCard* FindWidget(Node& list, const PowerCardPtr& card) {
    const auto widgets = list.FindAll<PowerCard>();
    const auto found = std::ranges::find(widgets, card, &PowerCard::Data);
    return found == widgets.end() ? nullptr : *found;
}

}  // namespace

PowerCardPtr GrantCard(POWER_CARD_RARITY rarity, POWER_CARD_COLOR color, int powerIndex, int shownLevel) {
    const CardBalanceData& balance = *Global::CardBalanceData;
    auto card = PowerCardFactory::CreateNewPowerCardData(rarity, color, powerIndex);
    // `m_level` is one less than the shown level. From 0 to a shown level of 3 the loop runs twice
    // and asks about the bonuses of levels 2 and 3.
    while (card->m_level + 1 < shownLevel) {
        if (balance.IsCardReadyToGainBonus(++card->m_level + 1)) PowerCardFactory::EvolvePowerCardData(*card);
    }
    if (shownLevel > balance.m_evolveLevel) card->EvolveCard(balance.GetRandomRuneDataList(*card, 1).at(0));
    // The cap grows by one before the card goes in, so the card does not use up room that was
    // there.
    ParseManager::Instance().SetInventoryCap(1, /*relative=*/true);
    ParseManager::Instance().AddCardsToInventory({card});
    return card;
}

Vec2 ReachCard(Device& device, const PowerCardPtr& card) {
    constexpr float PAGE = 600;
    ScrollArea& list = SettledList(device);
    list.SetOffset(0);
    while (FindWidget(list, card) == nullptr) {
        if (list.Value() >= 1) throw std::runtime_error("The inventory does not list that card");
        list.SetOffset(list.Offset() + PAGE);
    }
    // World y grows upwards and the offset downwards: a widget 200 below the list's centre adds
    // 200. Its position is read again afterwards, since the scroll has moved it.
    list.SetOffset(list.Offset() + list.WorldBounds().Centre().y - FindWidget(list, card)->WorldPosition().y);
    return FindWidget(list, card)->WorldPosition();
}

void ReachExpandButton(Device& device) {
    SettledList(device).SetValue(1);
    device.Reach("Grid/Expand");
}

void OpenCard(Device& device, const PowerCardPtr& card) {
    device.TapAt(ReachCard(device, card));
    device.WaitFor("Details");
}

void BreakPlate(Device& device) {
    device.Reach("Plate/Handle");
    device.DragAt({0, 200}, {0, -200});
    device.WaitFor("NextCard");
}

}  // namespace mv
