// Shows what a power would act on while its card is dragged over the board.
#pragma once

#include <vector>

#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"

namespace mv {

class BoardManager;
class Tile;
struct PowerTarget;

class PowerHighlights : public Node {
public:
    // `animated` is for the first aim of a drag, which starts the tiles' own pulsing or blinking.
    void Show(const BoardManager& board, const PowerTarget& target, bool animated);
    void HideMarks();
    // Ends the pulsing and blinking.
    void ReleaseTiles();

private:
    struct TargetedTile {
        Tile* tile;
        Tween tween;
    };

    void OnCreate() override;
    Sprite& TakeMark(std::vector<Sprite*>& pool);
    void MarkArea(const BoardManager& board, const std::vector<Vec2i>& cells);
    void MarkTargets(const BoardManager& board, const std::vector<Vec2i>& cells);

    Node* m_wallHighlight = nullptr;
    Node* m_boardHighlight = nullptr;
    std::vector<Sprite*> m_tileHighlights;
    std::vector<Sprite*> m_targetHighlights;
    std::vector<TargetedTile> m_targetedTiles;
};

}  // namespace mv
