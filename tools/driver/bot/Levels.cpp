/*
 * Reads the level catalogue once from levels.json and readies the player and the session for a
 * level of it. OutfitPlayerFor estimates a player's progress by adding up the campaign's
 * experience, then raises alien and cards in step until their strength meets the par. EnterLevel
 * selects the world, fills the session and fetches the token before it loads the scene; it leaves
 * the equipment alone, so outfit the player beforehand. WinLevel ends a running level directly on
 * the board.
 */
#include "driver/bot/Levels.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "account/session/GameSession.h"
#include "account/session/UserPlayer.h"
#include "account/session/ZoneManager.h"
#include "backend/ParseManager.h"
#include "board/BoardManager.h"
#include "data/GameData.h"
#include "data/cards/CardBalanceData.h"
#include "data/cards/PowerCardFactory.h"
#include "data/json/RecordJson.h"
#include "data/units/AlienCollectionData.h"
#include "data/units/PlayerExperienceData.h"
#include "driver/Players.h"
#include "driver/WriteWatch.h"
#include "engine/platform/Resources.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "game/GameManager.h"

namespace mv {
namespace {

// A level's base gold value is its par: the melee damage that it expects, along with this many times as much health.
constexpr float HEALTH_PER_PAR = 8.5f;
constexpr int OWN_POWER_PAGE = 1;
// The player levels from which the cards are rare, epic and legendary.
constexpr std::array RARITY_LEVELS{10, 25, 45};
// DrawCards and SelectWorld share this, so that on a colour level the cards match the chosen
// world.
constexpr POWER_CARD_COLOR BOT_COLOR = POWER_CARD_COLOR::BLUE;

CatalogueLevel ReadRow(const nlohmann::json& row) {
    return {ReadRecord<std::shared_ptr<LevelData>>(row.at("Data").get<std::string>()).value()};
}

// Only campaign rows get a zone. The others keep TOTAL, by which ProgressUntil leaves them out.
std::vector<CatalogueLevel> ReadCatalogue() {
    const auto classes = nlohmann::json::parse(Resources::ReadText("levels.json").value());
    std::vector<CatalogueLevel> levels;
    for (const ZONE_TYPE zone : EnumValues<ZONE_TYPE>()) {
        for (const nlohmann::json& row : classes.at(EnumName(zone))) {
            CatalogueLevel& level = levels.emplace_back(ReadRow(row));
            level.zone = zone;
            level.difficulty = row.at("DifficultyIndex").get<ZONE_DIFFICULTY_TYPE>();
        }
    }
    for (const nlohmann::json& row : classes.at("ZONE_DAILY")) {
        for (const int stage : {0, 1}) levels.emplace_back(ReadRow(row)).dailyStage = stage;
    }
    for (const char* world : {"ZONE_COLOR", "ZONE_EVENT"}) {
        for (const nlohmann::json& row : classes.at(world)) levels.push_back(ReadRow(row));
    }
    return levels;
}

struct Progress {
    int playerLevel = 1;
    int par = 0;
};

// Walks the campaign from its easiest level on, winning each once, until `hasArrived`.
Progress ProgressUntil(const std::function<bool(const Progress&)>& hasArrived) {
    std::vector<const LevelData*> campaign;
    for (const CatalogueLevel& level : LevelCatalogue()) {
        if (level.zone != ZONE_TYPE::TOTAL) campaign.push_back(level.data.get());
    }
    // Stable, so levels of equal par keep their catalogue order and the same level always gives
    // the same progress.
    std::ranges::stable_sort(campaign, {}, &LevelData::m_baseGoldValue);

    const PlayerExperienceData& table = *Global::PlayerExpData;
    Progress progress;
    int exp = 0;
    for (const LevelData* level : campaign) {
        progress.par = level->m_baseGoldValue;
        // Asked before this level's experience is added: the answer is the player on arriving at
        // the level, not after winning it.
        if (hasArrived(progress)) break;
        exp += level->m_exp;
        // The table counts from 0, so level 1 looks up entry 0. What is left over carries on: with
        // 130 experience and 100 required, the player reaches level 2 and keeps 30. One win may
        // raise several levels.
        while (progress.playerLevel < table.m_maxLevel && exp >= table.GetRequiredExp(progress.playerLevel - 1)) {
            exp -= table.GetRequiredExp(progress.playerLevel++ - 1);
        }
    }
    // If `hasArrived` never agrees, this is the progress at the campaign's end.
    return progress;
}

Progress ProgressFor(const LevelData& level) {
    if (level.m_levelType == LEVEL_TYPE::DAILY) {
        // A daily level spans player levels instead of having a place in the campaign: one from 1
        // to 9 is outfitted for player level 5.
        const int middle = (level.m_fromLevel + level.m_toLevel) / 2;
        return ProgressUntil([middle](const Progress& progress) { return progress.playerLevel >= middle; });
    }
    return ProgressUntil([&level](const Progress& progress) { return progress.par >= level.m_baseGoldValue; });
}

// Raises the card by one level in place. The gains are looked up by the level it has before the
// increment, and the bonus check by the one after: a card going from 3 to 4 rolls its gains for 3
// and then asks about 5.
void Upgrade(PowerCardData& card) {
    for (const auto& stat : card.m_statList) {
        // Relies on the order of CARD_STAT_TYPE: stats listed after ARROW_DAMAGE do not grow here.
        if (stat->GetStatType() > CARD_STAT_TYPE::ARROW_DAMAGE) continue;
        const RangeValue gain = PowerCardFactory::GetIncrementRange(card.m_rarity, card.m_level, stat->GetStatType());
        stat->SetBaseValue(stat->GetBaseValue() + gain.GetRandomValue());
    }
    ++card.m_level;
    if (Global::CardBalanceData->IsCardReadyToGainBonus(card.m_level + 1)) PowerCardFactory::EvolvePowerCardData(card);
}

PowerPage DrawCards(const CatalogueLevel& level, int playerLevel) {
    PowerPage cards;
    // The first card is a reward near the end of the first zone.
    if (level.zone == ZONE_TYPE::ZONE_0) return cards;
    // The number of thresholds passed is the rarity itself: player level 30 has passed 10 and 25,
    // which gives 2. The enum's order must match RARITY_LEVELS.
    const auto rarity = static_cast<POWER_CARD_RARITY>(
        std::ranges::count_if(RARITY_LEVELS, [&](int from) { return playerLevel >= from; }));
    const auto color = level.data->m_levelType == LEVEL_TYPE::COLOR ? BOT_COLOR : POWER_CARD_COLOR::TOTAL;
    for (std::size_t slot = 0; slot < cards.size(); ++slot) {
        // A slot that the player has not unlocked yet stays null, and OutfitPlayerFor skips it
        // when upgrading.
        if (playerLevel < Global::GameData->POWER_SLOT_UNLOCKS.at(slot)) continue;
        cards.at(slot) = PowerCardFactory::CreateNewPowerCardData(rarity, color, -1, /*voidChance=*/0);
    }
    return cards;
}

void EquipAlien(int level) {
    const AlienCollectionData& roster = *Global::AlienCollectionData;
    // Finds the fewest stars whose cap reaches the level: were the caps 10 and 20, level 12 would
    // take 2 stars. The search relies on some star count reaching it, so callers must stay within
    // GetMaxAlienUpgrade().
    int stars = 1;
    while (Global::GetMaxAlienUpgrade(stars) < level) ++stars;
    UserPlayer::Instance().SetAlienData(roster.CreateAlien(roster.GetDefaultAlienName(), level, stars).value(), true);
}

// Health makes up for damage, and the other way round.
bool MeetsPar(int par) {
    const PlayerUnitStat& stat = UserPlayer::Instance().UnitStat();
    // A par of 20 expects 20 damage and 20 * 8.5 = 170 health, and 20 * 170 / 8.5 = 400 is just 20
    // * 20. An alien with 40 damage and 85 health passes as well.
    return static_cast<float>(stat.m_baseDamage * stat.m_hp) / HEALTH_PER_PAR >= static_cast<float>(par * par);
}

}  // namespace

std::string CatalogueLevel::Name() const {
    return data->m_levelType == LEVEL_TYPE::DAILY ? fmt::format("{}/{}", data->m_name, dailyStage + 1) : data->m_name;
}

const std::vector<CatalogueLevel>& LevelCatalogue() {
    static const std::vector<CatalogueLevel> levels = ReadCatalogue();
    return levels;
}

const CatalogueLevel& FindLevel(std::string_view name) {
    const auto found = std::ranges::find(LevelCatalogue(), name, &CatalogueLevel::Name);
    if (found == LevelCatalogue().end()) throw std::runtime_error(fmt::format("There is no level {}", name));
    return *found;
}

void OutfitPlayerFor(const CatalogueLevel& level) {
    const Progress progress = ProgressFor(*level.data);
    auto& player = ParseManager::Instance();
    player.SetPlayerLevel(progress.playerLevel);
    player.SetExp(0, /*relative=*/false);
    player.SetEquippedIndex(OWN_POWER_PAGE);

    // Drawn once, before the loop. The passes upgrade these same cards through their pointers, so
    // each pass goes on from where the last one stopped.
    const PowerPage cards = DrawCards(level, progress.playerLevel);
    const int topAlienLevel = Global::GetMaxAlienUpgrade();
    for (int alienLevel = 1; alienLevel <= topAlienLevel; ++alienLevel) {
        // The alien and the cards reach their tops together.
        const int cardLevel = (alienLevel - 1) * Global::CardBalanceData->m_maxCardUpgrade / topAlienLevel;
        // With 10 card upgrades over 20 alien levels, alien level 11 brings the cards to 10 * 10 /
        // 20 = 5.
        for (const PowerCardPtr& card : cards) {
            while (card && card->m_level < cardLevel) Upgrade(*card);
        }
        EquipAlien(alienLevel);
        UserPlayer::Instance().SetEquippedPowers(cards);
        // MeetsPar reads the stats from UserPlayer, so alien and cards must be equipped first. If
        // no level meets the par, the player keeps the strongest outfit.
        if (MeetsPar(progress.par)) break;
    }
}

void EquipPowers(const std::vector<int>& powerIndexes) {
    PowerPage cards;
    for (std::size_t slot = 0; slot < powerIndexes.size(); ++slot) {
        // The slot's number serves as the card's colour, so each slot gets a different one. More
        // powers than slots make at() throw.
        cards.at(slot) = PowerCardFactory::CreateNewPowerCardData(
            POWER_CARD_RARITY::RARE, static_cast<POWER_CARD_COLOR>(slot), powerIndexes[slot]);
    }
    UserPlayer::Instance().SetEquippedPowers(cards);
}

void SelectWorld(const CatalogueLevel& level) {
    auto& zones = ZoneManager::Instance();
    auto& player = ParseManager::Instance();
    zones.ResetNewUnlock();
    switch (level.data->m_levelType) {
        case LEVEL_TYPE::DAILY:
            zones.ChangeToDailyEventZone();
            player.SetDailyEventLevel(level.dailyStage);
            player.SetDailyEventSeed(Random::Range(1, 1'000'000));
            player.SetDailyPlayerLevel(
                std::min(player.GetPlayerLevelIndex() + 1, Global::GameData->DAILY_MAX_PLAYER_LEVEL));
            break;
        case LEVEL_TYPE::COLOR:
            zones.ChangeToColorPlanet();
            zones.SetSelectedColorWorld(BOT_COLOR);
            break;
        case LEVEL_TYPE::EVENT: zones.ChangeToEventPlanet(); break;
        default:
            zones.SetZone(level.zone, level.difficulty);
            // Marks the level as unlocked, so that the player's progress agrees with being in it.
            player.SetLevelProgress(level.zone, level.difficulty, level.data->m_levelIndex, LEVEL_STATUS::UNLOCKED);
    }
}

void EnterLevel(Device& device, const CatalogueLevel& level) {
    SelectWorld(level);
    // The reset comes before the level is set, so that nothing of an earlier level stays in the
    // session beside it.
    GameSession::Instance().Reset();
    GameSession::Instance().SetLevelData(level.data);
    FetchLevelToken(device, level.data->m_levelType);
    GoToScene(device, SCENE_TYPE::GAME_SCENE);
}

void WinLevel(Hands& hands) {
    GameManager* game = Scenes::Find<GameManager>();
    if (!game) throw std::runtime_error("No level is under way to win");
    hands.WaitUntil([&] { return game->IsPlaying(); }, "the level to begin");
    // As the winning move would.
    WriteWatch::Begin("The winning move");
    game->Board().GameOver(/*win=*/true);
    AwaitWonLevelEnd(hands);
}

void AwaitWonLevelEnd(Hands& hands) {
    hands.WaitFor("END_GAME");
    if (!GameSession::Instance().GetIsWin())
        throw std::runtime_error("The level ended as won, but the board never said so");
}

}  // namespace mv
