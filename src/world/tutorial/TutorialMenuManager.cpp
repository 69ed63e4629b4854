/*
 * Steps a player through tutorials by matching stored sets against their progress and then playing
 * events from the chosen set. InitTutorialMenuManager clears the running state and picks the sets.
 * ActivateMenuTutorial, called as places are reached, moves the events for that place and the
 * current m_step into m_eventQueue, and ShowNextEvent pops them one at a time into m_event.
 * ShowEvent then sends each to the method for its type. A tap on a message leads on to the next
 * event through OnControl, while a click step is ended by the target button's own signal.
 * HideMenuTutorial takes the step down and gives the back button back.
 */
#include "world/tutorial/TutorialMenuManager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "account/session/GameSession.h"
#include "account/session/ZoneManager.h"
#include "backend/ParseManager.h"
#include "data/enums/UnitEnums.h"
#include "data/levels/LevelData.h"
#include "data/units/AlienCollectionData.h"
#include "engine/layout/Props.h"
#include "engine/scene/Scenes.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollArea.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/LoadingManager.h"
#include "ui/popup/PopupManager.h"
#include "world/event/EventLevelManager.h"
#include "world/menu/MainMenuController.h"
#include "world/missions/AchievementManager.h"
#include "world/story/StoryController.h"
#include "world/tutorial/PopupTutorialControlUI.h"

namespace mv {
namespace {

// The anchors lie this far from the middle on the shortest screen.
constexpr float ANCHOR_HEIGHT = 480;

bool IsDone(const std::string& key) { return ParseManager::Instance().IsTutorialCompleted(key); }

// An alien counts as hatched once its star is above zero, so the result is compared with
// m_itemValue as a plain count.
int HatchedAliens() {
    int hatched = 0;
    for (const AlienData& alien : Global::AlienCollectionData->m_alienList) {
        if (ParseManager::Instance().GetAlienLevelInfo(alien.m_alienId).star > 0) ++hatched;
    }
    return hatched;
}

// Tests only the set's own condition; IsSetMatched adds the completed and disabled checks. Level
// and daily event sets need an exact match with the level in the session, while resources, player
// level and hatched aliens are thresholds that stay met once passed.
bool IsProgressMatched(const TutorialMenuSet& set) {
    auto& player = ParseManager::Instance();
    const LevelData* played = GameSession::Instance().GetLevelData().get();
    const auto& zones = ZoneManager::Instance();
    switch (set.m_matchType) {
        // An empty match key means no prerequisite, so such a set suits every player who has not
        // completed or disabled it.
        case TUTORIAL_MATCH_TYPE::BY_TUTORIAL_KEY: return set.m_matchKey.empty() || IsDone(set.m_matchKey);
        case TUTORIAL_MATCH_TYPE::BY_LEVEL:
            // Without level data in the session there is nothing to compare, and the null test
            // must come before m_levelIndex is read.
            return played != nullptr && zones.GetZone() == set.m_zone &&
                   zones.GetZoneDifficulty() == set.m_difficulty && played->m_levelIndex == set.m_levelIndex;
        case TUTORIAL_MATCH_TYPE::BY_DAILY_EVENT:
            return played != nullptr && played->m_levelType == LEVEL_TYPE::DAILY &&
                   player.GetDailyEventLevel() == set.m_levelIndex;
        case TUTORIAL_MATCH_TYPE::BY_RESOURCES:
            if (set.m_itemType == SHOP_ITEM_TYPE::DNA_SET) return player.GetDNA(ALIEN_DNA::TOTAL) >= set.m_itemValue;
            spdlog::warn("{} not implemented yet!", EnumName(set.m_itemType));
            return false;
        // The stored index starts at zero and the set's number at one: index 4 is level 5, which
        // meets a set asking for 5 or less.
        case TUTORIAL_MATCH_TYPE::BY_PLAYER_LEVEL: return player.GetPlayerLevelIndex() + 1 >= set.m_levelIndex;
        case TUTORIAL_MATCH_TYPE::BY_COMPLETED_LEVEL:
            return player.IsLevelCompleted(set.m_zone, set.m_difficulty, set.m_levelIndex);
        case TUTORIAL_MATCH_TYPE::BY_ALIEN_HATCHED: return HatchedAliens() >= set.m_itemValue;
        case TUTORIAL_MATCH_TYPE::TOTAL: break;
    }
    return false;
}

}  // namespace

namespace TutorialMenuRules {

bool IsSetMatched(const TutorialMenuSet& set) {
    // An empty disable key means that nothing disables the set, so it is not looked up.
    if (IsDone(set.m_tutorialKey) || (!set.m_disableKey.empty() && IsDone(set.m_disableKey))) return false;
    return IsProgressMatched(set);
}

std::deque<TutorialMenuEvent> TakeEventQueue(std::vector<TutorialMenuEvent>& events, int state, int step) {
    std::deque<TutorialMenuEvent> queue;
    // Taken events leave the set's list for good, so reaching the same place again cannot show
    // them twice. Two events with m_step 0 for one place are queued together; showing both brings
    // the manager's count to 2, so the next event to be taken must carry m_step 2.
    std::erase_if(events, [&](const TutorialMenuEvent& event) {
        const bool isTaken = event.IsTriggerStateMatched(state) && event.m_step == step;
        if (isTaken) queue.push_back(event);
        return isTaken;
    });
    return queue;
}

}  // namespace TutorialMenuRules

MV_NODE_TYPE(TutorialMenuManager);

void TutorialMenuManager::Configure(const Props& props) { m_scriptName = props.Text("script"); }

void TutorialMenuManager::OnCreate() {
    if (!m_scriptName.empty()) m_tutorialSets = TutorialFiles::ReadMenuSets(m_scriptName);
}

void TutorialMenuManager::InitTutorialMenuManager() {
    m_tutorialMenuSet.reset();
    m_unlockingSets.clear();
    m_eventQueue.clear();
    m_event.reset();
    m_step = 0;
    UpdateMenuTutorialScript();
}

// The last matching ordinary set wins: if those at indexes 1 and 3 match, 3 is kept. An event set
// that matches while no event runs clears the choice instead. When no ordinary set matches, the
// former choice stays, which matters because a set counts as completed from its first steps and
// would not match again while it is still under way.
void TutorialMenuManager::UpdateMenuTutorialScript() {
    const bool isEventRunning = EventLevelManager::Instance().GetIsEventRunning();
    for (std::size_t i = 0; i < m_tutorialSets.size(); ++i) {
        const TutorialMenuSet& set = m_tutorialSets[i];
        if (!TutorialMenuRules::IsSetMatched(set)) continue;
        if (set.m_isUnlockEvent) {
            // Unlock sets are gathered beside the ordinary choice, as several may apply at once.
            // Both are kept as indexes into m_tutorialSets, so that list must keep its order while
            // they are in use.
            m_unlockingSets.push_back(i);
        } else if (set.m_isEventTutorial && !isEventRunning) {
            m_tutorialMenuSet.reset();
        } else {
            m_tutorialMenuSet = i;
            spdlog::info("Tutorial: {} found!", set.m_tutorialKey);
        }
    }
}

// Fetched on first need: an unlock set may have a message to show in a scene without an ordinary set.
PopupTutorialControlUI& TutorialMenuManager::Popup() {
    // The subscription is made along with the first fetch, so OnControl is connected once however
    // often this is called.
    if (m_popup == nullptr) {
        m_popup = &PopupManager::Of(*this).GetPopup<PopupTutorialControlUI>(POPUP_TYPE::TUTORIAL_CONTROL);
        m_popup->PopupTutorialControlCallback.Subscribe(this, [this](PopupTutorialControlUI&) { OnControl(); });
        m_popup->HideControl();
        spdlog::info("PopupTutorialControl has been initialized by TutorialMenuManager");
    }
    return *m_popup;
}

bool TutorialMenuManager::ActivateMenuTutorial(TUTORIAL_MENU_STATE state, bool eventFlag, bool showEvent) {
    // Makes the set's events for this state and step the ones to show; false when it has none.
    const auto takeEvents = [&](TutorialMenuSet& set) {
        auto queue = TutorialMenuRules::TakeEventQueue(set.m_eventList, ToInt(state), m_step);
        if (queue.empty()) return false;
        m_eventQueue = std::move(queue);
        // Remembered with the queue, because later calls of ShowNextEvent no longer know which set
        // their events came from.
        m_isEventText = set.m_isEventTutorial;
        return true;
    };
    for (const std::size_t index : m_unlockingSets) {
        TutorialMenuSet& set = m_tutorialSets[index];
        if (!takeEvents(set)) continue;
        ShowNextEvent();
        ParseManager::Instance().AddCompletedTutorial(set.m_tutorialKey);
    }
    if (m_tutorialMenuSet) {
        // The step of the previous place is taken down first, even if the set turns out to have
        // nothing for the new one.
        HideMenuTutorial();
        TutorialMenuSet& set = m_tutorialSets[*m_tutorialMenuSet];
        // A speed bonus set needs eventFlag from the caller; without it the choice is dropped
        // rather than kept waiting.
        if (!set.m_isSpeedBonusEvent || eventFlag) {
            // Having no step for this place leaves the set chosen, so it can still answer when a
            // later place is reported.
            if (!takeEvents(set)) return false;
            // The set is recorded as completed when its first events are taken, not after its last
            // one is shown.
            ParseManager::Instance().AddCompletedTutorial(set.m_tutorialKey);
            // With showEvent false the events stay queued and m_step does not move; the caller can
            // bring them up later with ShowNextEvent.
            if (!showEvent) return false;
            ShowNextEvent();
            return true;
        }
        m_tutorialMenuSet.reset();
    }
    m_eventQueue.clear();
    m_event.reset();
    return false;
}

void TutorialMenuManager::ShowNextEvent() {
    if (m_eventQueue.empty()) {
        HideMenuTutorial();
        spdlog::info("No more events");
        return;
    }
    // Held for as long as a step is up. HideMenuTutorial releases it, and so do the event types
    // that put nothing on screen.
    Global::IsBackButtonDisabled = true;
    m_event = m_eventQueue.front();
    m_eventQueue.pop_front();
    if (m_event->m_forceToPlanetView) {
        if (auto* map = Scenes::Find<MainMenuController>()) map->TutorialForceBackButtonCallback();
    }
    // A copy, because ShowClick and ShowDrag may call HideMenuTutorial, which resets m_event while
    // they still hold a reference to the event.
    const TutorialMenuEvent event = *m_event;
    // Counted before the event is shown, since ShowClick stores this value to recognise its own
    // step later.
    ++m_step;
    ShowEvent(event);
}

void TutorialMenuManager::ShowEvent(const TutorialMenuEvent& event) {
    switch (event.m_type) {
        case TUTORIAL_MENU_EVENT_TYPE::SHOW_MESSAGE: ShowMessage(event); break;
        case TUTORIAL_MENU_EVENT_TYPE::CLICK_BUTTON: ShowClick(event); break;
        case TUTORIAL_MENU_EVENT_TYPE::DRAG_OBJECT: ShowDrag(event); break;
        case TUTORIAL_MENU_EVENT_TYPE::EMPTY_EVENT:
            Global::IsBackButtonDisabled = false;
            spdlog::info("Empty event");
            break;
        case TUTORIAL_MENU_EVENT_TYPE::RESET_DAILY_QUEST:
            Global::IsBackButtonDisabled = false;
            ParseManager::Instance().ResetDailyMissionDict(/*hardReset=*/true);
            AchievementManager::Instance().ResetDailyAchievementList();
            spdlog::info("Reset Daily Quest");
            break;
        case TUTORIAL_MENU_EVENT_TYPE::SHOW_GUILD_STORY: ShowGuildStory(); break;
        case TUTORIAL_MENU_EVENT_TYPE::TOTAL: break;
    }
}

// Event sets have one text per kind of event: the running event's type is added to m_msg after an
// underscore.
std::string TutorialMenuManager::MessageKey(const TutorialMenuEvent& event) const {
    if (!m_isEventText) return event.m_msg;
    return fmt::format("{}_{}", event.m_msg, EventLevelManager::Instance().GetEventType());
}

void TutorialMenuManager::PlaceMessage(const TutorialMenuEvent& event, bool showTapIcon) {
    PopupTutorialControlUI& popup = Popup();
    const Vec2 pos = GetMessagePosition(event.m_msgPos, event.m_msgAnchor);
    if (showTapIcon) {
        popup.SetShowMessageOnly(MessageKey(event), pos);
    } else {
        popup.SetMessageLabel(MessageKey(event), /*showTapIcon=*/false, pos);
    }
    for (const std::string& tag : event.m_namedTags) {
        if (Node* named = FindTarget(tag)) popup.KeepInSight(*named);
    }
    if (!event.m_showIndicator) return;
    // The arrow follows a tagged target when one is found; otherwise it points at the fixed
    // m_indiPos, passed as a box without size.
    if (Node* target = FindTarget(event.m_targetButtonTag)) {
        popup.PointAt(*target, event.m_indiUp);
    } else {
        popup.ShowIndicator(Rect::Around(event.m_indiPos, Vec2(0)), event.m_indiUp);
    }
}

void TutorialMenuManager::ShowMessage(const TutorialMenuEvent& event) {
    Popup().ShowControl();
    Popup().Reset();
    // First, so that an arrow finds its target where the player will see it.
    if (ScrollArea* scroll = FindScrollArea(event)) scroll->SetValue(event.m_scrollValue);
    PlaceMessage(event, /*showTapIcon=*/true);
}

// Keeps both the tagged node and its button: the popup is given the whole widget as well as the
// part that takes the press.
void TutorialMenuManager::ShowClick(const TutorialMenuEvent& event) {
    Node* tagged = FindTarget(event.m_targetButtonTag);
    Button* target = tagged ? ButtonOf(*tagged) : nullptr;
    // Nothing to press would leave the player behind an overlay with no way on.
    if (target == nullptr) {
        spdlog::error("Tutorial step skipped: nothing tagged {} to click", event.m_targetButtonTag);
        HideMenuTutorial();
        return;
    }
    PopupTutorialControlUI& popup = Popup();
    popup.ShowControl();
    popup.Reset();
    if (ScrollArea* scroll = FindScrollArea(event)) {
        // Zero leaves the scroll area where the player had it, unlike in ShowMessage, which
        // applies any value.
        if (event.m_scrollValue > 0) scroll->SetValue(event.m_scrollValue);
        scroll->SetScrollEnabled(false);
        m_heldScroll = scroll;
    }
    PlaceMessage(event, /*showTapIcon=*/false);
    popup.SetClickableButton(*tagged, *target);
    popup.SetInputUIEnabled(!event.m_disableInputBlock);
    const int shownStep = m_step;
    // The same button may have served an earlier step; without this, a handler holding the old
    // step number would remain beside the new one.
    target->Clicked.Unsubscribe(this);
    target->Clicked.Subscribe(this, [this, shownStep] { OnTargetClicked(shownStep); });
}

// Needs both ends of the drag before anything is shown. OnControl does not advance this type, so
// the scene moves on by calling ShowNextEvent, HideMenuTutorial or ActivateMenuTutorial.
void TutorialMenuManager::ShowDrag(const TutorialMenuEvent& event) {
    Node* target = FindTarget(event.m_targetButtonTag);
    Node* to = FindTarget(event.m_dragToTag);
    if (target == nullptr || to == nullptr) {
        spdlog::error("Tutorial step skipped: nothing tagged {} to drag to {}", event.m_targetButtonTag,
                      event.m_dragToTag);
        HideMenuTutorial();
        return;
    }
    PopupTutorialControlUI& popup = Popup();
    popup.ShowControl();
    popup.Reset();
    PlaceMessage(event, /*showTapIcon=*/false);
    popup.SetDraggableButton(*target, *to, event.m_showSlotHighlight, !event.m_disableInputBlock);
    popup.SetInputUIEnabled(!event.m_disableInputBlock);
}

void TutorialMenuManager::ShowGuildStory() {
    auto& story = LoadingManager::Instance().InitStoryController();
    story.OnStoryEndedCallback.Subscribe(this, [this](StoryController& ended) {
        // Unsubscribed before moving on, because the next event may be another guild story that
        // subscribes under the same owner.
        ended.OnStoryEndedCallback.Unsubscribe(this);
        ShowNextEvent();
    });
    story.SetStoryType(STORY_TYPE::GUILD, /*showAllStory=*/false);
}

// The scene's own handler of the button ran first and may already have shown the next step.
void TutorialMenuManager::OnTargetClicked(int shownStep) {
    // A first step is shown with m_step 1. If the scene's handler has already shown the next,
    // m_step is 2 and the new step is left alone; if it is still 1, the click ends the step.
    if (m_event && m_step == shownStep) HideMenuTutorial();
}

void TutorialMenuManager::OnControl() {
    if (!m_event) {
        spdlog::warn("Event cannot be NULL!");
        return;
    }
    if (m_event->m_type == TUTORIAL_MENU_EVENT_TYPE::SHOW_MESSAGE) ShowNextEvent();
}

void TutorialMenuManager::HideMenuTutorial() {
    // Comes before the check of m_event, so the scroll area is freed even when no event is set.
    // The queue and m_step are left alone, so ShowNextEvent can carry on from here.
    if (ScrollArea* held = m_heldScroll.Get()) held->SetScrollEnabled(true);
    m_heldScroll = {};
    if (!m_event) return;
    // Uses the pointer rather than Popup(), so that hiding never fetches a popup that was not
    // needed.
    if (m_popup != nullptr) m_popup->HideControl();
    m_event.reset();
    Global::IsBackButtonDisabled = false;
}

bool TutorialMenuManager::HasTutorial() const { return m_event.has_value(); }

std::string TutorialMenuManager::GetCurrentTutorialScriptKey() const {
    return m_tutorialMenuSet ? m_tutorialSets[*m_tutorialMenuSet].m_tutorialKey : std::string();
}

Vec2 TutorialMenuManager::GetMessagePosition(Vec2 pos, MESSAGE_ANCHOR anchor) const {
    if (anchor == MESSAGE_ANCHOR::MIDDLE || anchor == MESSAGE_ANCHOR::TOTAL) return pos;
    const bool isBottom = anchor == MESSAGE_ANCHOR::BOTTOM;
    const Node* edge = Scenes::FindByTag(isBottom ? "BottomAnchor" : "TopAnchor");
    if (edge == nullptr) {
        spdlog::warn("Failed to find {} object", isBottom ? "BottomAnchor" : "TopAnchor");
        return pos;
    }
    // Moves the message by as much as the screen exceeds the shortest one. A bottom anchor at -600
    // gives -600 + 480 = -120, so the message sits 120 lower; at -480 it does not move.
    return pos + Vec2(0, edge->Position().y + (isBottom ? ANCHOR_HEIGHT : -ANCHOR_HEIGHT));
}

// A tag may name a whole widget, such as a planet or a card; its first button is the one to press.
Button* TutorialMenuManager::ButtonOf(Node& tagged) {
    if (auto* button = dynamic_cast<Button*>(&tagged)) return button;
    const std::vector<Button*> buttons = tagged.FindAll<Button>();
    return buttons.empty() ? nullptr : buttons.front();
}

ScrollArea* TutorialMenuManager::FindScrollArea(const TutorialMenuEvent& event) const {
    if (event.m_scrollAreaTag.empty()) return nullptr;
    // The cast gives null both for a missing node and for one of another type, so one check covers
    // the two.
    auto* scroll = dynamic_cast<ScrollArea*>(FindTarget(event.m_scrollAreaTag));
    if (scroll == nullptr) spdlog::warn("No scroll area tagged {}", event.m_scrollAreaTag);
    return scroll;
}

// One on screen first; else one that the scene shows later in the same start, such as the event ship, which comes once
// the event's tutorial is under way.
Node* TutorialMenuManager::FindTarget(const std::string& tag) const {
    if (tag.empty()) return nullptr;
    if (Node* shown = Scenes::FindByTag(tag)) return shown;
    Node* found = nullptr;
    Scenes::Root().Walk(
        [&](Node& node) {
            // The walk goes on after a match, so the test for null keeps the first node found.
            if (found == nullptr && node.Tag() == tag) found = &node;
        },
        /*includeInactive=*/true);
    return found;
}

}  // namespace mv
