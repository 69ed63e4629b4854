/*
 * Checks the game's data tables, and the sprites, sounds and texts whose names are built from
 * them, against what the code expects to find. The tests read the shared GameTables and label the
 * table or row at hand with ENTRY, so that a failure can be traced to its data. Some tests gather
 * the kinds that occur in the rows into sets and compare them with the enums; others walk the rows
 * and check counts, indexes and references. Names are built by the same functions that the game
 * classes offer, then handed to ExpectSprite or ExpectText. Three tests end by requiring that no
 * warning was logged.
 */
#include <algorithm>
#include <map>
#include <set>

#include "content/ContentTest.h"
#include "data/GameData.h"
#include "data/cards/CardBalanceData.h"
#include "data/cards/CardPassiveData.h"
#include "data/cards/CardPassiveFactory.h"
#include "data/cards/PowerCardFactory.h"
#include "data/enums/LoginType.h"
#include "data/enums/WorldEnums.h"
#include "data/items/ShopCollectionData.h"
#include "data/levels/LootCollectionData.h"
#include "data/missions/AchievementBase.h"
#include "data/missions/ExpeditionCollectionData.h"
#include "data/powers/MonsterPower.h"
#include "data/powers/Power.h"
#include "data/powers/PowerAtt.h"
#include "data/units/AlienCollectionData.h"
#include "data/units/MonsterData.h"
#include "data/units/PlayerExperienceData.h"
#include "engine/platform/Resources.h"
#include "engine/text/Utf8.h"
#include "foundation/AudioIds.h"
#include "foundation/Enum.h"
#include "foundation/FileUtils.h"
#include "foundation/LanguageCode.h"
#include "foundation/UIUtils.h"
#include "game/GameManager.h"
#include "world/story/StoryController.h"

namespace mv {
namespace {

using testing::AnyOf;
using testing::Each;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

// The kinds that a table holds, as numbers: what a designed game must cover.
template <class Kind>
std::set<int> Numbers(std::initializer_list<Kind> kinds) {
    // Being a set, the result ignores repeats and the order of the arguments, so it compares
    // directly with the kinds gathered from rows.
    std::set<int> numbers;
    for (const Kind kind : kinds) numbers.insert(ToInt(kind));
    return numbers;
}

// Both ends are included: NumbersUpTo(0, 3) gives {0, 1, 2, 3}. When first is greater than last
// the set is empty.
std::set<int> NumbersUpTo(int first, int last) {
    std::set<int> numbers;
    for (int number = first; number <= last; ++number) numbers.insert(number);
    return numbers;
}

// A power's attribute class and its own kind, where the class has kinds.
std::pair<POWER_ATT_TYPE, int> KindOf(const PowerAttBase& power) {
    // The first half of the pair is the type stored in the power, not one worked out from the
    // class that the cast finds. A power whose stored type disagrees with its class is therefore
    // counted under the stored type.
    if (const auto* board = dynamic_cast<const BoardPowerAtt*>(&power))
        return {power.m_powerType, ToInt(board->m_boardType)};
    if (const auto* wall = dynamic_cast<const WallPowerAtt*>(&power))
        return {power.m_powerType, ToInt(wall->m_wallType)};
    if (const auto* robot = dynamic_cast<const RobotPowerAtt*>(&power))
        return {power.m_powerType, ToInt(robot->m_robotType)};
    if (const auto* alien = dynamic_cast<const AlienPowerAtt*>(&power))
        return {power.m_powerType, ToInt(alien->m_alienPowerType)};
    if (const auto* shell = dynamic_cast<const AlienShellAtt*>(&power))
        return {power.m_powerType, ToInt(shell->m_alienShellType)};
    // Classes without kinds of their own still report a number, so their type gets an entry in the
    // caller's map and can be found with contains().
    return {power.m_powerType, 0};
}

// Id needs a NONE enumerator and an AudioName overload. The caller gives the extension with its
// dot.
template <class Id>
void ExpectSounds(const char* extension) {
    for (const Id id : EnumValues<Id>()) {
        // Only the name is lowered, so a sound called "Click" with ".wav" is looked for as
        // sound/click.wav. On a file system that minds case, a file with capitals would not be
        // found.
        const std::string file = "sound/" + Utf8::ToLower(AudioName(id)) + extension;
        if (id != Id::NONE) EXPECT_TRUE(Resources::Find(file)) << "No " << file;
    }
}

// The sets are compared for equality, so the test fails in both directions: when a kind has lost
// its last row, and when a row uses a kind that is not expected here.
TEST_F(Content, EveryWorkingKindIsInTheTables) {
    ENTRY("power_player.json");
    std::map<POWER_ATT_TYPE, std::set<int>> powers;
    std::set<POWER_TIER> tiers;
    for (const auto& power : GameTables::PlayerPowerList) {
        // The attribute is dereferenced without a check, so every row must have one.
        const auto [type, kind] = KindOf(*power->m_powerAtt);
        powers[type].insert(kind);
        tiers.insert(power->m_powerInfo.m_powerTier);
    }
    // This is a lower bound, so powers can be added without touching the test. The sets below
    // still fail if one of the added powers brings an unexpected kind.
    EXPECT_GE(GameTables::PlayerPowerList.size(), 48U);
    // Duplicates collapse in the set, so its size equals the enum's count only when each tier has
    // at least one power.
    EXPECT_EQ(tiers.size(), ENUM_COUNT<POWER_TIER>);
    using enum POWER_ATT_TYPE;
    // These ranges rely on the enumerators being numbered without gaps. The named enumerator is
    // the highest number allowed, so a row with a kind numbered after it fails until the bound is
    // moved.
    EXPECT_EQ(powers[BOARD_POWER], NumbersUpTo(0, ToInt(BOARD_POWER_TYPE::FOUR_RIDERS)));
    // Just these two wall kinds may occur. A row with any other kind makes the sets differ.
    EXPECT_EQ(powers[WALL_POWER], Numbers({WALL_POWER_TYPE::DOUBLE_BOUNCE, WALL_POWER_TYPE::WALL_DAGGER}))
        << "A wall portal no longer acts";
    EXPECT_EQ(powers[ROBOT_POWER], NumbersUpTo(0, ToInt(ROBOT_POWER_TYPE::DAMAGE_REDUCTION)));
    EXPECT_EQ(powers[ALIEN_POWER], NumbersUpTo(0, ToInt(ALIEN_POWER_TYPE::DOUBLE_DAMAGE)));
    // This range starts at 1, so no shell may have kind 0. That also catches a power stored as
    // ALIEN_SHELL whose class is not AlienShellAtt, because KindOf falls back to 0 for it.
    EXPECT_EQ(powers[ALIEN_SHELL], NumbersUpTo(1, ToInt(POWER_SHELL_TYPE::REFLECT_DAMAGE)));
    // Indexing the map with [] adds an empty entry for a missing type, so contains() proves
    // something only for types not indexed above. These three were indexed only by the loop over
    // the rows.
    for (const auto type : {TRANSFORMATION_POWER, MODIFICATION_POWER, REINFORCEMENT_POWER})
        EXPECT_TRUE(powers.contains(type)) << "No power of kind " << EnumName(type);

    ENTRY("monster.json");
    std::set<int> actives;
    std::set<int> passives;
    int bosses = 0;
    for (const MonsterData& robot : GameTables::MonsterDataList) {
        // The index means something only when its flag is set, so the flag is asked first. An
        // index that finds no power is passed over here and leaves its kind uncounted; the Robots
        // test asserts that each lookup succeeds.
        if (const auto* power = robot.m_hasActivePower ? MonsterActivePower::Find(robot.m_activePowerIndex) : nullptr)
            actives.insert(ToInt(power->m_activeType));
        if (const auto* power =
                robot.m_hasPassivePower ? MonsterPassivePower::Find(robot.m_passivePowerIndex) : nullptr)
            passives.insert(ToInt(power->m_passiveType));
        if (robot.m_monsterType == MONSTER_TYPE::BOSS) ++bosses;
    }
    EXPECT_GE(GameTables::MonsterDataList.size(), 40U);
    // Only the number of bosses is compared with the number of zones. Which zone a boss belongs to
    // is not looked at.
    EXPECT_GE(bosses, ToInt(ENUM_COUNT<ZONE_TYPE>)) << "A boss for every planet";
    EXPECT_EQ(actives, NumbersUpTo(0, ToInt(ACTIVE_MONSTER_POWER_TYPE::SPAWN_TOWER)));
    EXPECT_EQ(passives, NumbersUpTo(0, ToInt(PASSIVE_MONSTER_POWER_TYPE::BLOCK_WEAPON)));

    ENTRY("card_passive.json");
    std::set<int> cardPassives;
    for (const CardPassive& passive : GameTables::CardPassiveData->m_passiveList)
        cardPassives.insert(ToInt(passive.m_passiveType));
    using enum CARD_PASSIVE_TYPE;
    // TOTAL is one past the last kind, hence the minus one.
    std::set<int> working = NumbersUpTo(0, ToInt(TOTAL) - 1);
    // Taking the placeholders out of the expected set does more than excuse them: a row that uses
    // one now makes the sets differ.
    for (const auto placeholder : {TO_BE_REPLACED_1, TO_BE_REPLACED_2, TO_BE_REPLACED_3})
        working.erase(ToInt(placeholder));
    EXPECT_EQ(cardPassives, working);

    ENTRY("daily_data.json and quest_data.json");
    std::set<int> missions;
    // Both lists feed one set, so a kind counts as covered when either table has it. The braces
    // hold pointers, which spares copying the lists.
    for (const auto* table : {&GameTables::DailyMissionList, &GameTables::QuestList}) {
        for (const auto& mission : *table) missions.insert(ToInt(mission->m_achievementType));
    }
    EXPECT_EQ(missions, NumbersUpTo(0, ToInt(ACHIEVEMENT_TYPE::TOTAL) - 1));

    ENTRY("card_pack_balance.json and expedition_data.json");
    // These sizes are exact, so adding a pack or an expedition means changing the number here too.
    EXPECT_EQ(GameTables::CardPackCollectionData->m_cardPackList.size(), 4U);
    EXPECT_TRUE(GameTables::CardPackCollectionData->GetCardPackData("supreme_pack"));
    EXPECT_EQ(GameTables::ExpeditionCollectionData->m_dataList.size(), 3U);
}

TEST_F(Content, TheAliensPlayDifferently) {
    ENTRY("alien_data.json");
    const auto& aliens = GameTables::AlienCollectionData->m_alienList;
    // The ids are then expected in table order, from alien_1 to alien_16.
    ASSERT_EQ(aliens.size(), 16U);
    // Each alien's passive is flattened into a list of numbers, and two equal lists mean two
    // aliens that play alike.
    std::set<std::vector<int>> passives;
    for (int number = 1; const AlienData& alien : aliens) {
        EXPECT_EQ(alien.m_alienId, fmt::format("alien_{}", number++));
        // With braces the flag becomes the first element; with parentheses it would be taken as
        // the vector's length. Only the presence of a condition goes in, so two aliens that differ
        // just in what their condition asks count as alike.
        std::vector<int> passive{alien.m_alienPassive.m_hasCondition};
        for (const AlienPassiveValue& value : alien.m_alienPassive.m_valueList) {
            // Four numbers are added for each value, so a passive with two values gives 1 + 2 * 4
            // = 9 numbers. The amounts per star are left out: the same effect with bigger numbers
            // is still the same way to play. The order of the values does matter to the
            // comparison.
            passive.insert(passive.end(), {ToInt(value.m_passiveType), ToInt(value.m_statType), value.m_targetAll,
                                           ToInt(value.m_targetType)});
        }
        EXPECT_TRUE(alien.m_hasPassive) << alien.m_alienId;
        // insert() reports false in second when the same list is already there, and the message
        // then names the later alien of the pair.
        EXPECT_TRUE(passives.insert(passive).second) << alien.m_alienId << " plays like another alien";
    }
}

TEST_F(Content, PicturesNamedByRule) {
    // Styles, logins and statuses are listed by hand, so a new enumerator is not checked until it
    // is added to its list.
    for (const auto style : {BUTTON_STYLE::BLUE, BUTTON_STYLE::GREEN, BUTTON_STYLE::RED, BUTTON_STYLE::YELLOW,
                             BUTTON_STYLE::LIGHT_GREY, BUTTON_STYLE::DARK_GREY})
        ExpectSprite(UIUtils::GetButtonSpriteName(style));
    for (const auto login : {LOGIN_TYPE::GUEST, LOGIN_TYPE::FACEBOOK, LOGIN_TYPE::GAME_CENTER})
        ExpectSprite(UIUtils::GetUserPortraitSpriteName(login));
    for (const std::string& icon :
         {UIUtils::GetBigGameServiceIconName(), UIUtils::GetGameServiceIconName(), UIUtils::GetAchievementIconName()})
        ExpectSprite(icon);

    for (const auto stat : EnumValues<CARD_STAT_TYPE>()) {
        ExpectSprite(CardStatData::GetSpriteName(stat));
        // Rune icons are asked for only up to ARROW_DAMAGE. The comparison depends on the order of
        // the enum, so moving a stat across that point changes which icons are required.
        if (stat > CARD_STAT_TYPE::ARROW_DAMAGE) continue;
        ExpectSprite(RuneData::GetRuneIconName(stat));
        ExpectSprite(RuneData::GetRuneMiniIconName(stat));
    }
    for (const auto rarity : EnumValues<POWER_CARD_RARITY>()) {
        ExpectSprite(PowerCardFactory::GetRarityTitleSpriteName(rarity));
        ExpectSprite(UIUtils::GetPowerCardIcon(rarity));
        // Every pair of rarity and colour must have both pictures. The two functions take their
        // arguments in opposite order.
        for (const auto color : EnumValues<POWER_CARD_COLOR>()) {
            ExpectSprite(PowerCardFactory::GetRaritySpriteName(rarity, color));
            ExpectSprite(PowerCardFactory::GetPowerFrameName(color, rarity));
        }
    }
    for (const auto status : {SHOP_ITEM_STATUS::POPULAR, SHOP_ITEM_STATUS::BEST_DEAL, SHOP_ITEM_STATUS::RECOMMENDED})
        ExpectSprite(ShopCurrencyData::GetShopItemStatusSpriteName(status));
    // Pages are numbered from 0, so the last one asked for is MAIN_STORY_PAGES - 1.
    for (int page = 0; page < StoryController::MAIN_STORY_PAGES; ++page)
        ExpectSprite(FileUtils::LoadMainStorySprite(page));
    for (int page = 0; page < StoryController::GUILD_STORY_PAGES; ++page)
        ExpectSprite(FileUtils::LoadGuildStorySprite(page));
    // A name can exist and still have been reached with a complaint, so a logged warning fails the
    // test as well.
    EXPECT_THAT(log.TakeWarnings(), testing::IsEmpty());
}

TEST_F(Content, Sounds) {
    // Effects and loops must be .wav files and music .ogg files; a track saved in the other format
    // counts as missing.
    ExpectSounds<Audio>(".wav");
    ExpectSounds<LoopAudio>(".wav");
    ExpectSounds<Music>(".ogg");
}

TEST_F(Content, Constants) {
    ENTRY("game_data.json");
    const GameData& constants = *GameTables::GameData;
    // The stored total must equal what ExpectWeighted returns for the list, so the two cannot
    // drift apart.
    EXPECT_EQ(ExpectWeighted(constants.m_adRewardList), constants.m_totalAdRewardCount);
    EXPECT_EQ(ExpectWeighted(constants.m_pouchRewardList), constants.m_totalPouchRewardCount);
    // The outer list has one row for each zone, and each row one number for each difficulty. A new
    // zone or difficulty therefore needs new numbers here.
    EXPECT_THAT(constants.m_parallelUnlockCount,
                testing::AllOf(SizeIs(ENUM_COUNT<ZONE_TYPE>), Each(SizeIs(ENUM_COUNT<ZONE_DIFFICULTY_TYPE>))));
    EXPECT_TRUE(GameTables::AlienCollectionData->FindAlienData(constants.NPC_ALIEN_INDEX));
    EXPECT_THAT(constants.POWER_SLOT_UNLOCKS, SizeIs(GameManager::POWER_SLOT_COUNT));
    // There is one unlock level fewer than there are tiers: five tiers would need four levels.
    EXPECT_THAT(constants.POWER_TIERS_UNLOCK_LVL, SizeIs(ENUM_COUNT<POWER_TIER> - 1));
    // Equal neighbours pass, as in 5, 5, 9, but a step down, as in 5, 9, 8, fails.
    EXPECT_TRUE(std::ranges::is_sorted(constants.POWER_TIERS_UNLOCK_LVL));
    ExpectText(GameData::GetNPCName());

    ENTRY("exp_data.json");
    const PlayerExperienceData& experience = *GameTables::PlayerExpData;
    // Both lists need one entry for every level up to the maximum, the last level included.
    EXPECT_THAT(experience.m_nextExpList, SizeIs(experience.m_maxLevel));
    EXPECT_THAT(experience.m_staminaList, SizeIs(experience.m_maxLevel));
}

TEST_F(Content, Aliens) {
    const AlienCollectionData& aliens = *GameTables::AlienCollectionData;
    ENTRY("alien_data.json");
    // Upgrades are the steps between levels, so a maximum of 10 leaves 9 of them. The three lists
    // below must share that length, since each holds one entry for each step.
    const int upgrades = GameTables::GetMaxAlienUpgrade() - 1;
    EXPECT_THAT(aliens.m_statIncrementList, SizeIs(upgrades));
    EXPECT_THAT(aliens.m_golds, SizeIs(upgrades));
    EXPECT_THAT(aliens.m_sparks, SizeIs(upgrades));

    for (const AlienData& alien : aliens.m_alienList) {
        ENTRY("{}", alien.m_alienId);
        // The name must lead back to the id it came from. Two aliens with the same name fail this,
        // because one name cannot give both ids.
        EXPECT_EQ(AlienCollectionData::GetAlienIdByAlienName(alien.GetAlienName()), alien.m_alienId);
        ExpectText(alien.GetDescription());
        // Text keys such as ui_extra_currency are written with underscores, so one in a
        // description points to a key left in the text.
        EXPECT_THAT(alien.GetDescription(), Not(HasSubstr("_")));
        // The empty suffix stands for the plain sprite. All six poses are built from the one
        // sprite name, so renaming an alien's sprite means renaming the whole group.
        for (const char* pose : {"", "_up", "_right", "_punch_up", "_punch_right", "_die"})
            ExpectSprite(alien.m_spriteName + pose);
        for (const char* view : {"big_", "highlight_", "HL_eye_"}) ExpectSprite(view + alien.m_spriteName);
        // Each value needs one amount for each star an alien can reach.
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
        // A robot's stored index must be its place in the table, counted from 0, so inserting a
        // row in the middle means renumbering the ones after it.
        EXPECT_EQ(robot.m_monsterIndex, index++);
        // The sprite name is also the key of the robot's text on the Robot sheet.
        ExpectText(Language::Get(robot.m_spriteName, "Robot"));
        for (const char* pose : {"", "_eye"}) ExpectSprite(robot.m_spriteName + pose);

        const bool isBoss = robot.m_monsterType == MONSTER_TYPE::BOSS;
        if (robot.m_hasPassivePower) {
            const auto* const power = MonsterPassivePower::Find(robot.m_passivePowerIndex);
            // The power is dereferenced next, so a failed lookup has to end the test. Robots
            // further down and the loot sets then stay unchecked in that run.
            ASSERT_TRUE(power);
            ExpectText(power->GetDescription(isBoss));
        }
        if (robot.m_hasActivePower) {
            const auto* const power = MonsterActivePower::Find(robot.m_activePowerIndex);
            ASSERT_TRUE(power);
            ExpectText(power->GetDescription(isBoss));
            // For these two powers a boss must have a square range. Ordinary robots may use them
            // with another one.
            const bool hitsAround = power->m_activeType == ACTIVE_MONSTER_POWER_TYPE::SPIT_FIRE ||
                                    power->m_activeType == ACTIVE_MONSTER_POWER_TYPE::JUMP;
            if (isBoss && hitsAround) EXPECT_EQ(power->m_range.m_rangeType, RANGE_TYPE::SQUARE);
        }
    }
    for (const LootSet& set : GameTables::LootCollectionData->m_lootSetList) {
        ENTRY("lootset.json: {}", set.m_name);
        for (const LootData& loot : set.m_lootList) {
            // Loot sets may hold sparks only. An item of another type fails here even if it is
            // valid elsewhere, for example in the shop.
            EXPECT_THAT(loot.m_lootItem->ItemType,
                        AnyOf(SHOP_ITEM_TYPE::SMALL_SPARK, SHOP_ITEM_TYPE::BIG_SPARK, SHOP_ITEM_TYPE::SUPREME_SPARK));
        }
    }
}

// The banners that end a level carry words, so each language has its own lettering, named as the game looks it up.
TEST_F(Content, EndBannersInEveryLanguage) {
    for (const LanguageCode code : Language::GetLanguages()) {
        // English is passed over, so only the other languages need banners with a language suffix.
        if (code == LanguageCode::EN) continue;
        // The suffix is the language's name in small letters: a name of "FR" would ask for
        // ui_end_clear_fr.
        for (const char* banner : {"ui_end_clear", "ui_end_gameover", "ui_end_victory", "ui_end_victory_2"})
            ExpectSprite(fmt::format("{}_{}", banner, Utf8::ToLower(LanguageName(code))));
    }
}

TEST_F(Content, Powers) {
    // The walk begins at the void power rather than at the first real one, because it too needs a
    // name and a description.
    for (int index = PowerCardData::VOID_POWER_INDEX; index < PowerFactory::TotalPowers(); ++index) {
        ENTRY("power_player.json: power {}", index);
        ExpectText(PowerFactory::GetPowerName(index));
        ExpectText(PowerFactory::GetPowerDescription(index));
        // The void power stops here: no icons are asked for, and GetPower is not called with its
        // index.
        if (index == PowerCardData::VOID_POWER_INDEX) continue;

        for (const auto rarity : {POWER_CARD_RARITY::COMMON, POWER_CARD_RARITY::LEGENDARY}) {
            ExpectSprite(PowerCardFactory::GetSmallIconName(index, rarity));
            ExpectSprite(PowerCardFactory::GetBigIconName(index, rarity));
        }
        const Power* const power = PowerFactory::GetPower(index);
        ASSERT_TRUE(power);
        // Only powers that change the alien's form have sprites of their own. The set of poses
        // differs from an alien's: it has a glow but no "_die". The trigger check below compares
        // with HEAL by number, so it depends on the order of ALIEN_POWER_TYPE.
        if (const auto* form = dynamic_cast<const AlienPowerAtt*>(power->m_powerAtt.get())) {
            for (const char* pose : {"", "_up", "_right", "_punch_up", "_punch_right", "_glow"})
                ExpectSprite(form->m_spriteName + pose);
            // These four never act without a concrete trigger tile.
            if (form->m_alienPowerType <= ALIEN_POWER_TYPE::HEAL)
                EXPECT_NE(form->m_triggerTileType, TILE_TYPE::ALL_TILES);
        }
    }
    // CardTest expects newly drawn legendary cards to carry a power of this tier, so it must not
    // be empty.
    EXPECT_FALSE(PowerFactory::GetPowerListByTier(POWER_TIER::TIER_1).empty());
}

TEST_F(Content, CardBalance) {
    // Card levels are counted from 0. With 40 levels the last index is 39, and the upgrades start
    // from indexes 0 to 38, which is why the loop below stops at topLevel - 1.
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
            // Comparing the two results with "not equal" asks for exactly one kind: 10 small and 0
            // big passes, while 0 and 0 or 10 and 2 fails.
            EXPECT_NE(cost.m_smallSparks > 0, cost.m_bigSparks > 0) << "The upgrade popup shows one kind of spark";
            // A smallest step above 0 means that no level-up can leave the health roll unchanged.
            EXPECT_GT(PowerCardFactory::GetIncrementRange(rarity, level, CARD_STAT_TYPE::HP).m_min, 0);
        }
    }
    EXPECT_THAT(log.TakeWarnings(), testing::IsEmpty());
}

TEST_F(Content, CardPacksAndPassives) {
    for (const CardPackData& pack : GameTables::CardPackCollectionData->m_cardPackList) {
        ENTRY("card_pack_balance.json: {}", pack.m_id);
        // The pack's id is part of its text key, so supreme_pack needs ui_supreme_pack.
        ExpectText(Language::Get("ui_" + pack.m_id));
        EXPECT_LE(pack.GetTotalCardsCount(), 5) << "The plate has five places";
    }
    // The index is used by several checks in the body, so it is raised at the very end. A continue
    // placed before that point would shift every later row.
    for (int index = 0; const CardPassive& passive : GameTables::CardPassiveData->m_passiveList) {
        ENTRY("card_passive.json: passive {}", index);
        EXPECT_EQ(passive.m_passiveIndex, index);
        EXPECT_EQ(passive.m_hasCondition, passive.m_condition != nullptr);
        ExpectText(CardPassiveFactory::GetCardPassiveDescription(index));
        // Player levels start at 1, unlike the card levels. The assert ends the test at the first
        // bad level, which avoids one failure for each level after it.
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
        // Each craft type may have one row only.
        EXPECT_TRUE(crafts.insert(craft.m_craftType).second);
        EXPECT_LE(craft.GetPossibleRewardList().size(), 12U);
        // Even at the first argument's value of 1 and with cards ruled out, some other reward must
        // remain to choose from.
        EXPECT_FALSE(craft.GetPotentialOtherRewardList(1, /*allowCard=*/false).empty())
            << "Nothing fills the last place";
        // With 1, 2 and 3 bonus aliens the sum is 6 and the largest count 3, so the game needs at
        // least 9 aliens: the 6 in use are avoided while the biggest craft draws 3 new ones.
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
    // Store products and purchase records are found by these.
    std::set<std::string> identifiers;
    // Bundle ids are kept apart from store identifiers, so a bundle may use the same word for
    // both. Each must be unique within its own set.
    std::set<std::string> bundleIds;
    for (const auto* rows : {&shop.m_currencyList, &shop.m_guildItemList}) {
        for (const ShopCurrencyData& row : *rows) {
            ENTRY("shop_data.json: {}", row.m_identifier);
            EXPECT_TRUE(identifiers.insert(row.m_identifier).second) << "Another row has this id";
            ExpectItem(row.m_item);
            ExpectSprite(row.m_iconName);
            // The extra currency text is needed only by rows that give something extra.
            if (row.m_extra > 0) ExpectText(Language::Get("ui_extra_currency"));
        }
    }
    for (const auto* bundles : {&shop.m_bundleList, &shop.m_eventBundleList}) {
        for (const ShopBundleData& bundle : *bundles) {
            ENTRY("shop_data.json: {}", bundle.m_bundleId);
            // This is the set already filled by the currency and guild rows, so a bundle cannot
            // reuse one of their identifiers either.
            EXPECT_TRUE(identifiers.insert(bundle.m_identifier).second) << "Another row has this id";
            EXPECT_TRUE(bundleIds.insert(bundle.m_bundleId).second) << "Another bundle has this id";
            ExpectItems(bundle.m_itemList);
            // The purchase bonus is optional, and a bundle without one is fine.
            if (bundle.m_purchaseBonusItem) ExpectItem(bundle.m_purchaseBonusItem);
            for (const auto& item : bundle.m_specialBonusItemList) ExpectItem(item);
            ExpectSprite(bundle.m_iconName);
            ExpectText(bundle.GetBundleTitle());
            // Only a bundle with a custom description is asked for that text.
            if (!bundle.m_customBundleDesc.empty()) ExpectText(bundle.GetBundleDescription());
            if (bundle.m_iapType == IAP_ITEM_TYPE::UNIQUE_ITEM) {
                ExpectText(ShopBundleData::GetUniqueItemName(bundle.m_uniqueItemType));
                ExpectText(ShopBundleData::GetUniqueItemDescription(bundle.m_uniqueItemType));
            }
            EXPECT_GE(bundle.m_unlockedLevel, 1);
        }
    }
    // References need a second pass: a bundle may point to one further down or in the other list,
    // so the set must be complete first.
    for (const auto* bundles : {&shop.m_bundleList, &shop.m_eventBundleList}) {
        for (const ShopBundleData& bundle : *bundles) {
            if (bundle.HasReferencePriceId())
                EXPECT_TRUE(identifiers.contains(bundle.m_refIdentifier)) << "shop_data.json: " << bundle.m_bundleId;
        }
    }
    // The whole currency list must rise by the amount each row gives. Equal amounts may stand side
    // by side.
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
        // The address tells the two lists apart, which have the same element type.
        const bool isDaily = table == &GameTables::DailyMissionList;
        for (const auto& mission : *table) {
            ENTRY("{}_data.json: {}", isDaily ? "daily" : "quest", mission->m_id);
            // One set serves both tables, so a quest cannot take the id of a daily mission.
            EXPECT_TRUE(ids.insert(mission->m_id).second);
            EXPECT_EQ(mission->m_isDaily, isDaily);
            // Values and rewards are both counted against the mission's levels: a mission with
            // three levels needs three of each.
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
