// The game's one game service (sign-in, achievements, leaderboards, cloud data): the platform's, made on first use.
#pragma once

#include "services/gameservice/GServiceAndroid.h"

namespace mv {

class GameAgent : public GServiceAndroid {
public:
    static GameAgent& Instance() {
        static GameAgent agent;
        return agent;
    }
    static void createInstanceIfNeed() { Instance(); }
    // For a start of the game: nobody is signing in, and no screen waits for a sign-in.
    using GServiceAndroid::resetLogin;

private:
    GameAgent() : GServiceAndroid(GServiceSetting::Get()) {}
};

}  // namespace mv
