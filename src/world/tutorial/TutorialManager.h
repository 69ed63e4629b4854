// Runs the tutorial of a level: at each of the player's turns it shows the scripted steps, lets through only the move
// that a step asks for, steers the robots in theirs, and marks the tutorial done when the level is won.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <vector>

#include "board/BoardTypes.h"
#include "engine/scene/Node.h"
#include "foundation/Enum.h"
#include "world/tutorial/TutorialData.h"

namespace mv {

class BoardManager;
class Tile;
class GameManager;
class PathEffect;
class PopupUIBase;

// One flag for each kind of tile.
using TileTypeFlags = std::array<bool, ENUM_COUNT<TILE_TYPE>>;
class PopupTutorialControlUI;
class PowerSlot;

namespace TutorialLevelRules {
// The first set, in their order, that is not done and that is written for this level.
std::optional<std::size_t> ChooseSet(const std::vector<TutorialSet>& sets, WORLD_TYPE world, ZONE_TYPE zone,
                                     ZONE_DIFFICULTY_TYPE difficulty, LEVEL_TYPE levelType, int levelIndex);
// A wave's steps leave the list once shown; a turn's stay, as no turn comes twice.
std::deque<TutorialEvent> TakePlayerEvents(std::vector<TutorialEvent>& events, int step, int wave);
// The tile type of the first refill step whose type was dropped, or TOTAL.
TILE_TYPE FirstDroppedType(const std::vector<TutorialEvent>& events, const TileTypeFlags& dropped);
// Takes every refill step of that type out of the list, in their order.
std::deque<TutorialEvent> TakeRefillEvents(std::vector<TutorialEvent>& events, TILE_TYPE type);
// The pieces on the board of the kind that a step brings in, which its message keeps in sight. The portal walls lie
// around the board, not on it.
std::vector<Tile*> PiecesOfNewKind(const BoardManager& board, TUTORIAL_NEW_TILE_TYPE kind);
}  // namespace TutorialLevelRules

// The game scene holds one, as the node "LevelTutorial".
class TutorialManager : public Node {
public:
    // Null outside a level.
    static TutorialManager* Instance() { return m_instance; }

    // Called by the scene for the level in the session; also by tests.
    void InitTutorialManager(WORLD_TYPE world, ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty, LEVEL_TYPE levelType,
                             int levelIndex);
    void ActivateTutorial(BOARD_STATE state, int wave);
    // False when there was nothing more to show.
    bool ShowNextPlayerEvent();
    void CompleteTutorial();
    // The kinds of tile that the last refill dropped.
    void SetTileRefillStates(const TileTypeFlags& states) { m_tileRefillStates = states; }
    bool HasTutorial() const { return m_tutorialSet.has_value(); }
    // The step on screen, if any.
    const TutorialEvent* ShownStep() const { return m_playerEvent ? &*m_playerEvent : nullptr; }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void ShowPlayerEvent(const TutorialEvent& event);
    void ShowMessageEvent(const TutorialEvent& event);
    void MoveMonsters();
    void OnControl();
    void GoOnFromMessage(DIRECTION flick);
    void TakeSwipe(DIRECTION dir);
    void ShowPowerEvent(const TutorialEvent& event);
    PowerSlot* FindEquippedPowerSlot() const;
    bool IsShowing(TUTORIAL_EVENT_TYPE type) const;
    void OnPopupEnter(const PopupUIBase& popup);
    void OnPopupExit(const PopupUIBase& popup);
    void QueueRefillEvents();
    void ShowRefillTile(const TutorialEvent& event);
    // None for a part that the display lacks.
    Node* HudPart(HUD_TYPE hud) const;
    void ShowTileHighlights(const TutorialEvent& event);
    void ShowPath(const TutorialEvent& event);
    void KeepPathInSight();
    // The alien, and the pieces that the step's words name.
    void KeepNamedInSight(const TutorialEvent& event);
    void HideStep();

    static inline TutorialManager* m_instance = nullptr;
    GameManager* m_manager = nullptr;
    std::vector<TutorialSet> m_tutorialSets;
    std::optional<std::size_t> m_tutorialSet;
    // The chosen set's steps, used up as the level goes on.
    TutorialSet m_script;
    int m_playerSteps = 0;
    // Tells a step that was left out, and replaced by the next, from one that is on screen.
    int m_shownEvents = 0;
    int m_monsterSteps = 0;
    std::deque<TutorialEvent> m_playerEventQueue;
    std::optional<TutorialEvent> m_playerEvent;
    PopupTutorialControlUI* m_popup = nullptr;
    // Lies on the board, so that the preview is drawn among the tiles.
    PathEffect* m_pathEffect = nullptr;
    TileTypeFlags m_tileRefillStates{};
};

}  // namespace mv
