/*
 * Parses the command line, runs the command that its first word names and turns the result into an
 * exit code. Static `Command` objects have entered themselves in `Command::All()` before `main`
 * begins, so adding a command needs no change here. Failures thrown and failures logged are
 * counted together through the log. The code is 2 for a missing or unknown command, 1 after errors
 * and 0 otherwise.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <unistd.h>

#include "driver/WriteWatch.h"
#include "driver/commands/Command.h"
#include "engine/platform/Files.h"
#include "foundation/Language.h"
#include "foundation/LanguageCode.h"

namespace mv {

Arguments::Arguments(const std::vector<std::string>& words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!words[i].starts_with("--")) {
            // Plain words keep their order and are numbered without the options between them.
            m_words.push_back(words[i]);
        } else if (++i < words.size()) {
            // The condition above has already moved `i` on to the value, so the option is one
            // back: "--seed 7" is stored as "seed" with "7". The value is taken whatever it looks
            // like, even with leading dashes, and a repeated option keeps its last value.
            m_options[words[i - 1].substr(2)] = words[i];
        } else {
            throw std::runtime_error(words.back() + " needs a value");
        }
    }
}

const std::string& Arguments::Word(std::size_t index) const {
    if (index >= m_words.size()) throw std::runtime_error("An argument is missing");
    return m_words[index];
}

std::string Arguments::Text(const std::string& option, const std::string& fallback) const {
    return m_options.contains(option) ? m_options.at(option) : fallback;
}

// Text that does not start with a number makes `stoi` throw, which ends the command as a failure.
int Arguments::Number(const std::string& option, int fallback) const {
    return m_options.contains(option) ? std::stoi(m_options.at(option)) : fallback;
}

float Arguments::Fraction(const std::string& option, float fallback) const {
    return m_options.contains(option) ? std::stof(m_options.at(option)) : fallback;
}

// The seed is 1 unless given, so plain runs start alike.
EngineOptions Arguments::ForEngine() const {
    // In a window, the shape of the window sets the screen's height.
    const bool inWindow = Number("window", 0) != 0;
    return {.display = inWindow ? Display::Window : Display::Offscreen,
            .title = inWindow ? "Mirthvane" : "",
            .height = static_cast<float>(Number("height", 1136)),
            .seed = static_cast<std::uint64_t>(Number("seed", 1))};
}

void Arguments::Watch(Hands& hands) const {
    if (Number("window", 0) != 0) hands.SetFrameRunner(Hands::DrawInRealTime);
}

void Arguments::SwitchLanguage() const {
    const std::string name = Text("language", "EN");
    for (const LanguageCode code : Language::GetLanguages()) {
        // A language that matches but cannot be switched to ends in the same error as an unknown
        // one.
        if (LanguageName(code) == name && Language::SwitchLanguage(code)) return;
    }
    throw std::runtime_error("There is no language " + name);
}

Faults::Chances Arguments::ForFaults() const {
    return {.request = Fraction("faults", 0), .kill = Fraction("kills", 0)};
}

// The map keeps the address of this object, so a command has to live as long as the program, as
// the static ones of `DRIVER_COMMAND` do.
Command::Command(const char* name, const char* usage, Run run) : usage(usage), run(run) { All()[name] = this; }

std::map<std::string, const Command*>& Command::All() {
    // Built on the first call, so it is ready for whichever file's commands register first; the
    // order of static objects across files is not fixed.
    static std::map<std::string, const Command*> commands;
    return commands;
}

void KeepEvidence(Hands& hands) {
    // The process id keeps runs side by side apart. Within one run the names stay the same, so a
    // later failure replaces the evidence of an earlier one.
    const std::string stem = std::filesystem::temp_directory_path() / fmt::format("drive-failure-{}", getpid());
    hands.Shot(stem + ".png");
    Files::WriteAtomically(stem + ".txt", Hands::Tree());
    fmt::print(stderr, "The screen at that moment: {0}.png, {0}.txt\n", stem);
}

}  // namespace mv

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    const auto& commands = mv::Command::All();
    if (words.empty() || !commands.contains(words.front())) {
        fmt::print(stderr,
                   "Plays the game without a window, or with --window 1 in one. Every command takes --seed N.\n");
        for (const auto& [name, command] : commands) fmt::print(stderr, "  tools/drive {} {}\n", name, command->usage);
        return 2;
    }
    // Has to exist before the command runs, to catch what is logged on the way.
    mv::LogWatch log;
    mv::WriteWatch::Start();
    std::string figure;
    try {
        figure = commands.at(words.front())->run(mv::Arguments({words.begin() + 1, words.end()}));
    } catch (const std::exception& error) {
        // Logged and not just printed, so that the count below includes it. `figure` stays empty
        // in this case.
        spdlog::error("{}", error.what());
    }
    const std::size_t errors = log.TakeErrors().size();
    if (errors > 0) fmt::print("FAILED with {} errors. To repeat: tools/drive {}\n", errors, fmt::join(words, " "));
    // A command that only logged errors still has its figure printed, after the failure line.
    if (!figure.empty()) fmt::print("{}\n", figure);
    return errors > 0 ? 1 : 0;
}
