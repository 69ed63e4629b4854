/*
 * Holds the program's quit flag and shared events, and reaches the desktop for links, the
 * clipboard, the locale and the system's names. Links and the clipboard first ask whether a window
 * is on screen: without one, a link only raises its event, and the clipboard is a string in
 * memory.
 */
#include "engine/platform/Application.h"

#include <SDL.h>
#include <spawn.h>
#include <spdlog/spdlog.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/platform/Window.h"

namespace mv::Application {
namespace {

bool g_isQuitting = false;
std::string g_windowlessClipboard;

utsname SystemNames() {
    utsname names{};
    uname(&names);
    return names;
}

// The desktop's opener says within a moment whether a program took the address; one still at work has found one.
bool IsOpenedByDesktop(const std::string& url) {
    constexpr auto PATIENCE = std::chrono::milliseconds(1500);
    constexpr auto POLL = std::chrono::milliseconds(20);
    const std::string program = "xdg-open";
    std::array<char*, 3> arguments{const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
    pid_t opener = 0;
    if (posix_spawnp(&opener, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) {
        spdlog::warn("Cannot open a link: there is no {}", program);
        return false;
    }
    // The caller waits through at most 75 looks, 20 ms apart. With WNOHANG each look returns at
    // once, and yields the opener's id only when it has ended.
    for (auto waited = std::chrono::milliseconds(0); waited < PATIENCE; waited += POLL) {
        int status = 0;
        if (waitpid(opener, &status, WNOHANG) == opener) {
            const bool isOpened = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (!isOpened) spdlog::warn("Cannot open a link: no program takes {}", url);
            return isOpened;
        }
        std::this_thread::sleep_for(POLL);
    }
    // Reaped once it ends, so that it leaves nothing behind.
    std::thread([opener] { waitpid(opener, nullptr, 0); }).detach();
    return true;
}

}  // namespace

// Made on the first call, so that even the initialiser of another global can subscribe.
Event<bool>& PauseChanged() {
    static Event<bool> event;
    return event;
}

Event<bool>& FocusChanged() {
    static Event<bool> event;
    return event;
}

Event<>& FrameStarted() {
    static Event<> event;
    return event;
}

Event<const std::string&>& UrlOpened() {
    static Event<const std::string&> event;
    return event;
}

void Quit() { g_isQuitting = true; }
void CancelQuit() { g_isQuitting = false; }
bool IsQuitting() { return g_isQuitting; }

// Listeners hear of the address first, whether or not it then opens; without a window the opener
// is never started.
bool OpenUrl(const std::string& url) {
    UrlOpened().Raise(url);
    return Window::IsOnScreen() && IsOpenedByDesktop(url);
}

std::string Clipboard() {
    if (!Window::IsOnScreen()) return g_windowlessClipboard;
    // SDL hands over a buffer that the caller must release with SDL_free, hence the deleter.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void SetClipboard(const std::string& text) {
    g_windowlessClipboard = text;
    if (Window::IsOnScreen()) SDL_SetClipboardText(text.c_str());
}

std::string SystemLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        // The first variable that is set and not empty decides. The encoding and the modifier are
        // cut off: "en_US.UTF-8" gives "en_US". With LC_ALL as "C" the answer is empty, even if
        // LANG names a language.
        const std::string locale(value, std::strcspn(value, ".@"));
        return locale == "C" || locale == "POSIX" ? "" : locale;
    }
    return "";
}

std::string DeviceModel() { return fmt::format("Desktop ({})", SystemNames().machine); }
std::string OperatingSystem() { return fmt::format("{} {}", SystemNames().sysname, SystemNames().release); }

}  // namespace mv::Application
