#include "driver/TutorialChecks.h"

#include <fmt/format.h>

#include <array>

#include "backend/ParseManager.h"
#include "board/BoardManager.h"
#include "board/tiles/Tile.h"
#include "driver/Device.h"
#include "driver/Hands.h"
#include "driver/Players.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Label.h"
#include "engine/widgets/ScrollArea.h"
#include "game/GameManager.h"
#include "game/effects/PathEffect.h"
#include "game/hud/HUDManager.h"
#include "units/alien/Alien.h"
#include "world/story/StoryController.h"
#include "world/tutorial/PopupTutorialControlUI.h"
#include "world/tutorial/TutorialHand.h"
#include "world/tutorial/TutorialManager.h"

namespace mv {
namespace {

// A touch of the edges is no cover.
constexpr float SLACK = 1;

bool Covers(const Rect& a, const Rect& b) {
    const Rect overlap = a.Intersection(b);
    return !overlap.IsEmpty() && glm::min(overlap.Size().x, overlap.Size().y) > SLACK;
}

Rect ScreenInWorld() { return Rect::Around(Scenes::Camera().Position(), Screen::Bounds().Size()); }

// What the arrow or the hand lies over: neither the text of what it shows nor any other but the tutorial's own.
void CheckTextsUnder(std::string_view what, const Node& pointer, const PopupTutorialControlUI& step,
                     std::vector<std::string>& problems) {
    for (const Hands::Covered& covered : Hands::TextsUnder(pointer, step)) {
        problems.push_back(fmt::format("{} covers {}", what, covered.Describe()));
    }
}

void CheckPointer(const PopupTutorialControlUI& step, std::vector<std::string>& problems) {
    const Sprite& arrow = step.Indicator();
    if (!arrow.IsActiveInHierarchy()) return;
    const Rect reach = arrow.WorldBounds();
    const Rect screen = ScreenInWorld();
    if (!screen.Contains(Rect{reach.min + SLACK, reach.max - SLACK})) {
        problems.push_back(fmt::format("the arrow leaves the screen, at {:.0f},{:.0f} to {:.0f},{:.0f}", reach.min.x,
                                       reach.min.y, reach.max.x, reach.max.y));
    }
    CheckTextsUnder("the arrow", arrow, step, problems);
}

// The hand lies over none of the message's words; where it taps or holds one place, over no text on the screen either,
// nor any picture that goes with a text but those of the widget it taps, and the ring it grows there stays on the
// screen and off every text. A hand that shows a drag covers no text where
// it grips the thing nor where it drops it, the thing's own words above all, but may cross anything on its way, as a
// hand that shows a swipe may.
void CheckHand(const PopupTutorialControlUI& step, std::vector<std::string>& problems) {
    const Sprite& hand = step.Hand().Picture();
    if (!hand.IsActiveInHierarchy()) return;
    for (const Hands::Covered& covered : Hands::TextsUnder(hand, hand)) {
        if (covered.text->IsDescendantOf(step.MessageBox()))
            problems.push_back("the hand covers the words of " + covered.text->Path());
    }
    if (const Node* dragged = step.StepTarget(); dragged && step.StepDestination()) {
        const std::vector<Rect> texts = step.TextsRead(dragged);
        const std::vector<Rect> ends = step.Hand().DragEndReaches();
        for (std::size_t end = 0; end < ends.size(); ++end) {
            for (const Rect& text : texts) {
                if (!Covers(ends[end], text)) continue;
                problems.push_back(fmt::format("the hand covers a text at {:.0f},{:.0f} to {:.0f},{:.0f} where it {}",
                                               text.min.x, text.min.y, text.max.x, text.max.y,
                                               end == 0 ? "grips" : "drops"));
            }
        }
    }
    if (!step.TappedWidget() && !step.WaitsForHold() && !step.WaitsForTileTap()) return;
    const Node* tapped = step.TappedWidget();
    for (const Hands::Covered& covered : Hands::TextsUnder(hand, step)) {
        if (covered.picture && tapped && covered.picture->IsDescendantOf(*tapped)) continue;
        problems.push_back("the hand covers " + covered.Describe());
    }
    // The ring that the tap grows round the fingertip: on the screen at its widest, and across no text as it grows, its
    // button's label as little as a neighbour's.
    const std::optional<RippleSweep> ring = step.Hand().RippleReach();
    if (!ring) return;
    const Rect widest = ring->Widest();
    if (!ScreenInWorld().Contains(Rect{widest.min + SLACK, widest.max - SLACK})) {
        problems.push_back(fmt::format("the tap's ring leaves the screen, at {:.0f},{:.0f} to {:.0f},{:.0f}",
                                       widest.min.x, widest.min.y, widest.max.x, widest.max.y));
    }
    for (const Rect& text : step.TextsRead(tapped)) {
        if (ring->Crosses(text))
            problems.push_back(fmt::format("the tap's ring crosses a text at {:.0f},{:.0f} to {:.0f},{:.0f}",
                                           text.min.x, text.min.y, text.max.x, text.max.y));
    }
}

// In a level: the alien, the cell that the step on screen is about, the pieces of each kind that its words name and
// those of the kind that it brings in.
void AddNamedOnBoard(std::vector<const Node*>& inSight) {
    const TutorialManager* tutorial = TutorialManager::Instance();
    const TutorialEvent* event = tutorial != nullptr ? tutorial->ShownStep() : nullptr;
    auto* game = Scenes::Find<GameManager>();
    if (event == nullptr || game == nullptr) return;
    BoardManager& board = game->Board();
    inSight.push_back(board.m_alien);
    for (const TILE_TYPE type : event->m_namedTiles) {
        std::ranges::copy(board.GetTilesByType(type), std::back_inserter(inSight));
    }
    using enum TUTORIAL_EVENT_TYPE;
    if (event->m_type == SHOW_NEW_TILE_INFO) {
        std::ranges::copy(TutorialLevelRules::PiecesOfNewKind(board, event->m_newTileType),
                          std::back_inserter(inSight));
    }
    if (event->m_type == SELECT_TILE || event->m_type == ACTIVATE_TILE || event->m_type == SHOW_UNIT_INFO ||
        event->m_type == ACTIVATE_POWER) {
        inSight.push_back(board.GetTile(event->m_targetX, event->m_targetY));
    }
}

// What the step is about, whose covering the check of what the message keeps in sight finds.
bool IsOfTarget(const Node& node, const PopupTutorialControlUI& step) {
    return std::ranges::any_of(
        std::array{step.StepTarget(), step.StepDestination(), step.TappedWidget()},
        [&node](const Node* target) { return target && (&node == target || node.IsDescendantOf(*target)); });
}

// The message covers no text on the screen, nor the picture that goes with one, that is not hidden by what lies over
// it: the texts of a popup's lower layers that the popup leaves in sight are read as much as its own.
void CheckTextsUnderMessage(const PopupTutorialControlUI& step, std::vector<std::string>& problems) {
    for (const Hands::Covered& covered : Hands::TextsUnder(step.MessageBox(), step)) {
        if (!IsOfTarget(*covered.text, step)) problems.push_back("the message covers " + covered.Describe());
    }
}

// Each of the message's texts fits its label at a size that is read without effort, each line ending where a line may
// break, and lies inside the message.
void CheckWordsInside(const Node& message, const Rect& box, std::vector<std::string>& problems) {
    for (const Label* label : const_cast<Node&>(message).FindAll<Label>()) {
        if (label->Text().empty()) continue;
        const Rect words = label->WorldTransform().Apply(label->TextBounds());
        if (label->Overflows() || !box.Contains(Rect{words.min + SLACK, words.max - SLACK})) {
            problems.push_back(
                fmt::format("the words of {} leave the message, at {:.0f},{:.0f} to {:.0f},{:.0f} in a "
                            "box from {:.0f},{:.0f} to {:.0f},{:.0f}",
                            label->Path(), words.min.x, words.min.y, words.max.x, words.max.y, box.min.x, box.min.y,
                            box.max.x, box.max.y));
        } else if (label->SplitsAWord()) {
            problems.push_back(
                fmt::format("the words of {} break within a piece that a line keeps whole, as the "
                            "message is narrower than it",
                            label->Path()));
        } else if (label->FontSize() < PopupTutorialControlUI::LEAST_TEXT_SIZE) {
            problems.push_back(fmt::format("the words of {} shrink to {:.1f}, below a size read without effort",
                                           label->Path(), label->FontSize()));
        }
    }
}

void CheckMessage(const PopupTutorialControlUI& step, std::vector<std::string>& problems) {
    const Node& message = step.MessageBox();
    if (!message.IsActiveInHierarchy()) return;
    if (const Sprite& icon = step.TapIcon(); icon.IsActiveInHierarchy()) {
        for (const Hands::Covered& covered : Hands::TextsUnder(icon, icon)) {
            if (covered.text->IsDescendantOf(message))
                problems.push_back("the tap icon covers the end of " + covered.text->Path());
        }
    }
    CheckTextsUnderMessage(step, problems);
    const Rect box = message.WorldBounds();
    CheckWordsInside(message, box, problems);
    // A thing to drag is in sight where the finger grips it.
    if (const Node* dragged = step.StepTarget(); dragged && step.StepDestination()) {
        if (box.Contains(step.DragGrip().value_or(dragged->WorldPosition())))
            problems.push_back("the message covers where the hand grips " + dragged->Path());
    }
    std::vector<const Node*> inSight{step.StepDestination(), step.PointedAt()};
    if (!step.StepDestination()) inSight.push_back(step.StepTarget());
    for (const Node* named : step.NamedItems()) inSight.push_back(named);
    // A button in a list acts on its row, which the words speak of: "Accept the request".
    if (const Node* tapped = step.TappedWidget()) inSight.push_back(ScrollArea::RowHolding(*tapped));
    AddNamedOnBoard(inSight);
    // In a level, the display around the board, and the slide that the steps explain.
    if (const auto* hud = Scenes::Find<HUDManager>(); hud && hud->IsActiveInHierarchy()) {
        std::ranges::copy(hud->Panels(), std::back_inserter(inSight));
    }
    if (const auto* path = Scenes::Find<PathEffect>()) std::ranges::copy(path->Parts(), std::back_inserter(inSight));
    for (const Node* node : inSight) {
        if (node == nullptr || !node->IsActiveInHierarchy()) continue;
        if (Covers(box, node->DrawnBounds())) problems.push_back("the message covers " + node->Path());
    }
}

}  // namespace

std::vector<std::string> TutorialStepProblems(const PopupTutorialControlUI& step) {
    std::vector<std::string> problems;
    CheckPointer(step, problems);
    CheckHand(step, problems);
    CheckMessage(step, problems);
    return problems;
}

PopupTutorialControlUI* TutorialStepOnScreen() {
    for (auto* popup : Scenes::Root().FindAll<PopupTutorialControlUI>()) {
        if (popup->IsActiveInHierarchy()) return popup;
    }
    return nullptr;
}

void WaitPastTheStoryFor(Device& device, const std::function<bool(const PopupTutorialControlUI&)>& isAwaited,
                         std::string_view what) {
    device.WaitUntil(
        [&] {
            if (const auto* story = Scenes::Find<StoryController>(); story && story->IsActiveInHierarchy()) {
                device.TapAt({0, 0});
                return false;
            }
            const PopupTutorialControlUI* step = TutorialStepOnScreen();
            return step && isAwaited(*step);
        },
        what);
}

void ComeBackBefore(Device& device, const std::vector<std::string_view>& pending, const std::function<void()>& reach) {
    SkipTutorials();
    for (const std::string_view key : pending) {
        ParseManager::Instance().Record().Edit("TutorialDict").erase(std::string(key));
    }
    if (reach) reach();
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
}

}  // namespace mv
