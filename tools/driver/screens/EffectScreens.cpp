// Contact sheets of the particle effects, and the desktop's stand-ins for the phone's services.
#include <algorithm>

#include "driver/screens/Screen.h"
#include "foundation/Enum.h"
#include "game/effects/EffectManager.h"
#include "services/ads/SSAgent.h"
#include "services/crosspromo/CrossPromoAgent.h"
#include "services/gameservice/GameAgent.h"

namespace mv {
namespace {

constexpr int kColumns = 4;
// Six full rows of kColumns. A number that is not a multiple of kColumns would leave the last row
// short.
constexpr int kPerSheet = 24;
constexpr float kMoment = 0.2f;

// Plays one page of effects, each under its name, and stops the clock while they are at their height.
void ShowEffectSheet(Device& device, int page) {
    Scenes::Active().Add<Sprite>("ui_backdrop");
    auto& effects = Scenes::Active().Add<EffectManager>();
    std::vector<FX> shown;
    // Effects without particles are dropped before the paging, so they leave no gaps. The three
    // sheets below hold 72 effects in all; more than that would need a further screen.
    std::ranges::copy_if(EnumValues<FX>(), std::back_inserter(shown), &EffectManager::HasParticles);
    for (int index = 0; index < std::ssize(shown); ++index) {
        const FX fx = shown[index];
        // The place on this sheet: effect 30 on page 1 gets 30 - 24 = 6, while on page 0 it is out
        // of range and skipped.
        const int place = index - page * kPerSheet;
        if (place < 0 || place >= kPerSheet) continue;
        Particles* particles = effects.GetFXObject(fx);
        // Both the remainder and the division are of integers: place 6 is column 2, row 1, at
        // (-237 + 316, 390 - 154) = (79, 236).
        const Vec2 position = Vec2(-237, 390) + Vec2(158, -154) * Vec2(place % kColumns, place / kColumns);
        const bool fillsTheBoard = fx == FX::SHUFFLE || fx == FX::SELF_EXPLOSION || fx == FX::BOSS_DESTROYED;
        particles->SetPosition(position);
        // The three effects that fill the board are drawn smaller, to keep them off their
        // neighbours.
        particles->SetScale(fillsTheBoard ? 0.3f : 0.8f);
        auto& name = Scenes::Active().Add<Label>();
        name.SetStyle({.size = 12, .outline = 2});
        name.SetText(EnumName(fx));
        name.SetPosition(position - Vec2(0, 66));
        name.SetLayer(1);
    }
    FreezeAfter(device, kMoment);
}

}  // namespace

DRIVER_SCREEN_FROM(effects_sheet_1, NewDevice) { ShowEffectSheet(device, 0); }
DRIVER_SCREEN_FROM(effects_sheet_2, NewDevice) { ShowEffectSheet(device, 1); }
DRIVER_SCREEN_FROM(effects_sheet_3, NewDevice) { ShowEffectSheet(device, 2); }

DRIVER_SCREEN_FROM(desktop_advert, NewDevice) { SSAgent::Instance().showVideoAds("endGameZone", {}); }
DRIVER_SCREEN_FROM(desktop_consent, NewDevice) { CrossPromoAgent::Instance().showConsent({}); }
DRIVER_SCREEN_FROM(desktop_more_games, NewDevice) { CrossPromoAgent::Instance().showMoreGame(); }

DRIVER_SCREEN_FROM(desktop_sign_in, NewDevice) { GameAgent::Instance().connect(); }

// Signs out first, so that asking for the achievements brings up the sign-in dialog, and again at
// the end, so that the sign-in does not carry over to a later screen.
DRIVER_SCREEN(desktop_achievements) {
    GameAgent::Instance().logout();
    GameAgent::Instance().showAchievementUI();
    device.Tap("SystemDialog/Confirm");
    device.WaitFor("AchievementScreen");
    GameAgent::Instance().logout();
}

}  // namespace mv
