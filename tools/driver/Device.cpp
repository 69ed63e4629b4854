#include "driver/Device.h"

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

// Closing the game is an action of its own, whose writes are those of the pause.
void Device::Relaunch() {
    WriteWatch::Begin("Closing the game");
    Application::PauseChanged().Raise(true);
    parse::Http::Instance().Drain();
    Kill();
}

void Device::Kill() {
    WriteWatch::End();
    SwitchOff();
    SwitchOn();
    Game::Launch(m_settingsFile);
    Step();
}

}  // namespace mv
