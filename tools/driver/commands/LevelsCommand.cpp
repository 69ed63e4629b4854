/*
 * Registers `levels`, which lets the bot play the catalogue's levels and prints how often it wins.
 * Each game gives a `Tally` of one, and these are summed by level, by track and over the whole
 * run. All games share one device and one guest, so a game has to leave its record saved before
 * the next begins. A game that throws is logged with the options that repeat it, and the run goes
 * on.
 */
#include <fmt/format.h>

#include <regex>

#include "account/session/GameSession.h"
#include "account/session/UserPlayer.h"
#include "backend/ParseManager.h"
#include "driver/Players.h"
#include "driver/bot/LevelBot.h"
#include "driver/bot/Levels.h"
#include "driver/commands/Command.h"
#include "engine/core/Random.h"
#include "foundation/LoadingManager.h"

namespace mv {
namespace {

// As `PlayOnce` fills it, `fastWins` never exceeds `wins`, nor `wins` the number of games.
struct Tally {
    int games = 0;
    int wins = 0;
    // Wins within the level's turn limit, and the turns of all wins.
    int fastWins = 0;
    int turns = 0;

    void Add(const Tally& other) {
        *this = {games + other.games, wins + other.wins, fastWins + other.fastWins, turns + other.turns};
    }

    // Divisors are at least 1, so an empty tally gives zeros. Whole-number division rounds down: 2
    // wins in 3 games show as 66%, and 25 turns in 2 wins as 12.
    std::string Text() const {
        const auto percent = [this](int count) { return 100 * count / std::max(games, 1); };
        return fmt::format("{:3}% won, {:3}% in time, {:2} turns a win, {} games", percent(wins), percent(fastWins),
                           turns / std::max(wins, 1), games);
    }
};

Tally PlayOnce(Device& device, const CatalogueLevel& level, std::uint64_t seed) {
    // A game depends on its seed alone, and not on the games before it, so that `--only` repeats it.
    Random::Seed(seed);
    OutfitPlayerFor(level);
    EnterLevel(device, level);
    const LevelBot::Outcome outcome = LevelBot(device).PlayLevel();
    // Comes before the returns below, so that a lost game is saved too.
    device.WaitUntil([] { return !LoadingManager::Instance().IsProgressing(); }, "the record to be saved");
    if (outcome == LevelBot::Outcome::GaveUp) spdlog::warn("{}: the bot gave up", level.Name());
    // A game not won counts as played, and its turns are left out of the average.
    if (outcome != LevelBot::Outcome::Won) return {.games = 1};
    // With 9 turns spent this gives 10, which is still in time under a limit of 10.
    const int turns = GameSession::Instance().GetTotalGameTurnSpent() + 1;
    return {1, 1, turns <= level.data->m_levelTurns ? 1 : 0, turns};
}

Tally PlayLevel(Device& device, const CatalogueLevel& level, int firstSeed, int seeds) {
    Tally tally;
    for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        try {
            // The name's hash sets levels apart, so that the same `--seed` does not give each of
            // them the same random numbers.
            tally.Add(PlayOnce(device, level, std::hash<std::string>()(level.Name()) + seed));
        } catch (const std::runtime_error& error) {
            // A game that throws adds nothing to the tally, so the percentages cover finished
            // games only.
            spdlog::error("--only {} --seed {}: {}", level.Name(), seed, error.what());
            KeepEvidence(device);
        }
    }
    // Read after the games, so it shows the player as the last one left them.
    const PlayerUnitStat& stat = UserPlayer::Instance().UnitStat();
    fmt::print("{:20} {} (limit {}; melee {}, health {})\n", level.Name(), tally.Text(), level.data->m_levelTurns,
               stat.m_baseDamage, stat.m_hp);
    // Shows each level's line at once, even when the output goes to a pipe.
    std::fflush(stdout);
    return tally;
}

// "ZONE_2/HARD", "DAILY", "EVENT".
std::string TrackOf(const CatalogueLevel& level) {
    const std::string name = level.Name();
    // "ZONE_2/HARD/7" is cut at its last slash to "ZONE_2/HARD"; a level outside the zones is cut
    // at its first. A name without a slash stays whole.
    return name.substr(0, level.zone == ZONE_TYPE::TOTAL ? name.find('/') : name.rfind('/'));
}

}  // namespace

DRIVER_COMMAND(levels, "[--seeds N] [--only ZONE_2/HARD/7]  (any pattern for the start of a name)") {
    // The whole name has to match, and the added group lets a pattern stop at a slash:
    // "ZONE_2/HARD" takes in "ZONE_2/HARD/7", but "ZONE_2/HARD/1" leaves out "ZONE_2/HARD/10". The
    // brackets keep a pattern with "|" in one piece.
    const std::regex only("(" + arguments.Text("only", ".*") + ")(/.*)?");
    Device device(arguments.ForEngine());
    device.Launch();
    SignUpAsGuest(device);
    SkipTutorials();

    std::map<std::string, Tally> tracks;
    for (const CatalogueLevel& level : LevelCatalogue()) {
        if (!std::regex_match(level.Name(), only)) continue;
        tracks[TrackOf(level)].Add(PlayLevel(device, level, arguments.Number("seed", 1), arguments.Number("seeds", 1)));
    }
    // A matching level makes an entry even if its games all threw, so an empty map means that no
    // name matched.
    if (tracks.empty()) throw std::runtime_error("No level has such a name");

    Tally all;
    fmt::print("\n");
    for (const auto& [track, tally] : tracks) {
        fmt::print("{:20} {}\n", track, tally.Text());
        all.Add(tally);
    }
    return all.Text();
}

}  // namespace mv
