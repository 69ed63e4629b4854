// Performs every scene change, and owns the busy indicator.
#pragma once

#include "foundation/SceneType.h"
#include "foundation/Singleton.h"

namespace mv {

class Sprite;
class StoryController;

class LoadingManager : public PersistentManager<LoadingManager> {
public:
    // A change was accepted; the old scene is still there.
    Event<> OnSceneLeavingCallback;
    // Only after a change with the loading screen.
    Event<SCENE_TYPE> OnSceneLoadedCallback;
    Event<SCENE_TYPE> OnCardSceneUnloadedCallback;

    // The file under "Scenes/": Intro, LoginMenu, MainMenu, HiveMenu, Game, EvolveMenu, CardMenu, GalleryMenu, Loading.
    static std::string SceneName(SCENE_TYPE scene);

    // Ignored while another change runs.
    void LoadScene(SCENE_TYPE scene, bool showLoading = true);
    bool IsLoading() const { return m_isLoading; }
    // The scene that is there now, and the target of the last change with the loading screen.
    static SCENE_TYPE LoadedScene();
    SCENE_TYPE CurrentScene() const { return m_currentScene; }

    // Puts the card-pack scene on top of the current one, which takes no touches until it is unloaded.
    void LoadCardMenuSceneAdditive();
    void UnloadCardMenuScene();
    bool IsCardSceneOnTop() const { return static_cast<bool>(m_coveredScene); }

    // The current scene's story pages, made on first use.
    template <class T = StoryController>
    T& InitStoryController() {
        if (!m_storyController) m_storyController = Scenes::Active().Instantiate<T>("world/StoryController");
        return static_cast<T&>(*m_storyController);
    }

    // A flag, not a counter. It blocks all touches but those on error boxes. Screens use `BusyScope`.
    void ShowProgressUI();
    void HideProgressUI();
    bool IsProgressing() const { return m_progressUI->IsActive(); }

    // Asks first.
    static void QuitGame();

protected:
    void OnCreate() override;

private:
    Routine ChangeScene(SCENE_TYPE scene);
    static Routine ChangeMusic(SCENE_TYPE scene);
    Routine UnloadCardScene();
    // At that opacity at once, with no fade running.
    void ShowOverlay(float alpha);
    void FadeOverlay(float from, float to, float duration);

    Node* m_progressUI = nullptr;
    Sprite* m_overlay = nullptr;
    RoutineHandle m_cardSceneUnload;
    Handle<Scene> m_coveredScene;
    Handle<Node> m_storyController;
    SCENE_TYPE m_currentScene = SCENE_TYPE::LOGIN_MENU_SCENE;
    bool m_isLoading = false;
};

}  // namespace mv
