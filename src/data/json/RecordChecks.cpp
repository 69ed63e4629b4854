// The rules of the records: what a table needs to be used, and what a level needs to be played. Limits that the game
// has nowhere else are as wide as the board allows, and wider than any shipped level goes.
#include "data/json/RecordChecks.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

#include "data/GameTables.h"
#include "foundation/Enum.h"
#include "foundation/GameUtils.h"

namespace mv::codec {
namespace {

constexpr int CELLS = GameUtils::BOARD_WIDTH * GameUtils::BOARD_HEIGHT;
// Each side of the board counts once in full: a board of 7 by 7 would have 28 places for walls.
constexpr int BORDER_CELLS = 2 * (GameUtils::BOARD_WIDTH + GameUtils::BOARD_HEIGHT);
constexpr int MOST_WAVES = 9;
constexpr int MOST_TURNS = 99;
constexpr int MOST_STAMINA = 100;  // also the percentage of a daily level
// Counts the robots that appear together, ungrouped ones and picks from groups, not the entries
// listed.
constexpr int MOST_ROBOTS_IN_A_WAVE = 7;
// Limits a group's picks by its size: a group of 2 may be picked from up to 6 times.
constexpr int MOST_PICKS_OF_A_ROBOT = 3;
constexpr int MOST_BOUNCES = 6;  // two facing walls of 7 would bounce for ever
constexpr int WEEKDAYS = 7;
// The most levels, stars or upgrades that a table counts.
constexpr int MOST_STEPS = 999;

// An empty member name stands for the record itself, as for the tables that are plain lists.
void RequireFilled(Checker& check, const auto& list, std::string_view member) {
    check.Require(!list.empty(), member, "is empty");
}

// Every row of a grid by rarity has at least `least` entries.
void RequireRarityGrid(Checker& check, const auto& grid, std::size_t least, std::string_view member) {
    // A short grid is reported here, yet the loop still runs over the rows that exist, so it goes
    // by the grid's own size rather than by the number of rarities.
    check.RequireEntries(grid, ENUM_COUNT<POWER_CARD_RARITY>, member);
    for (std::size_t rarity = 0; rarity < grid.size(); ++rarity)
        check.RequireEntries(grid[rarity], least, fmt::format("{}[{}]", member, rarity));
}

// Wide enough for any count a table may hold.
template <class Range, class Projection = std::identity>
std::int64_t SumOf(const Range& range, Projection projection = {}) {
    // The sum is 64 bits wide because single counts may be unchecked so far: two counts of
    // 2,000,000,000 would overflow an int before the range test could reject them.
    std::int64_t sum = 0;
    for (const auto& entry : range) sum += std::invoke(projection, entry);
    return sum;
}

// What a drop list may hold. The alien and robots are not named here, as they are placed by other
// means than a drop line.
bool CanDrop(TILE_TYPE type) {
    using enum TILE_TYPE;
    return GameUtils::IsTileCollectible(type) || type == TILE || type == OBSTACLE || type == DIRECTION;
}

// Counts how many robots the wave really brings: all those of group -1 plus the picks of each
// group. Two ungrouped robots and a group of 3 with 2 picks make 4, within the limit of 7. The
// caller must pass a wave that m_monsterLists has, since it is indexed without a test.
void RequireWave(Checker& check, const LevelData& level, int wave) {
    const std::string member = fmt::format(".m_monsterLists[{}]", wave);
    auto robots = static_cast<std::int64_t>(level.GetMonsterListByGroup(wave, -1).size());
    for (int group = 0; group < level.GetMonsterGroupCount(wave); ++group) {
        const int picks = level.m_groupCountLists[wave][group];
        const int members = static_cast<int>(level.GetMonsterListByGroup(wave, group).size());
        // The bound grows with the group, so a group without members must have 0 picks; there
        // would be nothing to pick from.
        check.RequireWithin(picks, 0, std::int64_t{MOST_PICKS_OF_A_ROBOT} * members,
                            fmt::format(".m_groupCountLists[{}][{}]", wave, group));
        robots += picks;
    }
    // Groups are numbered from 0, so an index equal to the group count is already wrong. The -1 of
    // an ungrouped robot passes.
    for (const LevelMonsterData& robot : level.m_monsterLists[wave]) {
        check.Require(robot.m_groupIndex < level.GetMonsterGroupCount(wave), member,
                      fmt::format("has a robot of group {}, which the wave has not", robot.m_groupIndex));
    }
    // A wave that lists robots can still fail here, when all of them are in groups with 0 picks.
    check.Require(robots > 0, member, "has no robots");
    check.Require(robots <= MOST_ROBOTS_IN_A_WAVE, member,
                  fmt::format("has {} robots, more than {}", robots, MOST_ROBOTS_IN_A_WAVE));
}

// A fixed board lists its cells one by one, the alien among them. Any other board is drawn from
// the initial drops, which must fill all cells but one. On a board of 7 by 7 that would mean at
// least 48 tiles.
void RequireBoard(Checker& check, const LevelData& level) {
    if (level.m_isFixedBoard) {
        check.Require(level.m_fixedDropTileList.size() == CELLS, ".m_fixedDropTileList",
                      fmt::format("has {} cells of {}", level.m_fixedDropTileList.size(), CELLS));
        check.Require(std::ranges::count(level.m_fixedDropTileList, TILE_TYPE::ALIEN, &DropTile::TileType) == 1,
                      ".m_fixedDropTileList", "has not one alien");
    } else {
        check.RequireWithin(SumOf(level.m_initialDropset.m_dropList, &DropData::m_count), CELLS - 1, CELLS * CELLS,
                            ".m_initialDropset tiles");
    }
    // An empty list means that the level fixes no walls. Otherwise there must be a side for each
    // direction, and each value is a number of bounces, with 0 allowed.
    if (!level.m_fixedWallInfoList.empty()) {
        check.RequireEntries(level.m_fixedWallInfoList, ENUM_COUNT<DIRECTION>, ".m_fixedWallInfoList");
        for (const auto& side : level.m_fixedWallInfoList) {
            check.RequireEntries(side, GameUtils::BOARD_WIDTH, ".m_fixedWallInfoList sides");
            for (const int bounce : side) check.RequireWithin(bounce, 0, MOST_BOUNCES, ".m_fixedWallInfoList walls");
        }
    }
    // The list holds a number of walls for each kind, so its length is bound by the bounces and
    // its values by the border.
    check.Require(std::ssize(level.m_wallInfoList) <= MOST_BOUNCES, ".m_wallInfoList", "has too many kinds");
    for (const int walls : level.m_wallInfoList) check.RequireWithin(walls, 0, BORDER_CELLS, ".m_wallInfoList");
    // A pair of wall portals takes two border places. With 28 places, 18 walls leave room for 5
    // pairs, as 18 + 2 * 5 = 28. The pairs are widened before doubling because their own limit is
    // tested elsewhere.
    check.RequireWithin(SumOf(level.m_wallInfoList) + 2 * std::int64_t{level.m_wallPortalPairs}, 0, BORDER_CELLS,
                        ".m_wallInfoList with .m_wallPortalPairs");
}

}  // namespace

// For these tables, which are bare lists, having an entry is the whole rule at this level.
void Rules(Checker& check, const std::vector<MonsterData>& table) { RequireFilled(check, table, ""); }
void Rules(Checker& check, const std::vector<std::shared_ptr<MonsterPowerBase>>& table) {
    RequireFilled(check, table, "");
}
void Rules(Checker& check, const std::vector<std::shared_ptr<Power>>& table) { RequireFilled(check, table, ""); }
void Rules(Checker& check, const std::vector<std::shared_ptr<AchievementBase>>& table) {
    RequireFilled(check, table, "");
}

void Rules(Checker& check, const GameData& constants) {
    RequireFilled(check, constants.COLOR_WORLD_COMBO_SPARKS_REWARDS, ".COLOR_WORLD_COMBO_SPARKS_REWARDS");
    RequireFilled(check, constants.POWER_SLOT_UNLOCKS, ".POWER_SLOT_UNLOCKS");
    RequireFilled(check, constants.POWER_TIERS_UNLOCK_LVL, ".POWER_TIERS_UNLOCK_LVL");
    RequireFilled(check, constants.m_adRewardList, ".m_adRewardList");
    RequireFilled(check, constants.m_pouchRewardList, ".m_pouchRewardList");
    // The counts form a grid by zone and then by difficulty, so a new value in either enum calls
    // for more entries in the table.
    check.RequireEntries(constants.m_parallelUnlockCount, ENUM_COUNT<ZONE_TYPE>, ".m_parallelUnlockCount");
    for (const auto& zone : constants.m_parallelUnlockCount)
        check.RequireEntries(zone, ENUM_COUNT<ZONE_DIFFICULTY_TYPE>, ".m_parallelUnlockCount zones");
}

// Both lists go with m_maxLevel: 50 levels need 50 entries in each.
void Rules(Checker& check, const PlayerExperienceData& experience) {
    check.RequireWithin(experience.m_maxLevel, 1, MOST_STEPS, ".m_maxLevel");
    // A failed check does not end the function, so a negative level may still arrive here. It is
    // raised to 0 first, as -1 cast to size_t would become a huge number.
    const auto levels = static_cast<std::size_t>(std::max(experience.m_maxLevel, 0));
    check.RequireEntries(experience.m_nextExpList, levels, ".m_nextExpList");
    check.RequireEntries(experience.m_staminaList, levels, ".m_staminaList");
    // An empty list passes this test; the entry count above is what catches it.
    check.Require(std::ranges::all_of(experience.m_nextExpList, [](int exp) { return exp > 0; }), ".m_nextExpList",
                  "has an entry below 1");
    check.Require(std::ranges::all_of(experience.m_staminaList, [](int stamina) { return stamina > 0; }),
                  ".m_staminaList", "has an entry below 1");
}

// The upgrade lists depend on three numbers, so those are checked first and the lists are measured
// against them.
void Rules(Checker& check, const AlienCollectionData& aliens) {
    RequireFilled(check, aliens.m_alienList, ".m_alienList");
    RequireFilled(check, aliens.m_hatchDNACosts, ".m_hatchDNACosts");
    check.RequireWithin(aliens.m_passiveLevelCount, 1, MOST_STEPS, ".m_passiveLevelCount");
    check.RequireWithin(aliens.m_alienBaseMaxUpgrade, 1, MOST_STEPS, ".m_alienBaseMaxUpgrade");
    check.RequireWithin(aliens.m_alienMaxUpgradePerStar, 0, MOST_STEPS, ".m_alienMaxUpgradePerStar");
    // The size below is sound only for numbers within their limits; a bad one could make it
    // negative and wrap in the cast. With a base of 10, 5 more per star and 5 passive levels it is
    // 10 + 5 * 4 - 1 = 29. At the limits it is 998,000, which still fits an int.
    if (check.Fault()) return;
    // One entry for each upgrade above the first level.
    const auto upgrades = static_cast<std::size_t>(
        aliens.m_alienBaseMaxUpgrade + aliens.m_alienMaxUpgradePerStar * (aliens.m_passiveLevelCount - 1) - 1);
    check.RequireEntries(aliens.m_statIncrementList, upgrades, ".m_statIncrementList");
    check.RequireEntries(aliens.m_golds, upgrades, ".m_golds");
    check.RequireEntries(aliens.m_sparks, upgrades, ".m_sparks");
}

// A card starts at level 1, so a maximum of 10 means 9 upgrades: 9 increments and costs for each
// rarity.
void Rules(Checker& check, const CardBalanceData& cards) {
    check.RequireWithin(cards.m_maxCardUpgrade, 1, MOST_STEPS, ".m_maxCardUpgrade");
    // Without this return, a maximum of 0 would turn into -1 and then into an enormous required
    // size.
    if (check.Fault()) return;
    const auto upgrades = static_cast<std::size_t>(cards.m_maxCardUpgrade - 1);
    RequireRarityGrid(check, cards.m_cardBase, 1, ".m_cardBase");
    RequireRarityGrid(check, cards.m_cardIncrements, upgrades, ".m_cardIncrements");
    RequireRarityGrid(check, cards.m_upgradeGold, upgrades, ".m_upgradeGold");
    RequireRarityGrid(check, cards.m_upgradeSmallSparks, upgrades, ".m_upgradeSmallSparks");
    RequireRarityGrid(check, cards.m_upgradeBigSparks, upgrades, ".m_upgradeBigSparks");
    // One more than the upgrades, as a card that was never upgraded needs an entry too: 10 for a
    // maximum of 10.
    RequireRarityGrid(check, cards.m_disenchantSparks, upgrades + 1, ".m_disenchantSparks");
    // These have one value for each rarity and do not depend on the upgrade.
    check.RequireEntries(cards.m_voidDisenchantSparks, ENUM_COUNT<POWER_CARD_RARITY>, ".m_voidDisenchantSparks");
}

void Rules(Checker& check, const CardPackCollectionData& packs) {
    RequireFilled(check, packs.m_cardPackList, ".m_cardPackList");
}

// The passives and their level ranges are both needed; neither list is measured against the other.
void Rules(Checker& check, const CardPassiveData& passives) {
    RequireFilled(check, passives.m_passiveList, ".m_passiveList");
    RequireFilled(check, passives.m_levelRange, ".m_levelRange");
}

void Rules(Checker& check, const ExpeditionCollectionData& expeditions) {
    RequireFilled(check, expeditions.m_dataList, ".m_dataList");
    RequireFilled(check, expeditions.m_rewardWeightList, ".m_rewardWeightList");
}

void Rules(Checker& check, const LootCollectionData& loot) {
    RequireFilled(check, loot.m_lootSetList, ".m_lootSetList");
}

// m_eventBundleList is left out, so a shop without event bundles is accepted.
void Rules(Checker& check, const ShopCollectionData& shop) {
    RequireFilled(check, shop.m_currencyList, ".m_currencyList");
    RequireFilled(check, shop.m_bundleList, ".m_bundleList");
    RequireFilled(check, shop.m_guildItemList, ".m_guildItemList");
}

// Checks plain numbers first, then the board, then the waves. Faults do not stop it, so later
// steps must cope with values that earlier ones have rejected.
void Rules(Checker& check, const LevelData& level) {
    check.RequireWithin(level.m_levelIndex, 0, MOST_STEPS, ".m_levelIndex");
    check.RequireWithin(level.m_staminaCost, 0, MOST_STAMINA, ".m_staminaCost");
    check.RequireWithin(level.m_levelTurns, 1, MOST_TURNS, ".m_levelTurns");
    check.Require(
        level.m_exp >= 0 && level.m_ticketPoint >= 0 && level.m_baseGoldValue >= 0 && level.m_maxGoldValue >= 0, "",
        "has a negative reward");
    // The test is by number, so it relies on NORMAL and EVENT being the lowest and highest level
    // types. A type added outside them would be refused.
    check.RequireWithin(ToInt(level.m_levelType), ToInt(LEVEL_TYPE::NORMAL), ToInt(LEVEL_TYPE::EVENT), ".m_levelType");
    // Features are flags that can be combined, with TILE_MIMIC as the highest bit. If that bit
    // were 8, the largest combination would be 2 * 8 - 1 = 15. A higher flag needs this bound
    // changed.
    check.RequireWithin(ToInt(level.m_boardFeature), 0, 2 * ToInt(BOARD_FEATURE::TILE_MIMIC) - 1, ".m_boardFeature");
    check.RequireWithin(level.m_boardPortalPairs, 0, GameUtils::MAX_PORTAL_COUNT, ".m_boardPortalPairs");
    check.RequireWithin(level.m_wallPortalPairs, 0, GameUtils::MAX_PORTAL_COUNT, ".m_wallPortalPairs");
    check.RequireWithin(level.m_tileJumperPairs, 0, GameUtils::MAX_TILE_JUMPER_COUNT, ".m_tileJumperPairs");
    check.RequireWithin(level.m_tileMimicCount, 0, GameUtils::MAX_MIMIC_COUNT, ".m_tileMimicCount");
    check.RequireWithin(level.m_stonePortalCount, 0, CELLS, ".m_stonePortalCount");
    // Daily rewards go by weekday, so both lists need seven entries; other level types may leave
    // them empty.
    if (level.m_levelType == LEVEL_TYPE::DAILY) {
        check.RequireEntries(level.m_daily1RewardLists, WEEKDAYS, ".m_daily1RewardLists");
        check.RequireEntries(level.m_daily2RewardLists, WEEKDAYS, ".m_daily2RewardLists");
    }
    RequireBoard(check, level);

    check.RequireWithin(level.m_totalWaves, 1, MOST_WAVES, ".m_totalWaves");
    // Clamped because a wrong m_totalWaves has just been reported but is still in use: 12 becomes
    // 9 and -3 becomes 0.
    const auto waves = static_cast<std::size_t>(std::clamp(level.m_totalWaves, 0, MOST_WAVES));
    check.RequireEntries(level.m_monsterLists, waves, ".m_monsterLists");
    // A wave past the end of its drops takes the last.
    RequireFilled(check, level.m_dropsetList, ".m_dropsetList");
    RequireFilled(check, level.m_obstacleDropsetList, ".m_obstacleDropsetList");
    // All drop lists are checked, even those past the last wave, and an entry without drops is
    // refused.
    for (std::size_t wave = 0; wave < level.m_dropsetList.size(); ++wave)
        RequireFilled(check, level.m_dropsetList[wave].m_dropList, fmt::format(".m_dropsetList[{}]", wave));
    for (std::size_t wave = 0; wave < level.m_obstacleDropsetList.size(); ++wave) {
        RequireFilled(check, level.m_obstacleDropsetList[wave].m_dropList,
                      fmt::format(".m_obstacleDropsetList[{}]", wave));
    }
    // Takes the smaller number, as RequireWave indexes m_monsterLists directly. With 5 waves but 3
    // lists, the first 3 are still checked.
    for (std::size_t wave = 0; wave < std::min(waves, level.m_monsterLists.size()); ++wave)
        RequireWave(check, level, static_cast<int>(wave));
}

// Compares the robot with the loaded tables, so monsters and loot must be in GameTables before a
// level is checked. With no monsters loaded the upper bound is -1 and each index fails; without
// loot, any named loot set fails.
void Rules(Checker& check, const LevelMonsterData& robot) {
    const auto& kinds = GameTables::MonsterDataList;
    check.RequireWithin(robot.m_monsterIndex, 0, static_cast<int>(kinds.size()) - 1, ".m_monsterIndex");
    const auto& loot = GameTables::LootCollectionData;
    check.Require(robot.m_lootName.empty() || (loot && loot->FindLootSet(robot.m_lootName)), ".m_lootName",
                  "names no loot set");
    // The upper bound is the largest int, so in effect just the lower one counts: health must be
    // at least 1, while an attack of 0 is allowed.
    check.RequireWithin(robot.m_hp, 1, std::numeric_limits<int>::max(), ".m_hp");
    check.RequireWithin(robot.m_atk, 0, std::numeric_limits<int>::max(), ".m_atk");
    // A rough limit, as a lone robot does not know its wave; RequireWave compares the index with
    // the real number of groups.
    check.RequireWithin(robot.m_groupIndex, -1, MOST_ROBOTS_IN_A_WAVE, ".m_groupIndex");
    // A robot without a fixed position has no start to check. The index is tested again because
    // the check above only reports it, and the next line reads the table with it.
    if (!robot.GetIsFixedPos() || robot.m_monsterIndex < 0 || robot.m_monsterIndex >= std::ssize(kinds)) return;
    // A boss has size 2 and other robots size 1, so a start near the edge can suit a common robot
    // and not a boss.
    const Vec2i size(kinds[robot.m_monsterIndex].m_monsterType == MONSTER_TYPE::BOSS ? 2 : 1);
    check.Require(GameUtils::IsTileWithinBoundary(robot.m_startX, robot.m_startY, size), ".m_startX",
                  "puts the robot off the board");
}

// A line must bring at least one tile. This limits a single line; the sum over the initial drops
// is tested in RequireBoard.
void Rules(Checker& check, const DropData& line) {
    check.Require(CanDrop(line.m_type), ".m_type", "is no tile that drops");
    check.RequireWithin(line.m_count, 1, CELLS, ".m_count");
}

// Wider than the rule for drops: the alien is allowed, since a fixed board must contain one.
// MONSTER is refused because robots are listed by wave instead.
void Rules(Checker& check, const DropTile& tile) {
    check.Require(IsRealValue(tile.TileType) && tile.TileType != TILE_TYPE::MONSTER, ".TileType",
                  "is no tile of a board");
}

}  // namespace mv::codec
