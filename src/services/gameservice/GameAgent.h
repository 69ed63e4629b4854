// The game's one game service (sign-in, achievements, leaderboards, cloud data): the platform's, made on first use.
#pragma once

#include "services/gameservice/GServiceAndroid.h"

namespace mv {

struct iCloudDataChanged;

class GameAgent : public GServiceAndroid {
public:
    static GameAgent& Instance() {
        static GameAgent agent;
        return agent;
    }
    static void createInstanceIfNeed() { Instance(); }
    // For a start of the game: nobody is signing in, and no screen waits for a sign-in.
    using GServiceAndroid::resetLogin;

    using GServiceAndroid::getAchievements;
    // The callback also hears every later load, as long as `owner` lives.
    bool getAchievements(const Tracked* owner, std::function<void(const OnlineAchievementList&)> callback) {
        if (callback) m_onAchievementLoaded.Subscribe(owner, std::move(callback));
        return getAchievements();
    }

    void invokeiCloudChanged(const iCloudDataChanged& change) { m_oniCloudDataExternalChanged.Raise(change); }
    Event<const iCloudDataChanged&> m_oniCloudDataExternalChanged;

private:
    GameAgent() : GServiceAndroid(GServiceSetting::Get()) {}
};

}  // namespace mv
