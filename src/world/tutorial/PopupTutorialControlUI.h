// The tutorial's overlay, over the whole screen: it shows a step's message, arrow and hand, lets through only the
// touch that the step waits for, and reports that touch to whichever tutorial set it up.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/enums/BoardEnums.h"
#include "engine/core/Handle.h"
#include "ui/popup/PopupUIBase.h"
#include "world/tutorial/TutorialHand.h"

namespace mv {

class Button;
class Label;
class GameManager;
class OverlayCutout;
class PowerSlot;
class Sprite;
class TouchInputUI;
class TutorialOverlay;
enum class HUD_TYPE;
enum class TUTORIAL_NEW_TILE_TYPE;

class PopupTutorialControlUI : public PopupUIBase {
public:
    // The awaited touch happened.
    Event<PopupTutorialControlUI&> PopupTutorialControlCallback;

    static constexpr float MSG_TOP_POS_Y = 400;
    static constexpr float MSG_BOTTOM_POS_Y = -400;
    // The least size that the message's words shrink to, wherever it goes.
    static constexpr float LEAST_TEXT_SIZE = 18;

    // The tutorials show and hide it themselves, above every popup and outside the stack.
    void ShowControl();
    void HideControl();
    // Undoes the last step's set-up. Every step starts with it.
    void Reset();

    // An empty key hides the box. Positions are the popup's own.
    void SetMessageLabel(const std::string& msg, bool showTapIcon, bool isTop);
    void SetMessageLabel(const std::string& msg, bool showTapIcon, Vec2 pos);
    // The step waits for a tap on the message.
    void SetShowMessageOnly(const std::string& msg, bool isTop);
    void SetShowMessageOnly(const std::string& msg, Vec2 pos);
    void SetShowNewTileInfo(TUTORIAL_NEW_TILE_TYPE type, const std::string& msg, bool isTop);
    // The arrow points at the node from above it, or with `indiUp` from below, whichever side leaves it whole on the
    // screen; the message keeps clear of the node.
    void PointAt(Node& target, bool indiUp);
    // The same at a box in the world, which may be a point.
    void ShowIndicator(const Rect& target, bool indiUp);
    // Points at a part of the level's display and explains it. The health and energy bars get a glowing frame; any
    // other part, with `showOverlay`, is left in the light of a darkened screen.
    void SetHighlightHUD(HUD_TYPE hud, Node& part, const std::string& msg, bool indiUp, bool isTop, bool showOverlay);
    // What the step's words are about: the message keeps clear of it, as of the step's target and, in a level, of the
    // display around the board.
    void KeepInSight(Node& named);
    // A piece of the board that the step's words name: kept in sight as the rest is, but where no place keeps every
    // piece, the message hides as few of them as it can rather than the alien or what the step is about.
    void KeepPieceInSight(Node& piece);
    // Darkens the screen but for these board cells.
    void SetHighlightTiles(const std::vector<const Node*>& cells);
    void HideTileMaskList();

    // The one button that may be pressed, and the widget it is part of, which is brought whole in front of the overlay:
    // a card's button is its frame, and what the card shows on it comes too.
    void SetClickableButton(Node& shown, Button& target);
    // The hand drags `target` to `toObject`. With `bringForward`, the target comes in front of the overlay.
    void SetDraggableButton(Node& target, Node& toObject, bool showSlotHighlight, bool bringForward);
    // Off, the touches reach the scene below.
    void SetInputUIEnabled(bool enabled);

    // In a level.
    void SetReferences(GameManager* gameManager);
    void SetSwipeDirection(DIRECTION dir);
    // A tap on this tile goes through to the level, and is reported.
    void SetTouchableTile(Node& tile);
    // A long press on this tile is reported; the level is left to open its info.
    void SetShowUnitInfo(Node& tile);
    // The touches on the overlay reach this slot: a long press shows its card, a drag to `cell` plays it.
    void SetShowPowerInfo(PowerSlot& slot);
    void SetActivatePower(PowerSlot& slot, Node& cell);
    // The way of the touch reported, if it was a flick.
    DIRECTION GetSwipeDirection() const { return m_playerSwipeDir; }
    bool IsMessageOnly() const { return m_isMsgOnly; }

    // What the step on screen waits for: a tap on the message, on a button, a drag or a swipe.
    bool WaitsForMessageTap() const;
    bool WaitsForHold() const { return m_isHoldStep; }
    // A tile of the board, below the overlay, is to be tapped.
    bool WaitsForTileTap() const { return m_touchTile.Get() != nullptr; }
    Node* StepTarget() const { return m_stepTarget.Get(); }
    Node* StepDestination() const { return m_stepDestination.Get(); }
    // Where the hand grips the thing that it shows dragged to its place.
    std::optional<Vec2> DragGrip() const { return m_dragGrip; }
    DIRECTION ExpectedSwipe() const { return m_expectedSwipe; }
    bool IsOverlayShown() const;
    // The clear boxes of the overlay, in world space.
    std::vector<Rect> OverlayCutouts() const;
    const Sprite& HighlightBar() const { return *m_highlight; }
    const Sprite& Indicator() const { return *m_indicator; }
    const TutorialHand& Hand() const { return *m_hand; }
    // The widget whose button the hand taps, in front of the overlay.
    Node* TappedWidget() const { return m_tapTarget ? m_inFront.Get() : nullptr; }
    // What the arrow points at, if a node.
    Node* PointedAt() const { return m_pointed.Get(); }
    const Node& MessageBox() const { return *m_msgBox; }
    // The icon at the message's edge that asks for a tap on it.
    const Sprite& TapIcon() const { return *m_nextIcon; }
    // What the step's words are about, which its message keeps clear of.
    std::vector<const Node*> NamedItems() const;
    // The texts that the player reads at this step, and the pictures that go with them, of which the message hides as
    // few as it can: those in sight but the tutorial's own, and but the pictures of `widget`.
    std::vector<Rect> TextsRead(const Node* widget = nullptr) const;

protected:
    void OnCreate() override;
    // What the message keeps clear of may still be sliding in, or a popup closing over it: the message finds its
    // place once the frame's updates, tweens and routines have moved them.
    void LateUpdate() override;
    void PopupAboutToHide() override;

private:
    void OnMessageBoxClicked();
    void NudgeNextIcon();
    void PlaceTapAgain(const std::vector<Rect>& texts);
    void PointAgain(const std::vector<Rect>& texts);
    void FrameBarAgain();
    bool IsPointing() const;
    bool IsTapShown() const;
    bool IsDragShown() const;
    void PlaceDragAgain(const std::vector<Rect>& texts);
    void PlaceIndicator(const Rect& target, bool indiUp, const std::vector<Rect>& texts);
    void OnSwiped(DIRECTION dir);
    // Reports the awaited touch, with its own way if it was a flick.
    void Report(DIRECTION flick = DIRECTION::TOTAL);
    void OnTouchDown();
    void OnTouchClick();
    void OnHardDown();
    void OnTouchHolding();
    void OnTouchReleased();
    bool IsPointerOn(const Handle<Node>& tile) const;
    void BringInFront(Node& shown);
    void RestoreTarget();
    void InitTileMaskPool(int count);
    OverlayCutout& GetNextTileMask();
    static void CutOut(OverlayCutout& cutout, const Node& area);
    // What the message keeps in sight: in any place it takes, and the named pieces, wherever one can be.
    struct Kept {
        std::vector<Rect> always;
        std::vector<Rect> pieces;
        // In a level, the robots that the step does not name, which it hides only where every other place hides more.
        std::vector<Rect> units;
        bool operator==(const Kept&) const = default;
    };
    Kept KeptInSight(const Rect& screen) const;
    static std::vector<Rect> TextsOf(Node& widget);
    // What the hand's place was found from: the texts read at the step, and its target.
    static std::vector<Rect> TapSetting(const Node& target, std::vector<Rect> texts);
    // Where the hand taps or holds the target of a widget, and how it comes to it, or in that pose only; with how much
    // of the texts it covers there, weighed.
    std::pair<Vec2, HandPose> TapPlace(Node& shown, const Node& target, std::optional<HandPose> only = {},
                                       int* covered = nullptr) const;
    // Cuts the growth of the ring that the hand shows tapping or holding short where it would leave the screen or cross
    // a text read at the step.
    void FitRipple(const Node* widget);
    void FitHoldRippleAgain(const std::vector<Rect>& texts);
    float RippleRoom(Vec2 tip, const std::vector<Rect>& texts) const;
    // Moves the message, from where it was asked for, off what the step keeps in sight, and again when that moves.
    void KeepInSight();
    // The same, sparing as many of these texts read at the step as it can.
    void PlaceMessage(const std::vector<Rect>& texts);
    // Each of its texts, with what it leaves of the message's width, where it lies across it, and its own height.
    struct MessageText {
        Label* label;
        float margin;
        float x;
        float height;
    };
    static bool IsShown(const MessageText& text);
    // The heights the message may take, the most wanted first.
    std::vector<float> MessageHeights() const;
    // Lays its texts out for a message of that size, with or without the picture of a new kind of piece.
    void FitTextsTo(Vec2 box, bool pictured);
    float NarrowestFit(float height, bool pictured);
    std::pair<float, bool> WholeWidthFit(bool hasPicture);

    // What the message's place was found from.
    struct MessageSetting {
        Kept kept;
        std::vector<Rect> spared;
        Vec2 wanted{0, 0};
        Vec2 size{0, 0};
        bool operator==(const MessageSetting&) const = default;
    };

    TouchInputUI* m_inputUI = nullptr;
    Button* m_msgBox = nullptr;
    Sprite* m_nextIcon = nullptr;
    Node* m_newTilePanel = nullptr;
    TutorialHand* m_hand = nullptr;
    Sprite* m_indicator = nullptr;
    Sprite* m_slotHighlight = nullptr;
    TutorialOverlay* m_overlay = nullptr;
    OverlayCutout* m_tileMaskingTemplate = nullptr;
    std::vector<OverlayCutout*> m_tileMaskPool;
    std::vector<OverlayCutout*> m_tileMaskList;
    Sprite* m_highlight = nullptr;
    // Where the step asked for the message, in the popup's space, and its width there.
    Vec2 m_msgWanted{0, 0};
    float m_messageWidth = 0;
    // Its height as the step shows it, which it keeps where it can.
    float m_messageHeight = 0;
    // Between the message's right edge and the icon that asks for a tap on it.
    float m_nextIconInset = 0;
    // The new kind's picture keeps its place from the message's left edge, as the texts beside it do.
    float m_newTilePictureX = 0;
    std::vector<MessageText> m_messageLabels;
    // The plain message's text, whose room the words of a new kind of piece take where its picture is left out.
    MessageText m_plainText{};
    // Of the icon that asks for a tap, above the message's bottom edge.
    float m_nextIconRise = 0;
    // Of its words as they are, the narrowest it may be at each height, with the picture and without.
    std::map<std::pair<float, bool>, float> m_narrowest;
    MessageSetting m_placedFor;
    GameManager* m_gameManager = nullptr;
    Handle<Node> m_boardFrame;
    // What the step brought in front of the overlay, and its own layer.
    Handle<Node> m_inFront;
    std::optional<int> m_defaultBtnLayer;
    Handle<Node> m_stepTarget;
    // The button that the hand taps, and where it and the texts of its widget lay when the hand's place was found.
    Handle<Node> m_tapTarget;
    std::vector<Rect> m_tapPlacedFor;
    // What the arrow points at, from below with `m_pointsUp`, and the texts and the target's place when it was placed.
    Handle<Node> m_pointed;
    bool m_pointsUp = false;
    std::vector<Rect> m_pointPlacedFor;
    // The bar of the display that the light frames, and where it lay when it was framed.
    Handle<Node> m_framedBar;
    Rect m_barFramedAt;
    std::vector<Handle<Node>> m_named;
    std::vector<Handle<Node>> m_namedPieces;
    Handle<Node> m_stepDestination;
    // A drag that the hand shows, from where it grips, and where it and what it drags lay when its place was found.
    bool m_dragShown = false;
    std::optional<Vec2> m_dragGrip;
    std::vector<Rect> m_dragPlacedFor;
    // The texts among which the ring of a hold or of a tap on a cell last found its room.
    std::vector<Rect> m_ripplePlacedFor;
    Handle<Node> m_touchTile;
    Handle<Node> m_holdTile;
    Handle<PowerSlot> m_powerSlot;
    DIRECTION m_expectedSwipe = DIRECTION::TOTAL;
    Tween m_tweener;
    Tween m_nextTapTweener;
    DIRECTION m_playerSwipeDir = DIRECTION::TOTAL;
    bool m_isMsgOnly = false;
    bool m_isSwipeEvent = false;
    bool m_isHoldStep = false;
    bool m_isPowerActivation = false;
    bool m_showHighlight = false;
};

}  // namespace mv
