#include "foundation/LoadingManager.h"

#include <spdlog/spdlog.h>

#include <array>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Pictures.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "foundation/AndroidInputHandler.h"
#include "foundation/AudioManager.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "foundation/native/CommonAgent.h"

namespace mv {
namespace {

constexpr float AUDIO_FADE_DURATION = 0.6f;
constexpr float OVERLAY_DURATION = 0.5f;
constexpr float LOADING_SCENE_FADE = 0.15f;
constexpr float PROGRESS_FADE = 0.15f;
constexpr float MIN_LOAD_DURATION = 0.5f;

constexpr std::array<std::string_view, 9> SCENE_NAMES{"Intro",      "LoginMenu", "MainMenu",    "HiveMenu", "Game",
                                                      "EvolveMenu", "CardMenu",  "GalleryMenu", "Loading"};

const char* QuitQuestion(LanguageCode language) {
    switch (language) {
        case LanguageCode::JA: return "本当にやめますか？";
        case LanguageCode::KO: return "정말로 나가시겠습니까?";
        case LanguageCode::ZH_TW: return "你確定想要退出嗎?";
        case LanguageCode::ZH_CN: return "你确定想要退出吗？";
        default: return "Are you sure you want to quit?";
    }
}

// One of the tweens may be the one that would end a slow motion.
void KillAllTweens() {
    Tweens::KillAll();
    Time::SetScale(1);
}

// A scene shows once its pictures are decoded, so that none of them pops in while it fades in; pictures that take
// longer than this come in later rather than hold the loading screen.
constexpr double LONGEST_WAIT_FOR_PICTURES = 2;

Wait WaitForScenes() {
    const double until = Time::RealElapsed() + LONGEST_WAIT_FOR_PICTURES;
    return WaitUntil(
        [until] { return !Scenes::IsLoading() && (!Pictures::AreDecoding() || Time::RealElapsed() >= until); });
}

}  // namespace

std::string LoadingManager::SceneName(SCENE_TYPE scene) { return std::string(SCENE_NAMES.at(ToIndex(scene))); }

SCENE_TYPE LoadingManager::LoadedScene() {
    const auto* found = std::ranges::find(SCENE_NAMES, Scenes::Active().Name());
    return found == SCENE_NAMES.end() ? SCENE_TYPE::INTRO_SCENE : static_cast<SCENE_TYPE>(found - SCENE_NAMES.begin());
}

void LoadingManager::OnCreate() {
    m_progressUI = &Instantiate("theme/Widgets#Busy");
    m_overlay = &Instantiate<Sprite>("theme/Widgets#Overlay");
    spdlog::info("LoadingManager initialized");
}

void LoadingManager::LoadScene(SCENE_TYPE scene, bool showLoading) {
    if (m_isLoading) return;
    HideProgressUI();
    Global::IsBackButtonDisabled = false;
    OnSceneLeavingCallback.Raise();
    AndroidInputHandler::Instance().ClearAllListeners();
    if (showLoading) {
        Start(ChangeScene(scene));
    } else {
        Scenes::Load(SceneName(scene));
    }
}

Routine LoadingManager::ChangeScene(SCENE_TYPE scene) {
    m_isLoading = true;
    m_currentScene = scene;
    KillAllTweens();
    Input::SetEnabled(false);
    // The loading screen's pictures decode while the overlay darkens this scene, rather than after.
    Pictures::Prepare(SceneName(SCENE_TYPE::LOADING_SCENE));
    FadeOverlay(0, 1, OVERLAY_DURATION);
    co_await WaitRealSeconds(OVERLAY_DURATION);

    Scenes::Load(SceneName(SCENE_TYPE::LOADING_SCENE));
    co_await WaitForScenes();
    spdlog::info("Loading scene {}", EnumName(scene));
    Pictures::Prepare(SceneName(scene));
    FadeOverlay(1, 0, LOADING_SCENE_FADE);
    co_await WaitRealSeconds(MIN_LOAD_DURATION);

    KillAllTweens();
    // The scene comes together, and its pictures decode, behind the overlay.
    ShowOverlay(1);
    Scenes::Load(SceneName(scene));
    co_await WaitForScenes();
    Input::SetEnabled(true);
    FadeOverlay(1, 0, OVERLAY_DURATION);
    OnSceneLoadedCallback.Raise(scene);
    m_isLoading = false;
    co_await ChangeMusic(scene);
}

Routine LoadingManager::ChangeMusic(SCENE_TYPE scene) {
    const bool isLevel = scene == SCENE_TYPE::GAME_SCENE;
    if (isLevel) AudioManager::LoadMusicData(Music::GAMEPLAY_BOSS_1);
    AudioManager::Instance().ChangeBGM(isLevel ? Music::GAMEPLAY_1 : Music::MAIN_MENU, AUDIO_FADE_DURATION,
                                       AUDIO_FADE_DURATION);
    co_await WaitRealSeconds(AUDIO_FADE_DURATION);
    // In a level that would release the boss music again, and the last wave would wait for it.
    if (!isLevel) AudioManager::Instance().UnloadUnusedMusic();
}

void LoadingManager::ShowOverlay(float alpha) {
    Tweens::Kill(*m_overlay);
    m_overlay->SetActive(true);
    m_overlay->SetAlpha(alpha);
}

void LoadingManager::FadeOverlay(float from, float to, float duration) {
    ShowOverlay(from);
    Tweens::Fade(*m_overlay, to, duration).SetEase(Ease::Linear).SetRealTime().OnComplete([this, to] {
        m_overlay->SetActive(to > 0);
    });
}

void LoadingManager::LoadCardMenuSceneAdditive() {
    if (m_coveredScene) return;
    m_coveredScene = Scenes::Active();
    m_coveredScene->SetInputEnabled(false);
    Scenes::LoadAdditive(SceneName(SCENE_TYPE::CARD_MENU_SCENE));
}

void LoadingManager::UnloadCardMenuScene() {
    if (!m_coveredScene) {
        spdlog::info("No previous scene found");
    } else if (!m_cardSceneUnload.IsRunning()) {
        m_cardSceneUnload = Start(UnloadCardScene());
    }
}

Routine LoadingManager::UnloadCardScene() {
    Scenes::Unload(SceneName(SCENE_TYPE::CARD_MENU_SCENE));
    co_await WaitForScenes();
    if (m_coveredScene) m_coveredScene->SetInputEnabled(true);
    m_coveredScene = {};
    OnCardSceneUnloadedCallback.Raise(SCENE_TYPE::CARD_MENU_SCENE);
}

void LoadingManager::ShowProgressUI() {
    if (IsProgressing()) return;
    m_progressUI->SetActive(true);
    // It blocks at once but shows a moment later, so that a quick save does not make the screen flash.
    m_progressUI->SetOpacity(0);
    Tweens::Kill(*m_progressUI);
    Tweens::FadeTree(*m_progressUI, 1, PROGRESS_FADE).SetDelay(PROGRESS_FADE).SetRealTime();
}

void LoadingManager::HideProgressUI() { m_progressUI->SetActive(false); }

void LoadingManager::QuitGame() {
    CommonAgent::Instance().callDialogBox(
        "", QuitQuestion(Language::CurrentLanguage()), Language::Get("ui_yes"), Language::Get("ui_no"),
        [](bool confirmed) {
            if (confirmed) Application::Quit();
        },
        /*cancellable=*/true);
}

}  // namespace mv
