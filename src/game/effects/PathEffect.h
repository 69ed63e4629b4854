// Previews the alien's slide for the tutorial: one scrolling strip for each straight stretch.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"

namespace mv {

class BoardManager;
enum class DIRECTION;

class PathEffect : public Node {
public:
    void InitPathEffect(BoardManager& manager);
    // Only arrows bend the path, each of them once, and only the edge or, when asked, a robot ends it.
    void ShowPathEffects(DIRECTION startDir, bool blockedByRobot);
    void HidePathEffect();
    // While shown: the alien, each stretch of its slide, and the tiles that turn and end it.
    std::vector<Node*> Parts() const;

protected:
    void Update() override;

private:
    void ResetPathEffect();
    void LayStrip(Vec2i firstCell, int cellCount, DIRECTION dir);

    BoardManager* m_boardManager = nullptr;
    std::vector<Sprite*> m_sprites;
    std::vector<Handle<Node>> m_stops;
    bool m_animating = false;
    float m_time = 0;
};

}  // namespace mv
