/*
 * Holds the one tree of nodes and moves it through a frame. Scene changes are only queued when
 * asked for, and `ApplyRequests` carries them out in one batch; doomed nodes likewise wait for
 * `DestroyDoomed`. Both updates first start what is enabled and not yet started, then walk the
 * list this leaves. The `Scenes` and `Screen` functions reach the tree through `Current`, which
 * throws when there is none.
 */
#include "engine/scene/SceneTree.h"

#include <algorithm>

#include "engine/layout/LayoutBuilder.h"
#include "engine/render/Pictures.h"
#include "engine/tween/Tween.h"

namespace mv {
namespace {

SceneTree* g_current = nullptr;

float ClampHeight(float height) { return std::clamp(height, Screen::MIN_HEIGHT, Screen::MAX_HEIGHT); }

std::vector<std::string> NamesOf(const std::vector<Scene*>& scenes) {
    std::vector<std::string> names;
    for (const Scene* scene : scenes) names.push_back(scene->Name());
    return names;
}

}  // namespace

SceneTree::SceneTree(float screenHeight) : m_screenHeight(ClampHeight(screenHeight)) {
    g_current = this;
    m_root.m_isLive = m_root.m_created = m_root.m_enabled = true;
    m_persistent = &m_root.Add();
    m_persistent->SetName("Persistent");
    m_camera = &m_root.Add();
    m_camera->SetName("Camera");
    // Unnamed and empty, so that `Active` and `Top` have a scene to return before the first load.
    m_scenes.push_back(&m_root.Add<Scene>());
}

SceneTree::~SceneTree() {
    // Scenes go first: their nodes may still use the persistent managers while they end.
    for (Scene* scene : m_scenes) scene->RunDestruction();
    m_persistent->RunDestruction();
    Routines::StopAll();
    Tweens::KillAll();
    while (!m_root.m_children.empty()) m_root.m_children.pop_back();
    // Cleared once the children are gone, as their destructors may still ask for the current tree.
    g_current = nullptr;
}

SceneTree& SceneTree::Current() {
    if (!g_current) throw std::logic_error("No engine is running");
    return *g_current;
}

void SceneTree::Request(Change change, std::string scene) { m_requests.emplace_back(change, std::move(scene)); }

void SceneTree::ApplyRequests() {
    if (m_requests.empty()) return;
    const std::vector<std::string> left = NamesOf(m_scenes);
    // The queue is emptied first, so a request made while a scene ends or is built waits for the
    // next call.
    for (const auto& request : std::exchange(m_requests, {})) {
        const std::string& name = request.second;
        if (request.first == Change::Remove) {
            // Takes each additive scene of that name but spares the front one: removing B from A,
            // B, C, B leaves A, C.
            RemoveScenes([&](const Scene& scene) { return scene.Name() == name && &scene != m_scenes.front(); });
            continue;
        }
        if (request.first == Change::Replace) {
            RemoveScenes([](const Scene&) { return true; });
            // A tween still running would move the camera off the origin again.
            Tweens::Kill(*m_camera);
            m_camera->SetPosition({0, 0});
        }
        AddScene(name);
    }
    Pictures::ChangeScenes(m_root, left, NamesOf(m_scenes));
}

void SceneTree::AddScene(const std::string& name) {
    Scene& scene = m_root.Add<Scene>();
    scene.SetName(name);
    // Listed before it is built, so `Top` is already this scene while its nodes are made. Without
    // a layout it stays loaded, named but empty.
    m_scenes.push_back(&scene);
    if (std::unique_ptr<Node> root = LayoutBuilder::BuildScene(name)) scene.Attach(std::move(root));
}

void SceneTree::RemoveScenes(const std::function<bool(const Scene&)>& matches) {
    // Backwards, so that erasing leaves the indices still to visit unchanged.
    for (std::size_t i = m_scenes.size(); i-- > 0;) {
        if (!matches(*m_scenes[i])) continue;
        DestroyNow(*m_scenes[i]);
        m_scenes.erase(m_scenes.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void SceneTree::CollectEnabled(Node& node) {
    m_enabled.push_back(&node);
    for (const std::unique_ptr<Node>& child : node.m_children) {
        if (child->m_enabled) CollectEnabled(*child);
    }
}

// Leaves the enabled nodes in `m_enabled`. A start step can enable more nodes, which start in turn.
void SceneTree::StartNewNodes() {
    // Ends with a pass that starts nothing, so the list is up to date. If starting A enables B,
    // the first pass starts A, the second B, and the third only collects.
    for (bool anyStarted = true; anyStarted;) {
        anyStarted = false;
        m_enabled.clear();
        CollectEnabled(m_root);
        for (Node* node : m_enabled) {
            if (node->m_started || !node->m_enabled) continue;
            node->m_started = anyStarted = true;
            node->OnStart();
        }
    }
}

void SceneTree::Update() {
    StartNewNodes();
    for (Node* node : m_enabled) {
        if (node->m_enabled) node->Update();
    }
}

void SceneTree::LateUpdate() {
    // Nodes enabled during `Update` start here, and so get a late update before their first
    // update.
    StartNewNodes();
    for (Node* node : m_enabled) {
        if (node->m_enabled) node->LateUpdate();
    }
}

void SceneTree::DestroyDoomed() {
    while (!m_doomed.empty()) {
        // Ending a node may doom others, so the batch is moved out before it is walked and the
        // outer loop takes the new ones.
        for (const Handle<Node>& node : std::exchange(m_doomed, {})) {
            // Skips a node that went with an earlier one, as when a parent and its child are both
            // doomed.
            if (node) DestroyNow(*node);
        }
    }
}

void SceneTree::DestroyNow(Node& node) {
    node.RunDestruction();
    node.Walk([](Node& each) { each.EndLifetime(); }, /*includeInactive=*/true);
    // Ends the orphaned routines too, while their locals can still reach the nodes.
    Routines::StopAll(node);
    node.Detach();
}

void SceneTree::SetScreenHeight(float height) {
    // Taken after clamping, so nodes move only by what the screen really changes: from 960 to 1386
    // is 426, which lifts a node with anchor 0.5 by 213.
    const float change = ClampHeight(height) - m_screenHeight;
    m_screenHeight += change;
    m_root.Walk(
        [change](Node& node) {
            node.m_position.y += node.m_anchor * change;
            if (node.m_size) node.m_size->y += node.m_grow * change;
        },
        /*includeInactive=*/true);
}

void Scenes::Load(std::string name) { SceneTree::Current().Request(SceneTree::Change::Replace, std::move(name)); }
void Scenes::LoadAdditive(std::string name) { SceneTree::Current().Request(SceneTree::Change::Add, std::move(name)); }
void Scenes::Unload(std::string name) { SceneTree::Current().Request(SceneTree::Change::Remove, std::move(name)); }
bool Scenes::IsLoading() { return SceneTree::Current().HasRequests(); }
// Relies on the list having a front, which is why `Remove` spares it.
Scene& Scenes::Active() { return *SceneTree::Current().Loaded().front(); }
Scene& Scenes::Top() { return *SceneTree::Current().Loaded().back(); }
Node& Scenes::Persistent() { return SceneTree::Current().Persistent(); }
Node& Scenes::Root() { return SceneTree::Current().Root(); }
Node& Scenes::Camera() { return SceneTree::Current().Camera(); }

Node* Scenes::FindByTag(std::string_view tag) {
    Node* found = nullptr;
    Root().Walk([&](Node& node) {
        if (!found && node.Tag() == tag) found = &node;
    });
    return found;
}

float Screen::Height() { return SceneTree::Current().ScreenHeight(); }
void Screen::SetHeight(float height) { SceneTree::Current().SetScreenHeight(height); }

}  // namespace mv
