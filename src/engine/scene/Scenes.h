// The scenes that are loaded, and the nodes that outlast them.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Node.h"

namespace mv {

// Holds the root node of "Scenes/<name>.json" and whatever is added beside it. It bears the scene's name.
class Scene : public Node {
public:
    bool IsInputEnabled() const { return m_inputEnabled; }
    void SetInputEnabled(bool enabled) { m_inputEnabled = enabled; }

private:
    bool m_inputEnabled = true;
};

namespace Scenes {

// These take effect at the start of the next frame, in the order asked. `Load` replaces every loaded scene; an additive
// scene is drawn and touched above the earlier ones, whatever their layers.
void Load(std::string name);
void LoadAdditive(std::string name);
void Unload(std::string name);
bool IsLoading();

// The scene of the last `Load`; before the first, an empty one.
Scene& Active();
// The last additive scene, or else the active one.
Scene& Top();
// Parent of the nodes that survive scene changes. They update first, and are drawn and touched with the top scene.
Node& Persistent();
// Parent of all the above.
Node& Root();
// Its position moves the view: tween it to shake the screen. Loading a scene puts it back at the origin.
Node& Camera();

// These look at active nodes only.
Node* FindByTag(std::string_view tag);
template <class T>
T* Find() {
    const std::vector<T*> found = Root().FindAll<T>();
    return found.empty() ? nullptr : found.front();
}

}  // namespace Scenes

// The visible area: the origin is its centre and y is up.
namespace Screen {

inline constexpr float WIDTH = 640;
inline constexpr float MIN_HEIGHT = 960;
inline constexpr float MAX_HEIGHT = 1386;

float Height();
// Moves and grows the anchored nodes to suit.
void SetHeight(float height);
inline float Top() { return Height() / 2; }
inline float Bottom() { return -Height() / 2; }
inline Rect Bounds() { return Rect::Around({0, 0}, {WIDTH, Height()}); }

}  // namespace Screen
}  // namespace mv
