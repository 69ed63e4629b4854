#include <algorithm>
#include <set>

#include "content/ContentTest.h"
#include "data/GameData.h"
#include "data/cards/CardBalanceData.h"
#include "data/cards/CardPassiveData.h"
#include "data/cards/CardPassiveFactory.h"
#include "data/cards/PowerCardFactory.h"
#include "data/items/ShopCollectionData.h"
#include "data/levels/LootCollectionData.h"
#include "data/missions/AchievementBase.h"
#include "data/missions/ExpeditionCollectionData.h"
#include "data/powers/MonsterPower.h"
#include "data/powers/Power.h"
#include "data/units/AlienCollectionData.h"
#include "data/units/MonsterData.h"
#include "data/units/PlayerExperienceData.h"
#include "engine/platform/Resources.h"
#include "engine/text/Utf8.h"
#include "foundation/AudioIds.h"
#include "foundation/Enum.h"
#include "foundation/LanguageCode.h"

namespace mv {
namespace {

using testing::AnyOf;
using testing::Each;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

template <class Id>
void ExpectSounds(const char* extension) {
    for (const Id id : EnumValues<Id>()) {
        const std::string file = "sound/" + Utf8::ToLower(AudioName(id)) + extension;
        if (id != Id::NONE) EXPECT_TRUE(Resources::Find(file)) << "No " << file;
    }
}

TEST_F(Content, Sounds) {
    ExpectSounds<Audio>(".wav");
    ExpectSounds<LoopAudio>(".wav");
    ExpectSounds<Music>(".ogg");
}

TEST_F(Content, Constants) {
    ENTRY("game_data.json");
    const GameData& constants = *GameTables::GameData;
    EXPECT_EQ(ExpectWeighted(constants.m_adRewardList), constants.m_totalAdRewardCount);
    EXPECT_EQ(ExpectWeighted(constants.m_pouchRewardList), constants.m_totalPouchRewardCount);
    EXPECT_THAT(constants.m_parallelUnlockCount,
                testing::AllOf(SizeIs(ENUM_COUNT<ZONE_TYPE>), Each(SizeIs(ENUM_COUNT<ZONE_DIFFICULTY_TYPE>))));
    EXPECT_TRUE(GameTables::AlienCollectionData->FindAlienData(constants.NPC_ALIEN_INDEX));
    ExpectText(GameData::GetNPCName());

    ENTRY("exp_data.json");
    const PlayerExperienceData& experience = *GameTables::PlayerExpData;
    EXPECT_THAT(experience.m_nextExpList, SizeIs(experience.m_maxLevel));
    EXPECT_THAT(experience.m_staminaList, SizeIs(experience.m_maxLevel));
}

TEST_F(Content, Aliens) {
    const AlienCollectionData& aliens = *GameTables::AlienCollectionData;
    ENTRY("alien_data.json");
    const int upgrades = GameTables::GetMaxAlienUpgrade() - 1;
    EXPECT_THAT(aliens.m_statIncrementList, SizeIs(upgrades));
    EXPECT_THAT(aliens.m_golds, SizeIs(upgrades));
    EXPECT_THAT(aliens.m_sparks, SizeIs(upgrades));

    for (const AlienData& alien : aliens.m_alienList) {
        ENTRY("{}", alien.m_alienId);
        EXPECT_EQ(AlienCollectionData::GetAlienIdByAlienName(alien.GetAlienName()), alien.m_alienId);
        ExpectText(alien.GetDescription());
        EXPECT_THAT(alien.GetDescription(), Not(HasSubstr("_")));
        for (const char* pose : {"", "_up", "_right", "_punch_up", "_punch_right", "_die"})
            ExpectSprite(alien.m_spriteName + pose);
        for (const char* view : {"big_", "highlight_", "HL_eye_"}) ExpectSprite(view + alien.m_spriteName);
        for (const AlienPassiveValue& value : alien.m_alienPassive.m_valueList)
            EXPECT_THAT(value.m_valueList, SizeIs(aliens.GetMaxAlienStars()));
        // An alien's passive is judged outside levels, where only the cards are known.
        EXPECT_EQ(alien.m_alienPassive.m_hasCondition,
                  alien.m_alienPassive.m_condition.As<ConditionCardProperty>() != nullptr);
    }
}

TEST_F(Content, Robots) {
    for (int index = 0; const MonsterData& robot : GameTables::MonsterDataList) {
        ENTRY("monster.json: {}", robot.m_name);
        EXPECT_EQ(robot.m_monsterIndex, index++);
        ExpectText(Language::Get(robot.m_spriteName, "Robot"));
        for (const char* pose : {"", "_eye"}) ExpectSprite(robot.m_spriteName + pose);

        const bool isBoss = robot.m_monsterType == MONSTER_TYPE::BOSS;
        if (robot.m_hasPassivePower) {
            const auto* const power = MonsterPassivePower::Find(robot.m_passivePowerIndex);
            ASSERT_TRUE(power);
            ExpectText(power->GetDescription(isBoss));
        }
        if (robot.m_hasActivePower) {
            const auto* const power = MonsterActivePower::Find(robot.m_activePowerIndex);
            ASSERT_TRUE(power);
            ExpectText(power->GetDescription(isBoss));
            const bool hitsAround = power->m_activeType == ACTIVE_MONSTER_POWER_TYPE::SPIT_FIRE ||
                                    power->m_activeType == ACTIVE_MONSTER_POWER_TYPE::JUMP;
            if (isBoss && hitsAround) EXPECT_EQ(power->m_range.m_rangeType, RANGE_TYPE::SQUARE);
        }
    }
    for (const LootSet& set : GameTables::LootCollectionData->m_lootSetList) {
        ENTRY("lootset.json: {}", set.m_name);
        for (const LootData& loot : set.m_lootList) {
            EXPECT_THAT(loot.m_lootItem->ItemType,
                        AnyOf(SHOP_ITEM_TYPE::SMALL_SPARK, SHOP_ITEM_TYPE::BIG_SPARK, SHOP_ITEM_TYPE::SUPREME_SPARK));
        }
    }
}

// The banners that end a level carry words, so each language has its own lettering, named as the game looks it up.
TEST_F(Content, EndBannersInEveryLanguage) {
    for (const LanguageCode code : Language::GetLanguages()) {
        if (code == LanguageCode::EN) continue;
        for (const char* banner : {"ui_end_clear", "ui_end_gameover", "ui_end_victory", "ui_end_victory_2"})
            ExpectSprite(fmt::format("{}_{}", banner, Utf8::ToLower(LanguageName(code))));
    }
}

TEST_F(Content, Powers) {
    for (int index = PowerCardData::VOID_POWER_INDEX; index < PowerFactory::TotalPowers(); ++index) {
        ENTRY("power_player.json: power {}", index);
        ExpectText(PowerFactory::GetPowerName(index));
        ExpectText(PowerFactory::GetPowerDescription(index));
        if (index == PowerCardData::VOID_POWER_INDEX) continue;

        for (const auto rarity : {POWER_CARD_RARITY::COMMON, POWER_CARD_RARITY::LEGENDARY}) {
            ExpectSprite(PowerCardFactory::GetSmallIconName(index, rarity));
            ExpectSprite(PowerCardFactory::GetBigIconName(index, rarity));
        }
        const Power* const power = PowerFactory::GetPower(index);
        ASSERT_TRUE(power);
        if (const auto* form = dynamic_cast<const AlienPowerAtt*>(power->m_powerAtt.get())) {
            for (const char* pose : {"", "_up", "_right", "_punch_up", "_punch_right", "_glow"})
                ExpectSprite(form->m_spriteName + pose);
            // These four never act without a concrete trigger tile.
            if (form->m_alienPowerType <= ALIEN_POWER_TYPE::HEAL)
                EXPECT_NE(form->m_triggerTileType, TILE_TYPE::ALL_TILES);
        }
    }
    EXPECT_FALSE(PowerFactory::GetPowerListByTier(POWER_TIER::TIER_1).empty());
}

TEST_F(Content, CardBalance) {
    const int topLevel = GameTables::CardBalanceData->GetMaxCardLevel();
    for (const auto rarity : EnumValues<POWER_CARD_RARITY>()) {
        ENTRY("card_balance.json: {}", EnumName(rarity));
        for (const auto stat : EnumValues<CARD_STAT_TYPE>())
            EXPECT_GT(PowerCardFactory::GetBaseRandomValue(rarity, stat), 0) << EnumName(stat);
        EXPECT_GT(GameTables::CardBalanceData->GetEvolveRequirements(rarity).m_gold, 0);
        EXPECT_GT(PowerCardFactory::GetDisenchantCount(rarity, topLevel - 1, /*isVoidCard=*/false), 0);
        for (int level = 0; level < topLevel - 1; ++level) {
            ENTRY("level index {}", level);
            const LevelUpResources cost = PowerCardFactory::GetLevelUpResources(rarity, level);
            EXPECT_NE(cost.m_smallSparks > 0, cost.m_bigSparks > 0) << "The upgrade popup shows one kind of spark";
            EXPECT_GT(PowerCardFactory::GetIncrementRange(rarity, level, CARD_STAT_TYPE::HP).m_min, 0);
        }
    }
    EXPECT_THAT(log.TakeWarnings(), testing::IsEmpty());
}

TEST_F(Content, CardPacksAndPassives) {
    for (const CardPackData& pack : GameTables::CardPackCollectionData->m_cardPackList) {
        ENTRY("card_pack_balance.json: {}", pack.m_id);
        ExpectText(Language::Get("ui_" + pack.m_id));
        EXPECT_LE(pack.GetTotalCardsCount(), 5) << "The plate has five places";
    }
    for (int index = 0; const CardPassive& passive : GameTables::CardPassiveData->m_passiveList) {
        ENTRY("card_passive.json: passive {}", index);
        EXPECT_EQ(passive.m_passiveIndex, index);
        EXPECT_EQ(passive.m_hasCondition, passive.m_condition != nullptr);
        ExpectText(CardPassiveFactory::GetCardPassiveDescription(index));
        for (int level = 1; level <= GameTables::PlayerExpData->GetMaxLevel(); ++level)
            ASSERT_GT(CardPassiveFactory::CreateCardPassive(index, level), 0) << "at player level " << level;
        ++index;
    }
}

TEST_F(Content, Expeditions) {
    ENTRY("expedition_data.json");
    const ExpeditionCollectionData& table = *GameTables::ExpeditionCollectionData;
    ExpectWeighted(table.m_rewardWeightList);
    std::set<EXPEDITION_CRAFT> crafts;
    int bonusAliens = 0;
    for (const ExpeditionData& craft : table.m_dataList) {
        ENTRY("{}", craft.m_expeditionId);
        ExpectText(Language::Get("ui_expedition_" + craft.m_expeditionId));
        EXPECT_TRUE(crafts.insert(craft.m_craftType).second);
        EXPECT_LE(craft.GetPossibleRewardList().size(), 12U);
        EXPECT_FALSE(craft.GetPotentialOtherRewardList(1, /*allowCard=*/false).empty())
            << "Nothing fills the last place";
        bonusAliens += craft.m_bonusAlienCount;
    }
    // A redraw avoids every alien that is a bonus alien already.
    EXPECT_LE(
        bonusAliens + std::ranges::max(table.m_dataList, {}, &ExpeditionData::m_bonusAlienCount).m_bonusAlienCount,
        GameTables::AlienCollectionData->GetTotalAliens());
    EXPECT_THAT(log.TakeWarnings(), testing::IsEmpty());
}

TEST_F(Content, Shop) {
    const ShopCollectionData& shop = *GameTables::ShopCollectionData;
    for (const auto* rows : {&shop.m_currencyList, &shop.m_guildItemList}) {
        for (const ShopCurrencyData& row : *rows) {
            ENTRY("shop_data.json: {}", row.m_identifier);
            ExpectItem(row.m_item);
            ExpectSprite(row.m_iconName);
        }
    }
    for (const auto* bundles : {&shop.m_bundleList, &shop.m_eventBundleList}) {
        for (const ShopBundleData& bundle : *bundles) {
            ENTRY("shop_data.json: {}", bundle.m_bundleId);
            ExpectItems(bundle.m_itemList);
            ExpectSprite(bundle.m_iconName);
            ExpectText(bundle.GetBundleTitle());
            EXPECT_GE(bundle.m_unlockedLevel, 1);
        }
    }
    ENTRY("shop_data.json");
    EXPECT_TRUE(
        std::ranges::is_sorted(shop.m_currencyList, {}, [](const ShopCurrencyData& row) { return row.m_item->Value; }));
    for (const auto status : {SHOP_ITEM_STATUS::POPULAR, SHOP_ITEM_STATUS::POPULAR_2, SHOP_ITEM_STATUS::BEST_DEAL}) {
        EXPECT_TRUE(shop.GetCurrencyData(status, /*isGem=*/false)) << "No gold pack is " << EnumName(status);
    }
    EXPECT_TRUE(shop.GetUniqueBundleDataByUniqueItemType(UNIQUE_ITEM_TYPE::ALIEN_POWER_SUIT));
}

TEST_F(Content, Missions) {
    std::set<std::string> ids;
    for (const auto* table : {&GameTables::DailyMissionList, &GameTables::QuestList}) {
        const bool isDaily = table == &GameTables::DailyMissionList;
        for (const auto& mission : *table) {
            ENTRY("{}_data.json: {}", isDaily ? "daily" : "quest", mission->m_id);
            EXPECT_TRUE(ids.insert(mission->m_id).second);
            EXPECT_EQ(mission->m_isDaily, isDaily);
            EXPECT_THAT(mission->m_valueList, SizeIs(mission->m_totalLevels));
            EXPECT_THAT(mission->m_rewardItemList, SizeIs(mission->m_totalLevels));
            ExpectItems(mission->m_rewardItemList);
            ExpectText(mission->GetTitle());
            ExpectText(mission->GetDescription(/*replaceValue=*/false));
        }
    }
}

}  // namespace
}  // namespace mv
