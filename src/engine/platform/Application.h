// The running program and the desktop around it.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace mv::Application {

// True when the window is minimised, and before the game ends; false when it is restored.
Event<bool>& PauseChanged();
Event<bool>& FocusChanged();
// At the start of every frame, before input and updates.
Event<>& FrameStarted();

void Quit();
bool IsQuitting();

// Opens web and mail addresses in the player's programs, and says whether one took it. Without a window it only
// raises `UrlOpened`, and none did.
bool OpenUrl(const std::string& url);
Event<const std::string&>& UrlOpened();
std::string Clipboard();
void SetClipboard(const std::string& text);
// Like "en_US" or "zh_TW"; empty when the system names none.
std::string SystemLocale();
std::string DeviceModel();
std::string OperatingSystem();

}  // namespace mv::Application
