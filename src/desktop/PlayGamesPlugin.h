// The desktop's side of the game-service plugin: two local identities to sign in as, each with its own achievements.
#pragma once

#include "foundation/native/NativeBridge.h"

namespace mv {

class PlayGamesPlugin : public NativePlugin {
public:
    PlayGamesPlugin();

private:
    void OfferAccount();
    void OfferProgress();
    void FinishSignIn(int identity);
    void ShowAchievements() const;
    std::string PlayerId() const;
    std::string PlayerName() const;
    // A local key that belongs to the signed-in identity.
    std::string OwnKey(const std::string& name) const { return "StandIn/" + PlayerId() + "/" + name; }
    float Progress(const std::string& achievementId) const;

    // Counted from 1; 0 while signed out.
    int m_identity = 0;
};

}  // namespace mv
