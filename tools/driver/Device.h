// One player's device: the whole game without a window, in a folder of its own, worked by hand.
#pragma once

#include "app/Game.h"
#include "driver/Backend.h"
#include "driver/Hands.h"

namespace mv {

// It starts with the managers and an empty scene. The game's single instances allow one device at a time.
class Device : public Hands {
public:
    explicit Device(EngineOptions options = {});
    ~Device();

    // Starts the game from its intro.
    void Launch(const Backend& backend = Backend::Shared());
    // Closes the game as the player would, and starts it again with what it had stored.
    void Relaunch();
    // From now on, starts again with these settings in place of the backend's own, such as those of a proxy before it.
    void RelaunchWith(std::filesystem::path settingsFile);
    // Ends the game as a crash would, and starts it again: nothing it does as it winds down reaches its folder or the
    // server, and its requests under way get no further.
    void Kill();
    const std::filesystem::path& Home() const { return m_home.Path(); }
    // The one it was launched against.
    const Backend& GetBackend() const { return *m_backend; }

private:
    void SwitchOn();
    void SwitchOff();
    void StartAgain();

    TempFolder m_home;
    EngineOptions m_options;
    std::unique_ptr<Game> m_game;
    const Backend* m_backend = nullptr;
    std::filesystem::path m_settingsFile;
};

}  // namespace mv
