// The fixture of the card screens' tests: a veteran with 18 cards, three of them on page 1, on a real backend.
#pragma once

#include "account/session/UserPlayer.h"
#include "backend/ParseManager.h"
#include "data/cards/CardBalanceData.h"
#include "data/cards/PowerCardFactory.h"
#include "driver/Cards.h"
#include "driver/Players.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "support/OnlineTest.h"

namespace mv {

class CardsTest : public OnlineTest {
protected:
    using Rarity = POWER_CARD_RARITY;
    using CardColor = POWER_CARD_COLOR;

    static PowerCardPtr Card(int collectedIndex) { return Player().GetInventoryCardData(collectedIndex); }
    static const CardBalanceData& Balance() { return *Global::CardBalanceData; }

    // The collected indices on a page; -1 for an empty slot.
    static std::vector<int> Page(int page) {
        std::vector<int> indices;
        for (const PowerCardPtr& card : Player().GetEquippedPowers(page)) {
            indices.push_back(card ? card->m_collectedIndex : -1);
        }
        return indices;
    }

    void OpenInventory() { GoToScene(device, SCENE_TYPE::HIVE_MENU_SCENE); }

    void DismissMessage(std::string_view key) {
        device.ExpectText("MESSAGE_BOX", Language::Get(key, "Message"));
        device.Reach("MESSAGE_BOX/Panel");
        device.Back();
        device.WaitForGone("MESSAGE_BOX");
    }

    // Touches are ignored while a popup animates, so it taps until the popup has gone.
    void TapUntilGone(const std::string& popup, const std::string& button) {
        for (int tries = 0; tries < 10 && Hands::Find(popup) != nullptr; ++tries) {
            device.Tap(popup + "/" + button);
            device.Wait(0.5f);
        }
        device.WaitForGone(popup);
    }

    void LongPressOntoSlot(const PowerCardPtr& card, int slot) {
        device.DragAt(ReachCard(device, card), device.WaitFor(fmt::format("Dock/Slot{}", slot)).WorldPosition(), 0.7f);
        device.Wait(0.3f);
    }
};

}  // namespace mv
