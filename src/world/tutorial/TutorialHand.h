// The hand in the tutorial's overlay: it shows, over and over, the touch that a step waits for.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace mv {

class Sprite;
enum class DIRECTION;

// The way the hand comes to the place it taps: from below and the right as drawn, or mirrored.
// A small button between others may take a smaller hand, a share of its full size, where the full one covers them.
struct HandPose {
    bool fromAbove = false;
    bool fromLeft = false;
    float size = 1;
};

// The line of a ring that grows round a point, from one radius to another.
struct RippleSweep {
    Vec2 centre{0, 0};
    float from = 0;
    float to = 0;
    // The box of the ring at its widest.
    Rect Widest() const { return Rect::Around(centre, Vec2(2 * to)); }
    // Whether the line runs across the text as it grows: a text wholly within its first circle, or wholly beyond its
    // last, is not crossed.
    bool Crosses(const Rect& text) const;
};

class TutorialHand : public Node {
public:
    // Each time a shown drag arrives.
    Event<TutorialHand&> OnObjectDragToTargetCallback;

    // With `follow`, the hand stays at that place of the node while it moves, as in a scrolling list.
    void ShowClickControl(Vec2 target, Node* follow = nullptr, HandPose pose = {});
    // Moves a tap under way to another place of the node it follows, and pose.
    void Repose(Vec2 target, HandPose pose);
    // What the hand covers, tapping there.
    Rect ReachAt(Vec2 target, HandPose pose) const;
    void ShowHardClickControl(Vec2 target, HandPose pose = {});
    // How many times its own size the ring round the fingertip grows to, showing a tap or a hold.
    static float RippleGrowth(bool isHold);
    // The ring round the fingertip of a tap or a hold shown there, grown that much: it sweeps from that share of its
    // full growth to that growth.
    RippleSweep RippleAt(Vec2 target, float growth, bool isHold) const;
    // The ring of the tap or the hold shown grows no further than that, and starts as much smaller; it starts anew at
    // its full growth. Less than 1 makes it smaller than its own size.
    void LimitRipple(float growth) { m_rippleLimit = growth; }
    // What the ring of the tap or the hold shown sweeps, if one is shown.
    std::optional<RippleSweep> RippleReach() const;
    // Across the middle of the screen.
    void ShowSwipeControl(DIRECTION dir);
    // What the hand passes over, showing that swipe.
    Rect SwipeReach(DIRECTION dir) const;
    void ShowDragControl(Vec2 from, Vec2 to, HandPose pose = {});
    // What the hand covers where a drag that it shows grips and where it drops, if it shows one.
    std::vector<Rect> DragEndReaches() const;
    void ResetControl();
    // The hand's picture, active while it shows a touch.
    const Sprite& Picture() const { return *m_handSprite; }

    // From the start of a shown drag to its drop.
    float GetDragToTargetDuration() const { return BEFORE_CLICK_DELAY + CLICK_DURATION + DRAG_DURATION; }

    static constexpr float BEFORE_CLICK_DELAY = 0.5f;
    static constexpr float CLICK_DURATION = 0.5f;
    static constexpr float HARD_CLICK_DURATION = 1.0f;
    static constexpr float SWIPE_CLICK_DURATION = 0.2f;
    static constexpr float SWIPE_DISTANCE = 200;
    static constexpr float SWIPE_DURATION = 0.8f;
    static constexpr float SWIPE_FADE_DURATION = 0.2f;
    static constexpr float DRAG_DURATION = 0.8f;

protected:
    void OnCreate() override;
    void Update() override;

private:
    Routine Click(float raised, float pressed, bool isTap);
    Routine Clicking(float pressed);
    Routine Swiping(Vec2 from, Vec2 to);
    Routine Dragging(Vec2 from, Vec2 to);
    void PlayTouchEffect(float duration, float growSize);
    // The fingertip lies off the sprite's centre.
    void PointAt(Vec2 world);
    static Vec2 Fingertip(HandPose pose);
    void Keep(const Tween& tween) { m_tweenerList.push_back(tween); }

    Sprite* m_handSprite = nullptr;
    Sprite* m_touchEftSprite = nullptr;
    Sprite* m_swipeEftSprite = nullptr;
    Handle<Node> m_relativeTrans;
    Vec2 m_followOffset{0, 0};
    HandPose m_pose;
    float m_rippleGrowth = 1;
    float m_rippleLimit = 1;
    bool m_isHold = false;
    std::optional<std::pair<Vec2, Vec2>> m_drag;
    std::vector<Tween> m_tweenerList;
};

}  // namespace mv
