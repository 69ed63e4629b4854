// The running game: the engine, the connection to the backend and the managers, started and ended together.
#pragma once

#include "engine/Engine.h"
#include "engine/core/Handle.h"

namespace mv {

class Game : public Tracked {
public:
    explicit Game(EngineOptions options);
    ~Game();

    // Opens the intro, to play against the backend of that settings file. Throws when the file is not usable.
    static void Launch(const std::filesystem::path& settingsFile);
    Engine& GetEngine() { return m_engine; }

private:
    Engine m_engine;
};

}  // namespace mv
