// Checks that a board at rest is in one piece, for tests and for the driver's level bot.
#pragma once

#include <string>
#include <vector>

#include "board/BoardManager.h"

namespace mv {

class BoardAudit {
public:
    // A sentence for each broken rule; none for a sound board. Ask in the player's phase, when nothing slides.
    static std::vector<std::string> FindFaults(const BoardManager& board);

private:
    explicit BoardAudit(const BoardManager& board) : m_board(board) {}

    void CheckFootprints();
    void CheckStrays();
    void CheckLists();
    template <class Piece>
    void CheckList(const std::vector<Piece*>& list, const std::function<bool(Tile&)>& belongs, std::string_view name);
    void CheckPairs(const BoardManager::PairedTiles& pairs);
    void CheckWalls();
    void Expect(bool holds, const Tile& tile, std::string_view otherwise);

    const BoardManager& m_board;
    std::vector<std::string> m_faults;
};

}  // namespace mv
