// Guides the player through one scene's menus: the scene reports each place reached, and this shows the step for it.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "world/tutorial/TutorialData.h"

namespace mv {

class Button;
class PopupTutorialControlUI;
class ScrollArea;
class StoryController;

// Bits: a step may wait for several places.
enum class TUTORIAL_MENU_STATE {
    MAIN_MENU = 1,
    MAIN_MAP_MENU = 2,
    MAIN_SUB_MENU = 4,
    EVOLVE_MENU = 8,
    EVOLVE_UPGRADE_MENU = 16,
    INVENTORY_MENU = 32,
    INVENTORY_CARD_MENU = 64,
    INVENTORY_UPGRADE_MENU = 128,
    CARD_PLATE_MENU = 256,
    CARD_REVEAL_MENU = 512,
    END_GAME_MENU = 1024,
    MAIN_LEVEL_MENU = 2048,
    MAIN_ACHIEVEMENT_MENU = 4096,
    CARD_MENU = 8192,
    EVOLVE_PLATE_MENU = 16384,
    INVENTORY_IMBUE_MENU = 32768,
    SOCIAL = 65536,
};

namespace TutorialMenuRules {
// Whether a set suits the player's progress now. Completed and disabled sets never do.
bool IsSetMatched(const TutorialMenuSet& set);
// Takes the steps for that place and count out of the list, in their order.
std::deque<TutorialMenuEvent> TakeEventQueue(std::vector<TutorialMenuEvent>& events, int state, int step);
}  // namespace TutorialMenuRules

// A scene with menu tutorials holds one, as the node "Tutorials". Its layout key "script" names the file of sets in
// "Tutorials/"; without one the scene has none.
class TutorialMenuManager : public Node {
public:
    // While the scene starts.
    void InitTutorialMenuManager();
    // Chooses the set that suits the player's progress again.
    void UpdateMenuTutorialScript();
    // True when a step of the chosen set was shown.
    bool ActivateMenuTutorial(TUTORIAL_MENU_STATE state, bool eventFlag = true, bool showEvent = true);
    void ShowNextEvent();
    // For the handler of a button that a step points at.
    void HideMenuTutorial();
    // A step is on screen.
    bool HasTutorial() const;
    // Empty while no set is chosen.
    std::string GetCurrentTutorialScriptKey() const;

    // For tests: the sets as if read from the scene's file.
    void SetTutorialSets(std::vector<TutorialMenuSet> sets) { m_tutorialSets = std::move(sets); }

protected:
    void Configure(const Props& props) override;
    void OnCreate() override;

private:
    PopupTutorialControlUI& Popup();
    void ShowEvent(const TutorialMenuEvent& event);
    void ShowMessage(const TutorialMenuEvent& event);
    void ShowClick(const TutorialMenuEvent& event);
    void ShowDrag(const TutorialMenuEvent& event);
    void ShowGuildStory();
    void PlaceMessage(const TutorialMenuEvent& event, bool showTapIcon);
    std::string MessageKey(const TutorialMenuEvent& event) const;
    Vec2 GetMessagePosition(Vec2 pos, MESSAGE_ANCHOR anchor) const;
    Node* FindTarget(const std::string& tag) const;
    static Button* ButtonOf(Node& tagged);
    ScrollArea* FindScrollArea(const TutorialMenuEvent& event) const;
    void OnControl();
    void OnTargetClicked(int shownStep);

    std::string m_scriptName;
    std::vector<TutorialMenuSet> m_tutorialSets;
    std::optional<std::size_t> m_tutorialMenuSet;
    std::vector<std::size_t> m_unlockingSets;
    std::deque<TutorialMenuEvent> m_eventQueue;
    std::optional<TutorialMenuEvent> m_event;
    // The scroll area that a click step holds still, until the step ends.
    Handle<ScrollArea> m_heldScroll;
    // Whether the set of the event on screen is an event set, whose texts name the running event.
    bool m_isEventText = false;
    PopupTutorialControlUI* m_popup = nullptr;
    int m_step = 0;
};

}  // namespace mv
