#include "engine/platform/Application.h"

#include <SDL.h>
#include <spdlog/spdlog.h>
#include <sys/utsname.h>

#include <cstdlib>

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

}  // namespace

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

void OpenUrl(const std::string& url) {
    if (Window::IsOnScreen() && SDL_OpenURL(url.c_str()) != 0) spdlog::warn("Cannot open a link: {}", SDL_GetError());
    UrlOpened().Raise(url);
}

std::string Clipboard() {
    if (!Window::IsOnScreen()) return g_windowlessClipboard;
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
        const std::string locale(value, std::strcspn(value, ".@"));
        return locale == "C" || locale == "POSIX" ? "" : locale;
    }
    return "";
}

std::string DeviceModel() { return fmt::format("Desktop ({})", SystemNames().machine); }
std::string OperatingSystem() { return fmt::format("{} {}", SystemNames().sysname, SystemNames().release); }

}  // namespace mv::Application
