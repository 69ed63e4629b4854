// Previews the alien's slide for the tutorial: one scrolling strip for each straight stretch.
#pragma once

#include <vector>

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

protected:
    void Update() override;

private:
    void ResetPathEffect();
    void LayStrip(Vec2i firstCell, int cellCount, DIRECTION dir);

    BoardManager* m_boardManager = nullptr;
    std::vector<Sprite*> m_sprites;
    bool m_animating = false;
    float m_time = 0;
};

}  // namespace mv
