/*
 * Plays the level in view by touches through Hands, while reading the game's state directly.
 * PlayLevel alternates WaitForMove, which clears popups and tutorial steps until the board is the
 * player's and then audits it, with PlayTurn, which plays worthwhile cards, turns arrows and
 * swipes. A tutorial step cuts a turn short; the next WaitForMove deals with it and the turn
 * starts over from the first slot. Stalls, board faults and ignored touches throw, so a false from
 * WaitForMove means that the level has ended.
 */
#include "driver/bot/LevelBot.h"

#include <fmt/ranges.h>

#include "account/session/GameSession.h"
#include "board/BoardAudit.h"
#include "data/powers/Power.h"
#include "driver/TutorialChecks.h"
#include "driver/bot/MovePlanner.h"
#include "foundation/Enum.h"
#include "game/GameManager.h"
#include "game/hud/HUDManager.h"
#include "game/hud/PowerSlot.h"
#include "game/level/LevelManager.h"
#include "ui/popup/PopupManager.h"
#include "units/alien/Alien.h"
#include "units/monsters/TileMonster.h"
#include "units/powers/PowerManager.h"
#include "world/tutorial/PopupTutorialControlUI.h"

namespace mv {
namespace {

constexpr int MAX_TURNS = 150;
// Seven robots with slow powers, their towers and the next wave all fit.
constexpr float TURN_PATIENCE = 60;
// Kept back from cards, for turning arrows.
constexpr int SPARE_MANA = 1;
// In turns. Undoing every move would get it nowhere.
constexpr int DEJAVU_INTERVAL = 5;
constexpr int ROBOT_CELL_WORTH = 5;

GameManager& GameOnScreen() {
    auto* game = Scenes::Find<GameManager>();
    if (!game) throw std::runtime_error("No level is on screen");
    return *game;
}

}  // namespace

// m_board is taken from m_game, so m_game must stay declared before it.
LevelBot::LevelBot(Hands& hands) : m_hands(hands), m_game(GameOnScreen()), m_board(m_game.Board()) {}

LevelBot::Outcome LevelBot::PlayLevel() {
    while (WaitForMove()) {
        if (m_game.Level().CurrentTurn() > MAX_TURNS) return Outcome::GaveUp;
        PlayTurn();
    }
    const bool isWon = GameSession::Instance().GetIsWin();
    if (!isWon) DeclineRevive();
    m_hands.WaitUntil([this] { return m_game.GetGameState() == GAME_STATE::SCORE_MENU; }, "the score screen");
    return isWon ? Outcome::Won : Outcome::Lost;
}

bool LevelBot::HasEnded() const { return m_game.GetGameState() == GAME_STATE::END_GAME; }

bool LevelBot::WaitForMove() {
    // This condition also acts: while it is polled it closes popups and taps tutorial messages. A
    // step that waits for something else keeps it false until the step goes or the patience runs
    // out.
    const auto isReady = [this] {
        const PopupUIBase* popup = m_game.Popups().GetTopPopup();
        if (popup && popup->PopupUIType() == POPUP_TYPE::NEW_MONSTER_INFO) m_hands.Tap("NEW_MONSTER_INFO/Cancel");
        if (const PopupTutorialControlUI* step = TutorialStepOnScreen()) {
            if (step->WaitsForMessageTap()) m_hands.Tap("TUTORIAL_CONTROL/Message");
            return false;
        }
        // A shaking screen would spoil its aim.
        const bool isSteady = !Tweens::IsTweening(Scenes::Camera());
        return HasEnded() || (!popup && isSteady && m_game.IsPlaying() && m_board.IsPlayerPhase());
    };
    try {
        m_hands.WaitUntil(isReady, "the player's move", TURN_PATIENCE);
    } catch (const std::runtime_error& error) {
        // The timeout alone says little, so the game and board states at that moment are added to
        // it.
        throw std::runtime_error(fmt::format("Stall in {}, {}: {}", EnumName(m_game.GetGameState()),
                                             EnumName(m_board.BoardState()), error.what()));
    }
    if (HasEnded()) return false;
    const std::vector<std::string> faults = BoardAudit::FindFaults(m_board);
    if (faults.empty()) return true;
    throw std::runtime_error(fmt::format("In turn {}: {}", m_game.Level().CurrentTurn(), fmt::join(faults, "; ")));
}

void LevelBot::PlayTurn() {
    for (int slot = 0; slot < GameManager::POWER_SLOT_COUNT; ++slot) {
        // Each slot is judged afresh, since the card before it may have changed the mana, the
        // board or the alien's power.
        const std::optional<Vec2i> cell = IsWorthPlaying(slot) ? BestCellFor(slot) : std::nullopt;
        if (!cell) continue;
        PlayCard(slot, *cell);
        // A step that came as the card was dragged took the touch: the turn is played again once it is read.
        if (TutorialStepOnScreen()) return;
        if (m_board.IsPlayerPhase()) throw std::runtime_error(fmt::format("The card of slot {} was not played", slot));
        if (!WaitForMove()) return;
    }
    // Planned only after the last card, on the board that the cards have left. The arrows are
    // tapped before the swipe because the plan assumes them already turned.
    const PlannedMove move = PlanMove(m_board);
    for (const auto& [cell, taps] : move.arrowTurns) {
        for (int tap = 0; tap < taps; ++tap) TapCell(cell);
    }
    Swipe(move.swipe);
    if (TutorialStepOnScreen()) return;
    if (m_board.IsPlayerPhase()) throw std::runtime_error("The alien ignored a swipe");
}

bool LevelBot::IsWorthPlaying(int slot) const {
    const Power* power = m_game.EquippedPower(slot);
    const PowerSlot& button = *m_game.HUD().PowerSlots().at(slot);
    if (!power || !button.CardData() || button.IsUsed()) return false;
    // With an interval of 5, such a card is considered in turns 5, 10, 15 and so on.
    if (PowerManager::IsPowerDejavu(power) && m_game.Level().CurrentTurn() % DEJAVU_INTERVAL != 0) return false;
    const Alien& alien = *m_board.m_alien;
    const bool wearsOne = power->m_powerAtt->m_powerType == POWER_ATT_TYPE::ALIEN_POWER && alien.AlienPower();
    // A card that costs 3 needs 4 mana, so that one is left for an arrow.
    return !wearsOne && alien.IsManaEnough(power->GetManaCost() + SPARE_MANA);
}

std::optional<Vec2i> LevelBot::BestCellFor(int slot) const {
    // A copy, so that trying out targets leaves the equipped power as it was.
    Power power = *m_game.EquippedPower(slot);
    power.SetUser(m_board.m_alien);
    std::optional<Vec2i> best;
    int bestWorth = -1;
    for (const Vec2i& cell : BoardManager::Footprint({0, 0}, {GameUtils::BOARD_WIDTH, GameUtils::BOARD_HEIGHT})) {
        power.SetTargetGrid(cell);
        const PowerTarget target = m_board.m_powerManager->GetPowerTarget(power);
        int worth = 0;
        // A target over two robots and three other cells is worth 2 * 5 + 3 = 13. On a tie the
        // cell tried first stays.
        for (const Vec2i& hit : target.m_gridList) worth += AsMonster(m_board.TileAt(hit)) ? ROBOT_CELL_WORTH : 1;
        if (!target.HasTarget() || worth <= bestWorth) continue;
        best = cell;
        bestWorth = worth;
    }
    return best;
}

Vec2 LevelBot::WorldPositionOf(Vec2i cell) const {
    return m_board.m_tileRoot->ToWorld(GameUtils::GetTilePosition(cell));
}

void LevelBot::Swipe(DIRECTION direction) { m_hands.Swipe(GameUtils::GetMoveFromDirection(direction)); }

void LevelBot::TapCell(Vec2i cell) { m_hands.TapAt(WorldPositionOf(cell)); }

void LevelBot::AimCard(int slot, Vec2i cell) {
    // The point a card aims at differs from the point under the finger. Taking the difference off
    // the cell's position puts the aim, not the finger, on the cell.
    const Vec2 aimAboveFinger =
        GameManager::GetTouchPositionInWorld(true) - GameManager::GetTouchPositionInWorld(false);
    const Vec2 from = m_game.HUD().PowerSlots().at(slot)->WorldPosition();
    const Vec2 to = WorldPositionOf(cell) - aimAboveFinger;
    m_hands.Press(from);
    m_hands.MoveTo(Lerp(from, to, 0.7f));
    m_hands.MoveTo(to);
}

void LevelBot::PlayCard(int slot, Vec2i cell) {
    AimCard(slot, cell);
    m_hands.Lift();
}

void LevelBot::DeclineRevive() {
    m_hands.Tap("REVIVE_PLAYER/Cancel");
    m_hands.Tap("MESSAGE_BOX/Confirm");
}

}  // namespace mv
