/*
 * Describes the records to the compiler, so that reader, writer and checker can walk them without
 * code for each class. FieldsOf gives the stored members of a class and ClassesOf the classes that
 * a pointer to it may hold; KeyOf, EVERY_KEY_REQUIRED and FindMissingPart add the exceptions. A
 * change to a list therefore changes reading, writing and checking together. The order of
 * declarations matters: a specialization has to appear before the first use of the template it
 * specializes, and the two macros exist only inside this header.
 */
#pragma once

// The stored fields of every record, in the order written. A field that is not listed is run-time state, or a kind
// that the record's class decides.

#include <boost/describe/class.hpp>
#include <boost/describe/members.hpp>
#include <boost/mp11/list.hpp>
#include <string_view>

#include "data/GameData.h"
#include "data/cards/CardBalanceData.h"
#include "data/cards/CardPackCollectionData.h"
#include "data/cards/CardPassiveData.h"
#include "data/items/PromotionCollectionData.h"
#include "data/items/ShopCollectionData.h"
#include "data/levels/LevelData.h"
#include "data/levels/LootCollectionData.h"
#include "data/missions/AchievementBase.h"
#include "data/missions/EventData.h"
#include "data/missions/ExpeditionCollectionData.h"
#include "data/powers/MonsterPower.h"
#include "data/powers/Power.h"
#include "data/units/AlienCollectionData.h"
#include "data/units/MonsterData.h"
#include "data/units/PlayerExperienceData.h"
#include "foundation/RangeValue.h"

namespace mv {

// The "$type" of a class: its bare name.
template <class T>
std::string_view ClassName();

// The concrete classes that a member declared as T can hold.
template <class T>
struct Classes {
    using List = boost::mp11::mp_list<T>;
};
// For a class without an MV_FAMILY this is a list of just that class. Pointers to it then accept
// no subclass: RangeExtend derives from RangeBasic, but ClassesOf<RangeBasic> does not contain it,
// so such a member has to be declared as RangeExtend.
template <class T>
using ClassesOf = typename Classes<T>::List;

// Bases and Fields are lists in parentheses, which BOOST_DESCRIBE_PP_UNPACK strips; () stands for
// none. A subclass names only its own fields, because those of its listed bases are found through
// them. The fields are named from outside the class, so they must be public. The protected and
// private lists are given empty because has_describe_members, behind the Record concept, asks for
// all three. #Class becomes the stored "$type", so renaming a class makes documents with the old
// name unreadable.
#define MV_RECORD(Class, Bases, Fields)                                   \
    static_assert(std::is_class_v<Class>);                                \
    BOOST_DESCRIBE_BASES(Class, BOOST_DESCRIBE_PP_UNPACK Bases)           \
    BOOST_DESCRIBE_PUBLIC_MEMBERS(Class, BOOST_DESCRIBE_PP_UNPACK Fields) \
    BOOST_DESCRIBE_PROTECTED_MEMBERS(Class)                               \
    BOOST_DESCRIBE_PRIVATE_MEMBERS(Class)                                 \
    template <>                                                           \
    inline std::string_view ClassName<Class>() {                          \
        return #Class;                                                    \
    }

// Lists the classes that "$type" may choose for a pointer to Base. Whether Base is in its own list
// decides what an object without "$type" means, as it takes the name of the declared class.
// ShopItem is listed, so such an object reads as a plain ShopItem. PowerAttBase is not, so there
// it is refused. Each class must convert to Base, since the reader moves the new record into the
// base pointer.
#define MV_FAMILY(Base, ...)                            \
    template <>                                         \
    struct Classes<Base> {                              \
        using List = boost::mp11::mp_list<__VA_ARGS__>; \
    };

// Records that fail to read when a key is absent; all others keep their defaults.
template <class T>
inline constexpr bool EVERY_KEY_REQUIRED = std::is_base_of_v<ShopItem, T> || std::is_same_v<T, GameData> ||
                                           std::is_same_v<T, ShopCurrencyData> || std::is_same_v<T, PlayerUnitStat>;

// A field is stored under its own name, with one exception.
template <class T>
const char* KeyOf(const char* field) {
    // Reader, writer and checker all take the key from here, so they agree on it. For
    // ShopCurrencyData, m_currencyType becomes "m_currency"; m_price stays as it is. CardPackData
    // has a real m_currency and is not affected, because T must match exactly. The comparison goes
    // through string_view because == on two char pointers would compare addresses, not text.
    // Elsewhere the member's C++ name is the key, so renaming a member changes the format.
    return std::is_same_v<T, ShopCurrencyData> && std::string_view(field) == "m_currencyType" ? "m_currency" : field;
}

// The name of a member without which the record makes no sense, when it is null.
template <class T>
const char* FindMissingPart(const T& /*record*/) {
    // Chosen when no overload below takes exactly T. The match is exact in effect: for a subclass
    // of AdRewardData this template would win over the conversion to the base, so a subclass needs
    // an overload of its own. The reader calls it after all members are read and reports the
    // returned name as missing.
    return nullptr;
}
// The keys of AdRewardData are optional and a null pointer or optional reads without complaint, so
// nothing before this point would stop a record with a null reward.
inline const char* FindMissingPart(const AdRewardData& record) {
    return record.m_rewardItem ? nullptr : "m_rewardItem";
}
// The returned name becomes the first step of the path. For a LootData at index 2 of a list, the
// fault reads "[2].m_lootItem is missing" after the path of that list.
inline const char* FindMissingPart(const LootData& record) { return record.m_lootItem ? nullptr : "m_lootItem"; }
// Every key of ShopCurrencyData is required, so an absent m_item has already failed in ReadMember.
// What is left for this check is a key that is present but null. Both cases give the same message,
// "is missing" at ".m_item".
inline const char* FindMissingPart(const ShopCurrencyData& record) { return record.m_item ? nullptr : "m_item"; }
// Only the attribute part is demanded. An absent m_powerInfo keeps its defaults.
inline const char* FindMissingPart(const Power& record) { return record.m_powerAtt ? nullptr : "m_powerAtt"; }

// Written as "$type", then "m_min", then "m_max". Reading goes by key, so the order in a document
// does not matter, and either key may be absent. The same holds for the records below, apart from
// those under EVERY_KEY_REQUIRED. The base list is for bases with stored members: the four
// Condition classes belong to the family of ConditionBase but leave it empty, as ConditionBase
// stores nothing.
MV_RECORD(RangeValue, (), (m_min, m_max))

// Items and shops.
MV_RECORD(ShopItem, (), (Value, ItemType, Tag))
MV_RECORD(ShopItemColorSpark, (ShopItem), (MinBigSparkCount, MaxBigSparkCount))
MV_RECORD(ShopItemPowerCard, (ShopItem),
          (Rarity, CardPackId, CardPackIndex, IsSingleRarity, PowerId, m_firstStat, m_firstStatValue))
MV_FAMILY(ShopItem, ShopItem, ShopItemColorSpark, ShopItemPowerCard)
MV_RECORD(AdRewardData, (), (m_totalCount, m_increment, m_minValue, m_maxValue, m_isRangeValue, m_rewardItem))
MV_RECORD(ShopCurrencyData, (), (m_price, m_extra, m_identifier, m_iconName, m_item, m_status, m_currencyType))
MV_RECORD(ShopBundleData, (),
          (m_title, m_bundleId, m_identifier, m_refIdentifier, m_iconName, m_customBundleDesc, m_iapType,
           m_uniqueItemType, m_isOneTimePurchase, m_alwaysAvailable, m_maxPurchaseCount, m_unlockAfterTutorialKey,
           m_unlockedLevel, m_unlockedZone, m_unlockedDifficulty, m_durationHours, m_refreshDays, m_subscriptionDays,
           m_eventId, m_itemList, m_purchaseBonusItem, m_specialBonusItemList))
MV_RECORD(ShopCollectionData, (), (m_currencyList, m_bundleList, m_guildItemList, m_eventBundleList))
MV_RECORD(PromotionData, (),
          (m_promoId, m_promotionType, m_iconName, m_stringData, m_hours, m_mins, m_autoPopup, m_priority, m_zoneType,
           m_difficultyType, m_level))
MV_RECORD(PromotionCollectionData, (), (m_promotionDataList))

// One macro takes 52 names, so the sixty constants are listed in two halves.
struct GameDataFirstHalf : GameData {};
// Each half only inherits from GameData and adds nothing. A pointer to an inherited member has the
// type of a member of GameData itself, so the descriptors made through a half work on a GameData
// object. No object of a half has to exist.
struct GameDataSecondHalf : GameData {};
// Each half lists thirty names, under the limit of 52. A new constant goes into one of the two: in
// neither it would not be stored, and in both it would be written twice. Since GameData requires
// every key, adding one also makes documents without that key unreadable. The empty field list in
// MV_RECORD(GameData) is not the place for it; that line only supplies the class name and makes
// GameData a Record.
BOOST_DESCRIBE_STRUCT(GameDataFirstHalf, (),
                      (DEFAULT_GOLD, DEFAULT_GEMS, DEFAULT_SPIRITS, DEFAULT_SMALL_SPARKS, DEFAULT_BIG_SPARKS,
                       DEFAULT_SUPREME_SPARKS, DEFAULT_DNA_X, DEFAULT_DNA_Y, DEFAULT_DNA_Z, DEFAULT_INVENTORY_CAP,
                       REVIVE_PRICE, COMBO_COIN_MULTIPLIER, MAX_LOOT_COUNT_DAILY, MAX_LOOT_COUNT_NORMAL,
                       POWER_SUIT_VALUE, MAX_POSSIBLE_GEMS, EXPE_BASE_WEIGHT_PERCENT, EXPE_BONUS_WEIGHT_PERCENT,
                       COLOR_WORLD_REFRESH_TIME, COLOR_WORLD_REFRESH_COST_PER_TIME, COLOR_WORLD_COMBO_SPARKS_REWARDS,
                       COLOR_WORLD_PERFECT_COMBO_SPARKS, DAILY_WORLD_EXTRA_TURNS, DAILY_MAX_PLAYER_LEVEL,
                       MAX_FRIEND_COUNT, SEND_SPIRITS_COUNT, CONVERT_TO_BIG_SPARKS, CONVERT_TO_SUPREME,
                       CONVERT_SMALL_TO_BIG_PRICE, CONVERT_BIG_TO_SUPREME_PRICE))
BOOST_DESCRIBE_STRUCT(GameDataSecondHalf, (),
                      (CONVERT_SPIRIT_TO_SPARKS, CONVERT_SPIRIT_TO_SPARKS_PRICE, INVENTORY_CAP_MAX, INVENTORY_CAP_PRICE,
                       INVENTORY_CAP_UPGRADE, POWER_SLOT_UNLOCKS, POWER_PAGE_PRICE, GUILD_CREATE_COST,
                       GUILD_DECK_REFRESH_MINS, GUILD_DECK_REFRESH_COST, POWER_TIERS_UNLOCK_LVL, STAMINA_FULL_REFILL,
                       STAMINA_RECOVER_TIME, STAMINA_ADS_REFILL, FOLLOW_FACEBOOK_REWARD, FOLLOW_INSTAGRAM_REWARD,
                       FOLLOW_TWITTER_REWARD, FOLLOW_YOUTUBE_REWARD, NPC_LEVEL, NPC_RANK, NPC_ALIEN_INDEX,
                       RATE_US_REWARD, m_parallelUnlockCount, m_secondWorldUnlockCount, PLANET_SUPPLY_TIME_IN_MINS,
                       MAP_SUPPLY_TIME_IN_MINS, m_adRewardList, m_totalAdRewardCount, m_pouchRewardList,
                       m_totalPouchRewardCount))
MV_RECORD(GameData, (), ())

template <class T>
struct Fields {
    using List = boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;
};
// A list of descriptor types, each with the name of a member and a pointer to it, which
// mp_for_each hands to the visitor one by one. Inherited members are included: ShopItemPowerCard
// has its own seven and the three of ShopItem, ten in all. Go through this alias rather than
// describe_members, which would find no fields for GameData.
template <class T>
using FieldsOf = typename Fields<T>::List;
// Replaces the empty list of GameData with the two halves joined, 30 + 30 = 60 fields. The first
// half comes first, so DEFAULT_GOLD follows "$type" in the text and m_totalPouchRewardCount ends
// it. It has to stand after both halves are described, because it asks for their fields.
template <>
struct Fields<GameData> {
    using List = boost::mp11::mp_append<FieldsOf<GameDataFirstHalf>, FieldsOf<GameDataSecondHalf>>;
};

// Units.
MV_RECORD(PlayerUnitStat, (),
          (m_hp, m_baseDamage, m_mana, m_weaponDamage, m_arrowDamage, m_hpPotionValue, m_manaPotionValue))
MV_RECORD(UnitStatValue, (), (m_targetUser, m_referenceUser, m_referenceType, m_percentage))
MV_RECORD(ConditionBase, (), ())
MV_RECORD(ConditionTileTravelled, (), (m_tilesTravelled, m_comparisonType, m_repeatable, m_tileType))
MV_RECORD(ConditionStat, (), (m_statType, m_comparisonType, m_isPercent, m_value))
MV_RECORD(ConditionHitWall, (), (m_wallType))
MV_RECORD(ConditionCardProperty, (),
          (m_rarity, m_color, m_colorAffect, m_sameColor, m_rarityAffect, m_sameRarity, m_voidCardOnly))
MV_FAMILY(ConditionBase, ConditionTileTravelled, ConditionStat, ConditionHitWall, ConditionCardProperty)
MV_RECORD(AlienPassiveValue, (), (m_passiveType, m_statType, m_targetAll, m_targetType, m_valueList))
MV_RECORD(AlienPassive, (), (m_valueList, m_hasCondition, m_condition))
MV_RECORD(AlienData, (), (m_alienId, m_spriteName, m_hasPassive, m_alienPassive, m_baseStat))
MV_RECORD(AlienCollectionData, (),
          (m_passiveLevelCount, m_alienList, m_statIncrementList, m_sparks, m_golds, m_hatchDNACosts, m_hatchGoldCost,
           m_alienBaseMaxUpgrade, m_alienMaxUpgradePerStar))
MV_RECORD(MonsterData, (),
          (m_monsterIndex, m_name, m_spriteName, m_monsterType, m_eftType, m_activePowerIndex, m_passivePowerIndex,
           m_goldModifier, m_hasActivePower, m_hasPassivePower))
MV_RECORD(PlayerExperienceData, (),
          (m_maxLevel, m_nextExpList, m_staminaList, m_baseGold, m_goldIncrementPerLevel, m_baseGem))

// Cards.
MV_RECORD(CardIncrementData, (), (HPIncrement, EnergyIncrement, AttackIncrement, WeaponIncrement, ArrowIncrement))
MV_RECORD(CardBalanceData, (),
          (m_cardBase, m_cardIncrements, m_maxCardUpgrade, m_evolveLevel, m_voidDisenchantSparks, m_disenchantSparks,
           m_upgradeGold, m_upgradeSmallSparks, m_upgradeBigSparks, m_cardBonusValues, m_bonusStages, m_imbueValues,
           m_imbueCost, m_defaultImbueCount, m_imbueIncrementPerEvolve, m_imbueStepLevels, m_runeRerollCost,
           m_runeEvolveGolds, m_runeEvolveCoreColorSparks, m_runeEvolveOtherColorSparks, m_runeEvolveBolts,
           m_runeOneStatRange, m_runeTwoStatRanges, m_runeThreeStatRanges))
MV_RECORD(CardPackDropData, (), (m_count, m_commonDropRate, m_rareDropRate, m_epicDropRate, m_legendaryDropRate))
MV_RECORD(CardPackData, (), (m_id, m_price, m_voidRate, m_currency, m_cardDropDataList))
MV_RECORD(CardPackCollectionData, (), (m_cardPackList, m_maxVoidRate, m_maxVoidRarity))
MV_RECORD(CardPassiveValue, (), (m_min, m_max, m_increment))
MV_RECORD(CardPassive, (),
          (m_passiveIndex, m_passiveType, m_statType, m_tileType, m_turns, m_values, m_hasCondition, m_isPercentage,
           m_condition))
MV_RECORD(CardPassiveData, (), (m_passiveList, m_levelRange))

// Powers.
MV_RECORD(RangeBasic, (), (m_rangeType, m_rangeValue))
MV_RECORD(RangeExtend, (RangeBasic), (m_distanceType, m_isRandom, m_randomRange, m_includeSelf, m_affectedTileTypeList))
MV_RECORD(PowerAttBase, (), (m_fxType, m_spriteName, m_selectionType))
MV_RECORD(BoardPowerAtt, (PowerAttBase), (m_boardType, m_tileType, m_affectHP, m_unitStatValue, m_range))
MV_RECORD(WallPowerAtt, (PowerAttBase), (m_wallType))
MV_RECORD(TransformPowerAtt, (PowerAttBase), (m_fromType, m_toType, m_isMorphing, m_tag, m_range))
MV_RECORD(RobotPowerAtt, (PowerAttBase), (m_robotType, m_unitStatValue, m_percentage, m_range))
MV_RECORD(ModifyPowerAtt, (PowerAttBase), (m_tileType, m_range, m_weaponType, m_potionType, m_value))
MV_RECORD(AlienPowerAtt, (PowerAttBase),
          (m_alienPowerType, m_triggerState, m_triggerTileType, m_unitStatValue, m_range))
MV_RECORD(AlienShellAtt, (PowerAttBase), (m_alienShellType, m_percentage))
MV_RECORD(ReinforcementPowerAtt, (PowerAttBase), (m_tileType))
MV_FAMILY(PowerAttBase, BoardPowerAtt, WallPowerAtt, TransformPowerAtt, RobotPowerAtt, ModifyPowerAtt, AlienPowerAtt,
          AlienShellAtt, ReinforcementPowerAtt)
MV_RECORD(PowerInfo, (), (m_manaCost, m_powerIndex, m_isLimitedUse, m_powerTier))
MV_RECORD(Power, (), (m_powerInfo, m_powerAtt))
MV_RECORD(MonsterPowerBase, (), (m_id))
MV_RECORD(MonsterActivePower, (MonsterPowerBase),
          (m_activeType, m_isDynamic, m_fromType, m_toType, m_range, m_hasCombinedRange, m_range2, m_value1, m_value2,
           m_bulletCount, m_bossBulletCount))
MV_RECORD(MonsterPassivePower, (MonsterPowerBase), (m_passiveType, m_value1))
MV_FAMILY(MonsterPowerBase, MonsterActivePower, MonsterPassivePower)

// Levels.
MV_RECORD(DropTile, (), (TileType, Tag, TagBool))
MV_RECORD(DropData, (), (m_type, m_count, m_tag, m_tagBool))
MV_RECORD(DropSetData, (), (m_isFixedDropset, m_dropList))
MV_RECORD(SpecialDropData, (), (m_dropsetCount, m_dropIndex, m_dropData))
MV_RECORD(SpecialDropSetData, (), (m_specialDropList))
MV_RECORD(LevelMonsterData, (),
          (m_monsterIndex, m_activePowerTurnRange, m_hp, m_atk, m_lootName, m_startX, m_startY, m_tag,
           m_isAtkPercentage, m_groupIndex))
MV_RECORD(LevelData, (),
          (m_name, m_displayName, m_levelIndex, m_staminaCost, m_exp, m_ticketPoint, m_baseGoldValue, m_maxGoldValue,
           m_maxLootCount, m_isFixedBoard, m_levelType, m_levelTurns, m_rewardItem, m_hpMultiplier1, m_hpMultiplier2,
           m_atkMultiplier1, m_fromLevel, m_toLevel, m_boardPortalPairs, m_tileJumperPairs, m_wallPortalPairs,
           m_tileMimicCount, m_stonePortalCount, m_boardFeature, m_daily1RewardLists, m_daily2RewardLists,
           m_isSpecificDrop, m_fixedDropTileList, m_initialDropset, m_dropsetList, m_specialDropsetList, m_totalWaves,
           m_monsterCounts, m_groupCountLists, m_monsterLists, m_obstacleDropsetList, m_specialObstacleDropsetList,
           m_fixedWallInfoList, m_wallInfoList))
MV_RECORD(LootData, (), (m_lootItem, m_lootChance))
MV_RECORD(LootSet, (), (m_name, m_rewardCount, m_lootList))
MV_RECORD(LootCollectionData, (),
          (m_lootSetList, m_monsterMultiplier, m_monsterCommonBonusMultiplier, m_monsterEliteBonusMultiplier,
           m_monsterBossBonusMultiplier, m_goldMultiplier, m_goldSmallBonusMultiplier, m_goldMediumBonusMultiplier,
           m_goldBigBonusMultiplier))

// Events, expeditions and missions.
MV_RECORD(EventData, (),
          (m_dayColors, m_bundleIdList, m_promoIdList, m_ticketReqList, m_rewardLists, m_eventBoxRewardList,
           m_eventType, m_totalEventBoxRewardCount))
MV_RECORD(ExpeditionData, (),
          (m_expeditionId, m_craftType, m_expeditionMins, m_alienCount, m_baseWeight, m_maxWeight, m_bonusAlienCount,
           m_minCoinReward, m_singleRewardIndexList, m_otherRewardIndexList))
MV_RECORD(ExpeditionCollectionData, (), (m_rewardWeightList, m_dataList))
MV_RECORD(AchievementBase, (), (m_id, m_onlineId, m_isDaily, m_totalLevels, m_valueList, m_rewardItemList))
MV_RECORD(AchievementCombo, (AchievementBase), (m_isByCount, m_isAccumulated))
MV_RECORD(AchievementTileDestroyed, (AchievementBase), (m_isAccumulated, m_isSpecificTile, m_tileType))
MV_RECORD(AchievementLevelComplete, (AchievementBase),
          (m_anyPlanet, m_planetType, m_zone, m_difficulty, m_isSpecificLevel))
MV_RECORD(AchievementCardImbue, (AchievementBase), (m_isImbueLevel))
MV_RECORD(AchievementCardUpgrade, (AchievementBase), (m_isUpgradeLevel))
MV_RECORD(AchievementAlienUpgrade, (AchievementBase), (m_isAlienLevel, m_isSpecificAlien, m_alienId))
MV_RECORD(AchievementAlienHatch, (AchievementBase), (m_isAlienStar, m_isSpecificAlien, m_isDifferentAlien, m_alienId))
MV_RECORD(AchievementPowerUse, (AchievementBase), (m_isAccumulated))
MV_RECORD(AchievementSpirit, (AchievementBase), (m_isReceived))
MV_RECORD(AchievementDailyEventComplete, (AchievementBase), ())
MV_RECORD(AchievementMonsterKill, (AchievementBase), (m_isSpecificMonster, m_monsterType))
MV_RECORD(AchievementPowerCard, (AchievementBase),
          (m_isSpecificColor, m_isDifferentColor, m_isSpecificRarity, m_isDifferentRarity, m_isDifferentPower, m_color,
           m_rarity))
MV_RECORD(AchievementInventorySlot, (AchievementBase), (m_isByCount))
MV_RECORD(AchievementDailyMissionComplete, (AchievementBase), (m_isAccumulated))
MV_RECORD(AchievementInviteFriend, (AchievementBase), ())
MV_RECORD(AchievementCardDisenchant, (AchievementBase), ())
MV_RECORD(AchievementHitRobot, (AchievementBase), ())
MV_RECORD(AchievementMana, (AchievementBase), (m_isManaDepleted))
MV_RECORD(AchievementLevelLost, (AchievementBase), ())
MV_RECORD(AchievementSpeedReward, (AchievementBase), ())
MV_FAMILY(AchievementBase, AchievementCombo, AchievementTileDestroyed, AchievementLevelComplete, AchievementCardImbue,
          AchievementCardUpgrade, AchievementAlienUpgrade, AchievementAlienHatch, AchievementPowerUse,
          AchievementSpirit, AchievementDailyEventComplete, AchievementMonsterKill, AchievementPowerCard,
          AchievementInventorySlot, AchievementDailyMissionComplete, AchievementInviteFriend, AchievementCardDisenchant,
          AchievementHitRobot, AchievementMana, AchievementLevelLost, AchievementSpeedReward)

#undef MV_RECORD
#undef MV_FAMILY

}  // namespace mv
