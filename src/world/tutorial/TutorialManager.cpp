/*
 * Plays a scripted tutorial on top of a running level. On start it picks one script for the level
 * and subscribes to the game's, board's and popups' callbacks, which drive everything after that.
 * At a player turn the due steps are put into a queue, and ShowNextPlayerEvent moves them one by
 * one into m_playerEvent, the step on screen, and sets up the popup for it. The player's touches
 * and the closing of popups come back through OnControl and OnPopupExit, which go on to the next
 * step or pass a swipe to the game. At the monsters' attack the script's directions are handed to
 * the tagged monsters instead.
 */
#include "world/tutorial/TutorialManager.h"

#include <spdlog/spdlog.h>

#include <array>
#include <functional>

#include "account/session/GameSession.h"
#include "account/session/ZoneManager.h"
#include "backend/ParseManager.h"
#include "board/BoardManager.h"
#include "board/tiles/SpecialTiles.h"
#include "board/tiles/Tile.h"
#include "board/walls/Walls.h"
#include "data/levels/LevelData.h"
#include "foundation/Enum.h"
#include "foundation/GameUtils.h"
#include "foundation/Global.h"
#include "game/GameManager.h"
#include "game/effects/PathEffect.h"
#include "game/hud/HUDManager.h"
#include "game/hud/PowerSlot.h"
#include "game/level/LevelManager.h"
#include "ui/popup/PopupManager.h"
#include "units/alien/Alien.h"
#include "units/monsters/MonsterManager.h"
#include "units/monsters/TileMonster.h"
#include "units/powers/PowerManager.h"
#include "world/tutorial/PopupTutorialControlUI.h"

namespace mv {
namespace {

// The parts of the heads-up display, by `HUD_TYPE`.
constexpr std::array<const char*, 8> HUD_PARTS{"HP",    "Mana",   "Melee",   "Weapon",
                                               "Arrow", "Potion", "Crystal", "TurnPlate"};

// Matches by the set's own world type, and each kind of world compares different things: a zone
// level its zone, difficulty and index, a daily level the day's level number, and the colour world
// nothing beyond the world itself.
bool IsForLevel(const TutorialSet& set, WORLD_TYPE world, ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty,
                LEVEL_TYPE levelType, int levelIndex) {
    switch (set.m_worldType) {
        // The difficulty tells the main world from the parallel one.
        case WORLD_TYPE::MAIN_WORLD:
        case WORLD_TYPE::PARALLEL_WORLD:
            // The `world` argument is not compared here; zone, difficulty and index must all
            // agree.
            return zone == set.m_zone && difficulty == set.m_difficulty && levelIndex == set.m_levelIndex;
        case WORLD_TYPE::DAILY_WORLD:
            // The index comes from ParseManager, not from `levelIndex`, which plays no part for a
            // daily level.
            return levelType == LEVEL_TYPE::DAILY && ParseManager::Instance().GetDailyEventLevel() == set.m_levelIndex;
        // A set for the colour world fits whichever of its levels is played. A set with some other
        // world type fits nothing.
        default: return world == WORLD_TYPE::COLOR_WORLD && set.m_worldType == WORLD_TYPE::COLOR_WORLD;
    }
}

}  // namespace

namespace TutorialLevelRules {

// The result is an index into `sets`, so it holds only while that vector keeps its order. With a
// finished set at 0, one for another level at 1 and a fitting one at 2, it returns 2.
std::optional<std::size_t> ChooseSet(const std::vector<TutorialSet>& sets, WORLD_TYPE world, ZONE_TYPE zone,
                                     ZONE_DIFFICULTY_TYPE difficulty, LEVEL_TYPE levelType, int levelIndex) {
    for (std::size_t i = 0; i < sets.size(); ++i) {
        // Skipping finished sets lets a second set for the same level have its turn once the first
        // is done.
        if (ParseManager::Instance().IsTutorialCompleted(sets[i].m_tutorialKey)) continue;
        if (IsForLevel(sets[i], world, zone, difficulty, levelType, levelIndex)) return i;
    }
    return std::nullopt;
}

// Wave steps and turn steps are matched against different counters but share one queue, in script
// order. With step 3 and wave 1, a script of wave 1, turn 3, turn 4 queues the first two and keeps
// turn 3 and turn 4 in the list.
std::deque<TutorialEvent> TakePlayerEvents(std::vector<TutorialEvent>& events, int step, int wave) {
    std::deque<TutorialEvent> queue;
    std::erase_if(events, [&](const TutorialEvent& event) {
        const bool isWaveEvent = event.m_isWave && event.m_step == wave;
        // The copy is made inside the predicate, before erase_if can move later elements over this
        // one.
        if (isWaveEvent || (!event.m_isWave && event.m_step == step)) queue.push_back(event);
        // A wave can last several turns, so a wave step left in the list would match again on the
        // next of them.
        return isWaveEvent;
    });
    return queue;
}

// The order of the script decides, not the order of the tile types: if two types were dropped, the
// one whose step is written first wins.
TILE_TYPE FirstDroppedType(const std::vector<TutorialEvent>& events, const TileTypeFlags& dropped) {
    for (const TutorialEvent& event : events) {
        // The check for a real value has to come first, because at() throws for an index beyond
        // the flags.
        if (IsRealValue(event.m_tileType) && dropped.at(ToIndex(event.m_tileType))) return event.m_tileType;
    }
    return TILE_TYPE::TOTAL;
}

// Steps of other types stay behind in their old order, for a later turn.
std::deque<TutorialEvent> TakeRefillEvents(std::vector<TutorialEvent>& events, TILE_TYPE type) {
    std::deque<TutorialEvent> queue;
    std::erase_if(events, [&](const TutorialEvent& event) {
        if (event.m_tileType != type) return false;
        queue.push_back(event);
        return true;
    });
    return queue;
}

std::vector<Tile*> PiecesOfNewKind(const BoardManager& board, TUTORIAL_NEW_TILE_TYPE kind) {
    // Narrows the board's tiles of one type down to those that pass the test; the vector is a
    // local one, so erasing from it takes nothing off the board.
    const auto keep = [&board](TILE_TYPE type, const std::function<bool(const Tile&)>& isOfKind) {
        std::vector<Tile*> pieces = board.GetTilesByType(type);
        std::erase_if(pieces, [&isOfKind](const Tile* tile) { return !isOfKind(*tile); });
        return pieces;
    };
    const auto stone = [](OBSTACLE_TYPE type) {
        // The type is captured by value because the returned test outlives this call. An
        // obstacle's tag is compared with the number of its OBSTACLE_TYPE.
        return [type](const Tile& tile) { return tile.TileTag() == ToInt(type); };
    };
    const auto any = [](const Tile&) { return true; };
    switch (kind) {
        case TUTORIAL_NEW_TILE_TYPE::BOUNCING_STONE: return keep(TILE_TYPE::OBSTACLE, stone(OBSTACLE_TYPE::BOUNCE));
        case TUTORIAL_NEW_TILE_TYPE::DYNAMITE_STONE: return keep(TILE_TYPE::OBSTACLE, stone(OBSTACLE_TYPE::EXPLOSION));
        case TUTORIAL_NEW_TILE_TYPE::PORTAL_TILE: return keep(TILE_TYPE::PORTAL, any);
        case TUTORIAL_NEW_TILE_TYPE::JUMP_TILE: return keep(TILE_TYPE::JUMP, any);
        case TUTORIAL_NEW_TILE_TYPE::MIMIC_TILE: return keep(TILE_TYPE::MIMIC, any);
        case TUTORIAL_NEW_TILE_TYPE::HOVER_ARROW:
            return keep(TILE_TYPE::DIRECTION, [](const Tile& tile) {
                // Hovering is known only to TileDirection, so a tile that is not one is left out
                // rather than read as an arrow.
                const auto* arrow = dynamic_cast<const TileDirection*>(&tile);
                return arrow != nullptr && arrow->IsHover();
            });
        case TUTORIAL_NEW_TILE_TYPE::PORTAL_WALL:
        case TUTORIAL_NEW_TILE_TYPE::TOTAL: break;
    }
    // Reached for portal walls and for no kind at all; callers loop over the result, so empty
    // simply means nothing to keep in sight.
    return {};
}

}  // namespace TutorialLevelRules

MV_NODE_TYPE(TutorialManager);

void TutorialManager::OnStart() {
    // Has to be set before InitTutorialManager, which subscribes to nothing while there is no
    // manager.
    m_manager = FindAncestor<GameManager>();
    m_tutorialSets = TutorialFiles::ReadLevelSets();
    const auto& zones = ZoneManager::Instance();
    const auto& level = GameSession::Instance().GetLevelData();
    // Without level data the index is -1.
    InitTutorialManager(zones.GetWorldType(), zones.GetZone(), zones.GetZoneDifficulty(), zones.GetCurrentLevelType(),
                        level ? level->m_levelIndex : -1);
    // The scene may start the first turn before this joins it; that turn's steps are shown all the same.
    if (m_tutorialSet && m_manager->Board().IsPlayerPhase()) {
        // Counts as the first turn: it takes the steps numbered 0 and moves the counter on to 1.
        ActivateTutorial(BOARD_STATE::UPKEEP, m_manager->Level().CurrentWave());
    }
}

void TutorialManager::OnDestroy() {
    // Another manager may have registered itself by now, and its pointer must not be cleared.
    if (m_instance == this) m_instance = nullptr;
    m_manager = nullptr;
}

// Starts from a clean state for the given level. When no set fits, the instance is still
// registered, but nothing is subscribed and HasTutorial is false.
void TutorialManager::InitTutorialManager(WORLD_TYPE world, ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty,
                                          LEVEL_TYPE levelType, int levelIndex) {
    m_instance = this;
    m_playerEventQueue.clear();
    m_playerEvent.reset();
    // Both counters start at 0, so the script numbers its first player turn and its first monster
    // phase 0. m_shownEvents needs no reset, as it is only compared with an earlier value of
    // itself.
    m_playerSteps = m_monsterSteps = 0;
    m_tileRefillStates = {};
    m_tutorialSet = TutorialLevelRules::ChooseSet(m_tutorialSets, world, zone, difficulty, levelType, levelIndex);
    if (!m_tutorialSet || m_manager == nullptr) return;
    // A copy, because steps are erased from the script as they are shown; m_tutorialSets keeps the
    // full list for another call of this method.
    m_script = m_tutorialSets[*m_tutorialSet];

    m_manager->TutorialMomentCallback.Subscribe(this, &TutorialManager::ActivateTutorial);
    m_manager->LevelWonCallback.Subscribe(this, &TutorialManager::CompleteTutorial);
    m_popup = &PopupManager::Of(*this).GetPopup<PopupTutorialControlUI>(POPUP_TYPE::TUTORIAL_CONTROL);
    m_popup->PopupTutorialControlCallback.Subscribe(this, [this](PopupTutorialControlUI&) { OnControl(); });
    m_popup->SetReferences(m_manager);
    m_popup->HideControl();
    m_manager->Board().BoardRefillCallback.Subscribe(this, &TutorialManager::SetTileRefillStates);
    PopupManager::Of(*this).PopupUIAboutToEnterCallback.Subscribe(this, &TutorialManager::OnPopupEnter);
    PopupManager::Of(*this).PopupUIAboutToExitCallback.Subscribe(this, &TutorialManager::OnPopupExit);
    m_manager->PowerActivatedSuccessCallback.Subscribe(this, [this](int /*slot*/) {
        // Hides the control but leaves the step current, so that the callback below can still
        // recognise it and go on.
        if (IsShowing(TUTORIAL_EVENT_TYPE::ACTIVATE_POWER)) m_popup->HideControl();
    });
    m_manager->Board().m_powerManager->PowerActivatedCallback.Subscribe(this, [this](Power& /*power*/) {
        if (IsShowing(TUTORIAL_EVENT_TYPE::ACTIVATE_POWER)) ShowNextPlayerEvent();
    });
    // Made once and kept as a child of the tile root; a further call of this method uses the same
    // one again.
    if (m_pathEffect == nullptr) m_pathEffect = &m_manager->Board().m_tileRoot->Add<PathEffect>();
    m_pathEffect->SetOrder(BoardOrder::TILE);
    m_pathEffect->InitPathEffect(m_manager->Board());
    m_manager->Level().SetHideWarning(m_script.m_hideFinalWaveWarning);
    m_manager->Level().SetGuaranteeSpeedReward(m_script.m_guaranteeSpeedReward);
    spdlog::info("PopupTutorialControl has been initialized by TutorialManager");
}

// Acts on two board states and ignores the rest. A player turn rebuilds the queue from nothing, so
// steps left over from the turn before are not shown late.
void TutorialManager::ActivateTutorial(BOARD_STATE state, int wave) {
    if (!m_tutorialSet) return;
    if (state == BOARD_STATE::MONSTER_ATTACK) {
        MoveMonsters();
    } else if (state == BOARD_STATE::UPKEEP) {
        m_playerEventQueue.clear();
        // Must run before the scripted steps are appended, since it assigns the whole queue; the
        // refill steps therefore come first in the turn.
        QueueRefillEvents();
        std::ranges::move(TutorialLevelRules::TakePlayerEvents(m_script.m_playerEventList, m_playerSteps, wave),
                          std::back_inserter(m_playerEventQueue));
        // Counts turns, including those without steps, which keeps the script's numbers in line
        // with the level.
        ++m_playerSteps;
        // Also needed with an empty queue, as it then takes a step still on screen from the turn
        // before away.
        ShowNextPlayerEvent();
    }
}

// A kind of tile is explained on the first turn on which the refill dropped one that is still on the board.
void TutorialManager::QueueRefillEvents() {
    const TILE_TYPE type = TutorialLevelRules::FirstDroppedType(m_script.m_tileRefillEventList, m_tileRefillStates);
    // Returns before taking anything, so the steps stay in the script while no such tile is left
    // on the board. One type at most is explained in a turn: if A and B were both dropped and A
    // comes first, B has to wait.
    if (!IsRealValue(type) || m_manager->Board().GetTilesByType(type).empty()) return;
    m_playerEventQueue = TutorialLevelRules::TakeRefillEvents(m_script.m_tileRefillEventList, type);
}

// Several steps may share a phase, which steers several monsters at once. They stay in the list,
// since the phase number only grows and does not match them again.
void TutorialManager::MoveMonsters() {
    const int phase = m_monsterSteps++;
    for (const TutorialEvent& event : m_script.m_monsterEventList) {
        if (event.m_step != phase) continue;
        if (event.m_type != TUTORIAL_EVENT_TYPE::MOVE_MONSTER) {
            spdlog::warn("Monster phase shouldn't contains {}", EnumName(event.m_type));
        } else if (TileMonster* monster = m_manager->Board().m_monsterManager->FindMonsterByTag(event.m_monsterTag)) {
            monster->SetMoveDirection(event.m_direction);
        } else {
            // The robot may already be beaten; its step is simply left out.
            spdlog::info("No robot tagged {} to steer", event.m_monsterTag);
        }
    }
}

// Takes the next step and shows it, or clears the screen when the queue is empty. ShowPlayerEvent
// may call this method again when it leaves a step out, so one call can go through several steps.
bool TutorialManager::ShowNextPlayerEvent() {
    if (m_playerEventQueue.empty()) {
        if (m_playerEvent) HideStep();
        spdlog::info("No more events");
        return false;
    }
    // Stays off between steps too, until HideStep turns the button on again.
    Global::IsBackButtonDisabled = true;
    m_playerEvent = m_playerEventQueue.front();
    m_playerEventQueue.pop_front();
    // If this is step 5 and it is left out, the nested call raises m_shownEvents to 6, and the
    // comparison below fails for the outer call. If the queue was empty instead, the number stays
    // 5 and m_playerEvent is empty, which is why both are tested.
    const int shown = ++m_shownEvents;
    ShowPath(*m_playerEvent);
    ShowPlayerEvent(*m_playerEvent);
    // Unless the step was left out and another took its place.
    if (shown == m_shownEvents && m_playerEvent) {
        // Comes after ShowPlayerEvent, which calls the popup's Reset while setting the step up.
        ShowTileHighlights(*m_playerEvent);
        KeepPathInSight();
        KeepNamedInSight(*m_playerEvent);
    }
    return true;
}

// The slide that the steps explain stays in sight of their messages.
void TutorialManager::KeepPathInSight() {
    for (Node* part : m_pathEffect->Parts()) m_popup->KeepInSight(*part);
}

void TutorialManager::KeepNamedInSight(const TutorialEvent& event) {
    BoardManager& board = m_manager->Board();
    m_popup->KeepInSight(*board.m_alien);
    // A named type brings in each tile of it on the board, not just one.
    for (const TILE_TYPE type : event.m_namedTiles) {
        for (Tile* tile : board.GetTilesByType(type)) m_popup->KeepPieceInSight(*tile);
    }
    if (event.m_type == TUTORIAL_EVENT_TYPE::SHOW_NEW_TILE_INFO) {
        for (Tile* tile : TutorialLevelRules::PiecesOfNewKind(board, event.m_newTileType))
            m_popup->KeepPieceInSight(*tile);
    }
}

// A step without a path of its own leaves the one before on screen, for the steps that explain it.
void TutorialManager::ShowPath(const TutorialEvent& event) {
    if (IsRealValue(event.m_initialPathDir))
        m_pathEffect->ShowPathEffects(event.m_initialPathDir, event.m_isPathBlockByRobot);
}

// Ends the step altogether: control, path, current event and the lock on the back button go
// together. Where the step has yet to finish, callers use the popup's HideControl alone, which
// keeps m_playerEvent.
void TutorialManager::HideStep() {
    m_popup->HideControl();
    m_pathEffect->HidePathEffect();
    m_playerEvent.reset();
    Global::IsBackButtonDisabled = false;
}

// Sets the popup up for one kind of step. `event` refers to m_playerEvent itself, which
// ShowNextPlayerEvent overwrites or clears, so a branch that calls it must return without reading
// `event` again.
void TutorialManager::ShowPlayerEvent(const TutorialEvent& event) {
    switch (event.m_type) {
        case TUTORIAL_EVENT_TYPE::SHOW_MESSAGE:
        case TUTORIAL_EVENT_TYPE::SELECT_TILE:
        case TUTORIAL_EVENT_TYPE::HIGHLIGHT_HUD:
        case TUTORIAL_EVENT_TYPE::HIGHLIGHT_WALL:
        case TUTORIAL_EVENT_TYPE::SHOW_NEW_TILE_INFO: ShowMessageEvent(event); return;
        case TUTORIAL_EVENT_TYPE::MOVE_ALIEN:
            m_popup->ShowControl();
            m_popup->Reset();
            m_popup->SetSwipeDirection(event.m_direction);
            m_popup->SetMessageLabel(event.m_msg, /*showTapIcon=*/false, event.m_isMsgOnTop);
            return;
        case TUTORIAL_EVENT_TYPE::ACTIVATE_TILE:
        case TUTORIAL_EVENT_TYPE::SHOW_UNIT_INFO:
            // For these two kinds the player has to touch the tile, so without one the step could
            // not be finished and the next takes its place.
            if (Tile* tile = m_manager->Board().GetTile(event.m_targetX, event.m_targetY)) {
                m_popup->ShowControl();
                m_popup->Reset();
                if (event.m_type == TUTORIAL_EVENT_TYPE::ACTIVATE_TILE) {
                    m_popup->SetTouchableTile(*tile);
                } else {
                    // Switched off again in OnPopupExit, when the info popup closes.
                    m_manager->SetShowInfoForNewMonsterPopup(true);
                    m_popup->SetShowUnitInfo(*tile);
                }
                m_popup->SetMessageLabel(event.m_msg, /*showTapIcon=*/false, event.m_isMsgOnTop);
                return;
            }
            spdlog::warn("No tile at {},{} for a step of type {}", event.m_targetX, event.m_targetY,
                         EnumName(event.m_type));
            ShowNextPlayerEvent();
            return;
        case TUTORIAL_EVENT_TYPE::SHOW_POWER_INFO:
        case TUTORIAL_EVENT_TYPE::ACTIVATE_POWER: ShowPowerEvent(event); return;
        default:
            spdlog::warn("Player phase shouldn't contains {}", EnumName(event.m_type));
            ShowNextPlayerEvent();
            return;
    }
}

// The card is the player's own choice, and the set runs again until the level is won: without one, the step is left
// out rather than holding the level up for good.
void TutorialManager::ShowPowerEvent(const TutorialEvent& event) {
    PowerSlot* slot = FindEquippedPowerSlot();
    Tile* cell = m_manager->Board().GetTile(event.m_targetX, event.m_targetY);
    const bool isActivation = event.m_type == TUTORIAL_EVENT_TYPE::ACTIVATE_POWER;
    // Showing a card's info needs only the slot; activating it needs the target cell as well.
    if (slot == nullptr || (isActivation && cell == nullptr)) {
        spdlog::warn("Player phase skips a step of type {}: no card or no cell for it", EnumName(event.m_type));
        ShowNextPlayerEvent();
        return;
    }
    m_popup->ShowControl();
    m_popup->Reset();
    if (isActivation) {
        m_popup->SetActivatePower(*slot, *cell);
    } else {
        m_popup->SetShowPowerInfo(*slot);
    }
    m_popup->SetMessageLabel(event.m_msg, /*showTapIcon=*/false, event.m_isMsgOnTop);
}

// Returns the first slot that holds a card, in the display's order, or null when none does.
PowerSlot* TutorialManager::FindEquippedPowerSlot() const {
    for (PowerSlot* slot : m_manager->HUD().PowerSlots()) {
        if (slot->CardData()) return slot;
    }
    return nullptr;
}

// The callbacks stay subscribed for the whole level, so they ask this first and ignore what
// happens during other steps, or during none.
bool TutorialManager::IsShowing(TUTORIAL_EVENT_TYPE type) const {
    return m_playerEvent && m_playerEvent->m_type == type;
}

// Sets the message first and then adds a pointer or a highlight. When the tile, wall or display
// part is not found, the plain message remains and can still be tapped away, so the step is not
// left out.
void TutorialManager::ShowMessageEvent(const TutorialEvent& event) {
    m_popup->ShowControl();
    m_popup->Reset();
    if (event.m_type == TUTORIAL_EVENT_TYPE::SHOW_NEW_TILE_INFO) {
        m_popup->SetShowNewTileInfo(event.m_newTileType, event.m_msg, event.m_isMsgOnTop);
    } else {
        m_popup->SetShowMessageOnly(event.m_msg, event.m_isMsgOnTop);
    }
    switch (event.m_type) {
        case TUTORIAL_EVENT_TYPE::SELECT_TILE:
            if (event.m_isRefillEvent) {
                // Sets the message a second time, since its place depends on where the tile is
                // found.
                ShowRefillTile(event);
            } else if (Tile* tile = m_manager->Board().GetTile(event.m_targetX, event.m_targetY)) {
                m_popup->PointAt(*tile, event.m_indicatorUp);
            }
            break;
        case TUTORIAL_EVENT_TYPE::HIGHLIGHT_HUD:
            if (Node* part = HudPart(event.m_hudType)) {
                m_popup->SetHighlightHUD(event.m_hudType, *part, event.m_msg, event.m_indicatorUp, event.m_isMsgOnTop,
                                         event.m_showOverlay);
            }
            break;
        case TUTORIAL_EVENT_TYPE::HIGHLIGHT_WALL:
            // The wall is looked up by its side and one coordinate; m_targetY is not used.
            if (WallBase* wall = m_manager->Board().GetWall(event.m_direction, event.m_targetX)) {
                m_popup->PointAt(*wall, event.m_indicatorUp);
            }
            break;
        default: break;
    }
}

// The first such tile from the bottom row up; the message keeps to the other half of the board.
void TutorialManager::ShowRefillTile(const TutorialEvent& event) {
    for (int y = 0; y < GameUtils::BOARD_HEIGHT; ++y) {
        for (int x = 0; x < GameUtils::BOARD_WIDTH; ++x) {
            Tile* tile = m_manager->Board().GetTile(x, y);
            if (tile == nullptr || tile->TileType() != event.m_tileType) continue;
            // Rows count from the bottom. With a height of 7, for example, 7 / 2 + 1 is 4, so a
            // tile in rows 0 to 3 puts the message at the top and one in rows 4 to 6 puts it at
            // the bottom.
            const bool isTop = y < GameUtils::BOARD_HEIGHT / 2 + 1;
            m_popup->SetShowMessageOnly(event.m_msg, isTop);
            m_popup->PointAt(*tile, !isTop);
            return;
        }
    }
}

Node* TutorialManager::HudPart(HUD_TYPE hud) const {
    // The enum's order must match HUD_PARTS: index 2 looks for the child "Melee". A value that is
    // not real gives null before the table is read.
    return IsRealValue(hud) ? m_manager->HUD().FindChild(HUD_PARTS.at(ToIndex(hud))) : nullptr;
}

void TutorialManager::ShowTileHighlights(const TutorialEvent& event) {
    if (event.m_highlightList.empty()) return;
    std::vector<const Node*> cells;
    for (const Vec2i& cell : event.m_highlightList) {
        // Cells without a tile are dropped, so the popup gets no null pointers.
        if (const Tile* tile = m_manager->Board().GetTile(cell.x, cell.y)) cells.push_back(tile);
    }
    m_popup->SetHighlightTiles(cells);
}

// Answers the popup's callback for a touch, according to the step on screen. Kinds that return
// without doing anything are moved on from elsewhere.
void TutorialManager::OnControl() {
    if (!m_playerEvent) {
        spdlog::warn("Event cannot be NULL!");
        return;
    }
    switch (m_playerEvent->m_type) {
        case TUTORIAL_EVENT_TYPE::MOVE_ALIEN: break;
        case TUTORIAL_EVENT_TYPE::ACTIVATE_TILE: {
            const auto* arrow = dynamic_cast<const TileDirection*>(
                m_manager->Board().GetTile(m_playerEvent->m_targetX, m_playerEvent->m_targetY));
            // Each tap turns the arrow once; the step waits for the way it asks for, and the path follows the arrow.
            if (arrow == nullptr || arrow->Direction() == m_playerEvent->m_direction) {
                ShowNextPlayerEvent();
            } else {
                ShowPath(*m_playerEvent);
            }
            return;
        }
        case TUTORIAL_EVENT_TYPE::SHOW_UNIT_INFO:
            // The info popup comes up now; the next step waits for it to close.
            m_popup->HideControl();
            // Passes the hold on to the game once the control is hidden. m_playerEvent is kept,
            // because OnPopupExit needs it to go on.
            m_manager->OnTouchHardDown();
            return;
        case TUTORIAL_EVENT_TYPE::MOVE_MONSTER:
        case TUTORIAL_EVENT_TYPE::SHOW_POWER_INFO:
        // The power steps go on from the power callbacks or from the closing of the card's
        // preview. A monster step is not shown in the player's turn at all.
        case TUTORIAL_EVENT_TYPE::ACTIVATE_POWER: return;
        default: GoOnFromMessage(m_popup->GetSwipeDirection()); return;
    }
    // A swipe another way is ignored and the step stays on screen.
    if (m_popup->GetSwipeDirection() == m_playerEvent->m_direction) TakeSwipe(m_playerEvent->m_direction);
}

// A message goes on by a tap, or by a flick the way that the swipe step after it asks for, which is then made.
void TutorialManager::GoOnFromMessage(DIRECTION flick) {
    // TOTAL stands for no direction, that is, a plain tap.
    if (flick == DIRECTION::TOTAL) {
        ShowNextPlayerEvent();
        return;
    }
    // The message on screen has already left the queue, so the front is the step right after it. A
    // flick that does not match does nothing, and the message stays.
    const bool isAskedNext = !m_playerEventQueue.empty() &&
                             m_playerEventQueue.front().m_type == TUTORIAL_EVENT_TYPE::MOVE_ALIEN &&
                             m_playerEventQueue.front().m_direction == flick;
    if (isAskedNext) TakeSwipe(flick);
}

// The turn's later steps wait for the next turn, which this swipe brings.
void TutorialManager::TakeSwipe(DIRECTION dir) {
    m_playerEventQueue.clear();
    // Comes before the swipe is passed on; done afterwards, it could wipe out a step shown in
    // answer to the swipe.
    HideStep();
    m_manager->OnTouchSwiped(dir);
}

// Clears the control away from the card's preview but keeps the step, so that closing the preview
// can move on from it.
void TutorialManager::OnPopupEnter(const PopupUIBase& popup) {
    if (popup.PopupUIType() == POPUP_TYPE::POWER_CARD_PREVIEW && IsShowing(TUTORIAL_EVENT_TYPE::SHOW_POWER_INFO)) {
        m_popup->HideControl();
    }
}

void TutorialManager::OnPopupExit(const PopupUIBase& popup) {
    if (!m_playerEvent) return;
    const POPUP_TYPE type = popup.PopupUIType();
    // Other popups may open and close during a step without moving it on.
    if (type != POPUP_TYPE::MONSTER_INFO && type != POPUP_TYPE::ALIEN_INFO && type != POPUP_TYPE::POWER_CARD_PREVIEW) {
        return;
    }
    m_manager->SetShowInfoForNewMonsterPopup(false);
    // Checked by the step as well, since one of these popups may close while a step of another
    // kind is on screen.
    if (IsShowing(TUTORIAL_EVENT_TYPE::SHOW_UNIT_INFO) || IsShowing(TUTORIAL_EVENT_TYPE::SHOW_POWER_INFO)) {
        ShowNextPlayerEvent();
    }
}

// Runs when the level is won. From then on ChooseSet passes over this key, while a level that is
// not won leaves the set to be played again.
void TutorialManager::CompleteTutorial() {
    if (m_tutorialSet) ParseManager::Instance().AddCompletedTutorial(m_script.m_tutorialKey);
}

}  // namespace mv
