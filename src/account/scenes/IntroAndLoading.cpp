// The two small scenes around the others: the intro that obtains the player's consent, and the loading screen.
#include <spdlog/spdlog.h>

#include "backend/DeploymentSettings.h"
#include "backend/ParseManager.h"
#include "engine/platform/Application.h"
#include "foundation/AudioManager.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/LoadingManager.h"
#include "foundation/TweenUtils.h"
#include "services/crosspromo/CrossPromoAgent.h"
#include "ui/UIBaseController.h"
#include "ui/popup/PopupManager.h"
#include "ui/widgets/HintUI.h"

namespace mv {

namespace {

// Runs the intro, which loads the audio, obtains consent and moves on to the login scene, and the
// loading screen, which fades in and may show a hint. The intro's steps form a chain: the audio
// callback starts LoadGame, which asks if need be and then waits until the agent reports consent.
// A refusal leads to a question that either asks again or quits, so the login scene is not reached
// without consent.
class IntroMenuController : public UIBaseController {
public:
    // An open popup gets the key first; otherwise the game quits. The key counts as handled in
    // both cases.
    bool AndroidBackButtonClicked() override {
        if (!BackKeyGoesToPopups()) LoadingManager::QuitGame();
        return true;
    }

private:
    static constexpr float MUSIC_FADE = 0.6f;

    void OnCreate() override {
        UIBaseController::OnCreate();
        // The client is set up here because LoadGame, begun after OnStart, asks it for the
        // consent.
        CrossPromoAgent::Instance().initClient();
    }

    void OnStart() override {
        // The data may finish loading after this scene is gone, so the handle is tested before the
        // routine is started. The music changes either way.
        AudioManager::Instance().startLoadData([self = Handle<IntroMenuController>(this)] {
            AudioManager::Instance().ChangeBGM(Music::MAIN_MENU, MUSIC_FADE, MUSIC_FADE);
            if (self) self->Start(self->LoadGame(self->Layout().Float("m_delay", 0.5f)));
        });
    }

    // Suspends rather than blocks, so the consent dialog can be used while it waits. Connecting
    // comes after the wait, so nothing is connected before consent is given.
    Routine LoadGame(float delay) {
        spdlog::info("Loading game...");
        co_await WaitSeconds(delay);
        if (!CrossPromoAgent::Instance().isConsentGiven()) AskForConsent();
        co_await WaitUntil([] { return CrossPromoAgent::Instance().isConsentGiven(); });
        CrossPromoAgent::Instance().connect();
        LoadingManager::Instance().LoadScene(SCENE_TYPE::LOGIN_MENU_SCENE, /*showLoading=*/false);
    }

    // Only a refusal is dealt with here; a consent is noticed by the wait in LoadGame.
    void AskForConsent() {
        CrossPromoAgent::Instance().showConsent(DeploymentSettings::Current().privacyPolicyUrl,
                                                [self = Handle<IntroMenuController>(this)](bool given) {
                                                    if (self && !given) self->AskAgainOrQuit();
                                                });
    }

    void AskAgainOrQuit() {
        // The first action shows the consent dialog again, the second quits the application.
        Popups().AskYesNo(
            *this, Language::Get("msg_title", "Message"), Language::Get("msg_consent_required", "Message"),
            [this] { AskForConsent(); }, Application::Quit);
    }
};
MV_NODE_TYPE(IntroMenuController);

class LoadingMenuController : public Node {
    static constexpr float FADE_DURATION = 0.3f;

    void OnStart() override {
        TweenUtils::FadeIn(Child<Sprite>("Picture"), FADE_DURATION);
        TweenUtils::FadeIn(Child<Label>("Caption"), FADE_DURATION);

        const ParseManager& player = ParseManager::Instance();
        // The user is tested first, as there is no level to ask for without one. With the default
        // of 3, index 1 is level 2 and shows no hint, while index 2 does.
        if (!player.HasUser() || player.GetPlayerLevelIndex() + 1 < Layout().Int("m_showHintAfterPlayerLevel", 3))
            return;
        auto& hint = Child("Hint").Instantiate<HintUI>("ui/HintUI");
        // Reads the flag and clears it in one step, so the hint after a defeat appears once. If
        // the method returned earlier, the flag stays set for a later loading screen.
        std::exchange(Global::ShowGameOverHint, false) ? hint.SetLoseHint() : hint.SetRandomHint();
    }
};
MV_NODE_TYPE(LoadingMenuController);

}  // namespace
}  // namespace mv
