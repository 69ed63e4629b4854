// The fixture of the content check. Each test follows the references of one kind of content; a failure's trace names
// the file and the entry at fault.
#pragma once

#include <fmt/core.h>

#include "data/PlayerQueries.h"
#include "data/cards/CardPackCollectionData.h"
#include "data/items/AdRewardData.h"
#include "data/powers/PowerFactory.h"
#include "engine/render/Atlas.h"
#include "foundation/Language.h"
#include "support/TablesTest.h"

// The trace lasts until the end of the enclosing scope, so inside a loop it covers one pass. The
// arguments are a format string and its values.
#define ENTRY(...) SCOPED_TRACE(fmt::format(__VA_ARGS__))

namespace mv {

class Content : public TablesTest {
protected:
    static void ExpectText(const std::string& text) {
        EXPECT_TRUE(!text.empty() && text.find(Language::MISSING_MARKER) == std::string::npos) << "No text: " << text;
    }

    static void ExpectSprite(const std::string& name) { EXPECT_TRUE(Atlas::Find(name)) << "No sprite " << name; }

    // An event box is offered only during an event, and is named after it.
    static void ExpectName(const ShopItem& item) {
        // A reference to the shared query, replaced for each event type and put back at the end,
        // because a caller may have set a running event of its own. The expectations in between do
        // not return early, so the restoring line is reached.
        auto& runningEvent = PlayerQueries::Instance().GetRunningEvent;
        const auto before = runningEvent;
        for (const EVENT_TYPE type : {EVENT_TYPE::CHRISTMAS, EVENT_TYPE::CNY, EVENT_TYPE::HALLOWEEN}) {
            runningEvent = [type] { return PlayerQueries::RunningEvent{"event", type}; };
            ExpectText(item.GetItemName(false));
        }
        runningEvent = before;
    }

    static void ExpectItem(const ShopItemPtr& item) {
        // A null item ends this function but not the caller, so the rest of a list is still
        // checked.
        ASSERT_TRUE(item);
        ENTRY("item {}", item->ToString());
        EXPECT_GT(item->Value, 0);
        ExpectName(*item);
        ExpectSprite(item->GetIconName());

        const auto* const sparks = dynamic_cast<const ShopItemColorSpark*>(item.get());
        const auto* const card = dynamic_cast<const ShopItemPowerCard*>(item.get());
        // Comparing the two truths catches both mistakes: a spark type held by another class, and
        // the spark class under another type.
        EXPECT_EQ(sparks != nullptr, item->ItemType == SHOP_ITEM_TYPE::COLOR_SPARK) << "Wrong $type";
        EXPECT_EQ(card != nullptr, item->ItemType == SHOP_ITEM_TYPE::POWER_CARD) << "Wrong $type";
        if (sparks) EXPECT_LE(sparks->MaxBigSparkCount, sparks->Value);
        // A card of a single rarity needs no pack, and a negative PowerId names no particular
        // power, so those lookups are skipped.
        if (card && !card->IsSingleRarity)
            EXPECT_TRUE(GameTables::CardPackCollectionData->GetCardPackData(card->CardPackId));
        if (card && card->PowerId >= 0) EXPECT_TRUE(PowerFactory::GetPower(card->PowerId));
    }

    static void ExpectItems(const ShopItemList& items) {
        EXPECT_FALSE(items.empty());
        for (const auto& item : items) ExpectItem(item);
    }

    // Answers the sum of the weights.
    static int ExpectWeighted(const std::vector<AdRewardData>& rewards) {
        // Weights of 3 and 5 give 8, which the caller can compare with a stored total. An empty
        // list gives 0.
        int total = 0;
        for (const AdRewardData& reward : rewards) {
            ExpectItem(reward.m_rewardItem);
            EXPECT_GT(reward.m_totalCount, 0) << reward.ToString();
            total += reward.m_totalCount;
        }
        return total;
    }
};

}  // namespace mv
