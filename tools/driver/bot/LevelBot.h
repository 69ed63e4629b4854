// Plays the level on screen through real touches. It throws when the game stalls or the board is unsound.
#pragma once

#include <optional>

#include "data/enums/BoardEnums.h"
#include "driver/Hands.h"

namespace mv {

class BoardManager;
class GameManager;

class LevelBot {
public:
    enum class Outcome { Won, Lost, GaveUp };

    // The game scene must be loaded.
    explicit LevelBot(Hands& hands);

    // Until the score screen begins. It declines every revive.
    Outcome PlayLevel();
    // Cards, arrows and one swipe.
    void PlayTurn();
    // Closes the introductions of new robots and of new tiles on the way. False when the level has ended instead.
    bool WaitForMove();

    void Swipe(DIRECTION direction);
    void TapCell(Vec2i cell);
    // Presses the slot and drags its card until it aims at the cell; `Hands::Lift` plays it.
    void AimCard(int slot, Vec2i cell);
    void PlayCard(int slot, Vec2i cell);
    // Where the slot's card would hit most; none when it would hit nothing.
    std::optional<Vec2i> BestCellFor(int slot) const;
    void DeclineRevive();

    GameManager& Game() const { return m_game; }
    Vec2 WorldPositionOf(Vec2i cell) const;

private:
    bool HasEnded() const;
    bool IsWorthPlaying(int slot) const;

    Hands& m_hands;
    GameManager& m_game;
    BoardManager& m_board;
};

}  // namespace mv
