// The engine's side of the scene tree: its root, the pending scene changes and the steps of a frame.
#pragma once

#include "engine/scene/Scenes.h"

namespace mv {

class SceneTree {
public:
    explicit SceneTree(float screenHeight);
    ~SceneTree();
    static SceneTree& Current();

    enum class Change { Replace, Add, Remove };
    void Request(Change change, std::string scene);
    bool HasRequests() const { return !m_requests.empty(); }
    void Doom(Node& node) { m_doomed.emplace_back(node); }

    void ApplyRequests();
    void Update();
    void LateUpdate();
    void DestroyDoomed();

    Node& Root() { return m_root; }
    Node& Persistent() const { return *m_persistent; }
    Node& Camera() const { return *m_camera; }
    // The active scene first, then the additive ones.
    const std::vector<Scene*>& Loaded() const { return m_scenes; }
    float ScreenHeight() const { return m_screenHeight; }
    void SetScreenHeight(float height);

private:
    void AddScene(const std::string& name);
    void RemoveScenes(const std::function<bool(const Scene&)>& matches);
    void CollectEnabled(Node& node);
    void StartNewNodes();
    static void DestroyNow(Node& node);

    Node m_root;
    Node* m_persistent;
    Node* m_camera;
    std::vector<Scene*> m_scenes;
    std::vector<std::pair<Change, std::string>> m_requests;
    std::vector<Handle<Node>> m_doomed;
    std::vector<Node*> m_enabled;
    float m_screenHeight;
};

}  // namespace mv
