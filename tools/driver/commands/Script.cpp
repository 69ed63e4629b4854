#include "driver/commands/Script.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "backend/ParseManager.h"
#include "driver/Cards.h"
#include "driver/Players.h"
#include "driver/TutorialChecks.h"
#include "driver/bot/LevelBot.h"
#include "driver/bot/Levels.h"
#include "driver/commands/Command.h"
#include "engine/platform/Application.h"

namespace mv {

std::string ScriptLine::Word() {
    if (IsEmpty()) throw std::runtime_error("A word is missing");
    m_text.remove_prefix(m_text.find_first_not_of(' '));
    const std::string_view word = m_text.substr(0, m_text.find(' '));
    m_text.remove_prefix(word.size());
    return std::string(word);
}

float ScriptLine::Number(std::optional<float> fallback) {
    return IsEmpty() && fallback ? *fallback : std::stof(Word());
}

std::string ScriptLine::Rest() {
    if (IsEmpty()) return "";
    m_text.remove_prefix(m_text.find_first_not_of(' '));
    return std::string(std::exchange(m_text, {}));
}

std::map<std::string, Verb::Run>& Verb::All() {
    static std::map<std::string, Run> verbs;
    return verbs;
}

DRIVER_VERB(Launch, "launch") { device.Launch(); }
DRIVER_VERB(Guest, "guest") { SignUpAsGuest(device); }
DRIVER_VERB(Veteran, "veteran") { StartAsVeteran(device); }
DRIVER_VERB(Relaunch, "relaunch") { device.Relaunch(); }

// Starts as another copy of a player's game: from a copy of their folder, through the servers of a settings file.
DRIVER_VERB(CopyOf, "copy-of") {
    const std::filesystem::path folder = line.Word();
    std::filesystem::copy(folder, device.Home(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    device.RelaunchWith(line.Word());
}
DRIVER_VERB(Minimise, "minimise") { Application::PauseChanged().Raise(true); }
DRIVER_VERB(Restore, "restore") { Application::PauseChanged().Raise(false); }
DRIVER_VERB(Tap, "tap") { device.Tap(line.Word()); }
DRIVER_VERB(TapAt, "tap-at") { device.TapAt(Vec2{line.Number(), line.Number()}); }
DRIVER_VERB(Type, "type") { device.Type(line.Rest()); }
DRIVER_VERB(Back, "back") { device.Back(); }
DRIVER_VERB(Pause, "wait") { device.Wait(line.Number()); }
// Plays the level of that name (as the catalogue names it) to a win, and waits for the score screen.
DRIVER_VERB(WinLevelNamed, "win-level") {
    EnterLevel(device, FindLevel(line.Word()));
    // Past what the level shows before the first move, as a monster's card the first time it is met.
    LevelBot(device).WaitForMove();
    WinLevel(device);
}
DRIVER_VERB(WaitForGone, "wait-gone") { device.WaitForGone(line.Word()); }
DRIVER_VERB(Tree, "tree") { fmt::print("{}", Hands::Tree()); }
DRIVER_VERB(Shot, "shot") { device.Shot(line.Word()); }
DRIVER_VERB(Prefab, "prefab") { Scenes::Active().Instantiate(line.Word()); }

DRIVER_VERB(WaitFor, "wait-for") {
    const std::string name = line.Word();
    device.WaitFor(name, line.Number(Hands::PATIENCE));
}

DRIVER_VERB(Hold, "hold") {
    const std::string name = line.Word();
    device.Hold(name, line.Number(0.6f));
}

DRIVER_VERB(Drag, "drag") {
    const std::string from = line.Word();
    const std::string to = line.Word();
    device.Drag(from, to, line.Number(0));
}

DRIVER_VERB(Swipe, "swipe") {
    const std::map<std::string, Vec2> directions{
        {"up", {0, 1}}, {"right", {1, 0}}, {"down", {0, -1}}, {"left", {-1, 0}}};
    const auto direction = directions.find(line.Word());
    if (direction == directions.end()) throw std::runtime_error("A swipe goes up, right, down or left");
    device.Swipe(direction->second, Vec2{line.Number(0), line.Number(0)});
}

DRIVER_VERB(Fill, "fill") {
    const std::string field = line.Word();
    device.Fill(field, line.Rest());
}

DRIVER_VERB(ExpectText, "expect-text") {
    const std::string name = line.Word();
    device.ExpectText(name, line.Rest());
}

// After `guest`: skips every tutorial but the steps of the keys given, and goes back to the world map, where they come
// next. `level N` and `dna N` before the keys first raise the player's level and each kind of DNA, as the guilds'
// and the hatching's steps ask; `won Z N` wins every level up to the Nth of zone Z (from 0), as the steps that a won
// level opens ask; `card` gives the first card that a won level gives, as the steps of the Crew menu and the fights
// after it ask, and equips it unless the steps that equip it are among the keys.
DRIVER_VERB(ComeBackBefore, "come-back-before") {
    std::vector<std::string> keys;
    std::function<void()> reach = [] {};
    while (!line.IsEmpty()) {
        const std::string word = line.Word();
        if (word == "level") {
            reach = [reach, level = static_cast<int>(line.Number())] {
                reach();
                ParseManager::Instance().SetPlayerLevel(level);
            };
        } else if (word == "won") {
            const auto zone = static_cast<ZONE_TYPE>(static_cast<int>(line.Number()));
            reach = [reach, zone, levels = static_cast<int>(line.Number())] {
                reach();
                CompleteCampaignUpTo(ParseManager::Instance(), zone, levels - 1);
            };
        } else if (word == "card") {
            // The card that the fifth level of the first moon gives, on the page of the levels unless its steps are
            // still to show the player how.
            reach = [reach, &keys] {
                reach();
                const PowerCardPtr card = GrantCard(POWER_CARD_RARITY::COMMON, POWER_CARD_COLOR::RED, /*powerIndex=*/0);
                if (std::ranges::count(keys, "tut_after_equip_card") == 0)
                    ParseManager::Instance().SetEquippedPowers({card});
            };
        } else if (word == "dna") {
            reach = [reach, dna = static_cast<int>(line.Number())] {
                reach();
                ParseManager::Instance().SetDNA({dna, dna, dna}, /*relative=*/false);
            };
        } else {
            keys.push_back(word);
        }
    }
    ComeBackBefore(device, {keys.begin(), keys.end()}, reach);
}

DRIVER_VERB(Operate, "operate") {
    std::vector<std::string> words;
    while (!line.IsEmpty()) words.push_back(line.Word());
    device.GetBackend().Operate(words);
}

static void RunLine(Device& device, const std::string& text) {
    ScriptLine line(text);
    if (line.IsEmpty() || text.starts_with('#')) return;
    const auto verb = Verb::All().find(line.Word());
    if (verb == Verb::All().end()) throw std::runtime_error("There is no such verb");
    verb->second(device, line);
}

DRIVER_COMMAND(script, "FILE [--height N] [--language CODE]") {
    const std::string& file = arguments.Word(0);
    std::ifstream lines(file == "-" ? "/dev/stdin" : file);
    if (!lines) throw std::runtime_error(file + " cannot be read");
    Device device(arguments.ForEngine());
    arguments.Watch(device);
    // Without the option, the game chooses its language as it would on the player's machine.
    if (!arguments.Text("language").empty()) arguments.SwitchLanguage();
    int number = 0;
    for (std::string text; std::getline(lines, text);) {
        ++number;
        try {
            RunLine(device, text);
        } catch (const std::exception& error) {
            KeepEvidence(device);
            throw std::runtime_error(fmt::format("{}:{}: {}: {}", file, number, text, error.what()));
        }
    }
    return fmt::format("{} lines run", number);
}

}  // namespace mv
