#include "driver/Device.h"

#include <string_view>
#include <vector>

#include "driver/WriteWatch.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "foundation/Global.h"
#include "parse/Http.h"

// The graphics driver keeps what it allocates until the process ends.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    return "leak:<unknown module>\nleak:_dri.so\nleak:libEGL\nleak:libLLVM\nleak:libglapi\nleak:libdbus\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}  // NOLINT(bugprone-reserved-identifier)
// The leak check reads the threads' dynamic TLS from what it saw of __tls_get_addr, which the graphics driver's
// libraries leave in a state that crashes the check as the process ends. Their blocks are still found through the
// allocations that hold them.
extern "C" const char* __asan_default_options() {  // NOLINT(bugprone-reserved-identifier)
    return "intercept_tls_get_addr=0";
}

namespace mv {
namespace {

namespace fs = std::filesystem;

// Where the folder's entries wait while a killed game winds down, inside it: a folder on a disk of its own cannot move.
constexpr std::string_view AT_THE_KILL = ".at-the-kill";

std::vector<fs::path> EntriesOf(const fs::path& folder) {
    std::vector<fs::path> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename() != AT_THE_KILL) entries.push_back(entry.path());
    }
    return entries;
}

void MoveEntries(const fs::path& from, const fs::path& to) {
    for (const fs::path& entry : EntriesOf(from)) fs::rename(entry, to / entry.filename());
}

}  // namespace

Device::Device(EngineOptions options) : m_options(std::move(options)) {
    Files::SetHome(m_home.Path());
    SwitchOn();
}

Device::~Device() {
    SwitchOff();
    parse::Http::Instance().SetInterceptor({});
}

void Device::SwitchOn() {
    m_game = std::make_unique<Game>(m_options);
    SetEngine(m_game->GetEngine());
}

// A real process would take the plain single instances with it.
void Device::SwitchOff() {
    Global::Hooks.resetManagers();
    Global::ResetRunState();
    m_game.reset();
}

// A start of the game is no action of the player's: what it writes is the start's, not the last touch's.
void Device::Launch(const Backend& backend) {
    WriteWatch::End();
    m_backend = &backend;
    m_settingsFile = backend.SettingsFile();
    Game::Launch(m_settingsFile);
    Step();
}

void Device::RelaunchWith(std::filesystem::path settingsFile) {
    m_settingsFile = std::move(settingsFile);
    Relaunch();
}

// Closing the game is an action of its own, whose writes are those of the pause. It then ends as the program does,
// with what it writes as it does so.
void Device::Relaunch() {
    WriteWatch::Begin("Closing the game");
    Application::PauseChanged().Raise(true);
    parse::Http::Instance().Drain();
    WriteWatch::End();
    SwitchOff();
    StartAgain();
}

// From the kill on, nothing the game does reaches the folder or the server: its requests get no further, and what it
// writes as it winds down is thrown away, the folder's entries being set aside meanwhile.
void Device::Kill() {
    WriteWatch::End();
    const fs::path& home = m_home.Path();
    const fs::path aside = home / AT_THE_KILL;
    std::error_code error;
    const bool wasThere = fs::is_directory(home, error);
    if (wasThere) {
        fs::create_directory(aside);
        MoveEntries(home, aside);
    }
    parse::Http::Instance().Abandon();
    SwitchOff();
    // What the game sent after its own cancellations.
    parse::Http::Instance().CancelAll();
    parse::Http::Instance().Resume();
    if (wasThere) {
        for (const fs::path& entry : EntriesOf(home)) fs::remove_all(entry);
        MoveEntries(aside, home);
        fs::remove(aside);
    } else {
        fs::remove_all(home, error);
    }
    StartAgain();
}

void Device::StartAgain() {
    SwitchOn();
    Game::Launch(m_settingsFile);
    Step();
}

}  // namespace mv
