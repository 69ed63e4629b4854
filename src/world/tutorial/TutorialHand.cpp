/*
 * Animates the hand that shows the player a tap, a hold, a swipe or a drag, and works out the
 * space it takes up. Each Show method first calls ResetControl, then sets its pose and sprites and
 * starts a routine that loops until the next reset. The routines place the hand by its fingertip,
 * wait on real time and leave the movement between to tweens. The reach methods use the same pose
 * and ripple figures as the animation, so a caller can lay out texts around the hand; a change to
 * one side must be made to the other.
 */
#include "world/tutorial/TutorialHand.h"

#include "data/enums/BoardEnums.h"
#include "engine/render/Sprite.h"
#include "foundation/GameUtils.h"

namespace mv {
namespace {

constexpr const char* HAND_UP_SPRITE = "ttr_hand_up";
constexpr const char* HAND_DOWN_SPRITE = "ttr_hand_down";
// From the sprite's centre to the tip of its finger.
constexpr Vec2 FINGERTIP{-36, 40};
// In seconds; the fade begins as the press ends.
constexpr float RIPPLE_FADE = 0.2f;
// The ring's line, as shares of half its picture's size.
constexpr float RIPPLE_OUTER = 62.f / 64;
constexpr float RIPPLE_INNER = 56.f / 64;
constexpr float CYCLE_PAUSE = 0.2f;

}  // namespace

MV_NODE_TYPE(TutorialHand);

void TutorialHand::OnCreate() {
    m_handSprite = &Child<Sprite>("Hand");
    m_touchEftSprite = &Child<Sprite>("Ripple");
    m_swipeEftSprite = &Child<Sprite>("Trail");
    ResetControl();
}

// Keeps the hand on a target that moves. ShowClickControl sets the node to follow and ResetControl
// drops it, so the tweens of a swipe or a drag are not overwritten here.
void TutorialHand::Update() {
    if (m_relativeTrans && m_handSprite->IsActive()) PointAt(m_relativeTrans->WorldPosition() + m_followOffset);
}

// The offset from the hand's centre to its fingertip, mirrored as the sprite is. At size 1 it is
// (-36, 40), with the hand to the lower right of its target; from the left it becomes (36, 40),
// and from above (-36, -40).
Vec2 TutorialHand::Fingertip(HandPose pose) {
    const Vec2 tip = FINGERTIP * pose.size;
    return {pose.fromLeft ? -tip.x : tip.x, pose.fromAbove ? -tip.y : tip.y};
}

// Puts the fingertip, not the centre, on the point: at size 1 and unflipped, a target of (100,
// 100) places the sprite at (136, 60). The flips must agree with Fingertip, or the finger would
// miss the ripple, which is centred on the point itself.
void TutorialHand::PointAt(Vec2 world) {
    m_handSprite->SetWorldPosition(world - Fingertip(m_pose));
    m_handSprite->SetFlipX(m_pose.fromLeft);
    m_handSprite->SetFlipY(m_pose.fromAbove);
    m_handSprite->SetScale(m_pose.size);
    m_touchEftSprite->SetWorldPosition(world);
}

// Moves the hand without restarting its loop. The offset has to be taken anew, or the next Update
// would pull the hand back to its old spot on the followed node.
void TutorialHand::Repose(Vec2 target, HandPose pose) {
    m_pose = pose;
    if (const Node* follow = m_relativeTrans.Get()) m_followOffset = target - follow->WorldPosition();
    PointAt(target);
}

// The box of the hand in a pose it need not have taken yet. Dividing by the present scale gives
// the full size: bounds 60 wide at scale 0.5 mean 120, so a pose of size 0.8 takes 96.
Rect TutorialHand::ReachAt(Vec2 target, HandPose pose) const {
    const Vec2 fullSize = m_handSprite->WorldBounds().Size() / m_handSprite->Scale();
    return Rect::Around(target - Fingertip(pose), fullSize * pose.size);
}

float TutorialHand::RippleGrowth(bool isHold) { return (isHold ? HARD_CLICK_DURATION : CLICK_DURATION) * 1.5f + 1; }

// The band the ring sweeps, from its line's inner edge at the start to the outer edge at the end.
// With a picture 128 wide, a full growth of 1.6 and a growth limited to 0.8, it starts at scale
// 0.5 and sweeps from 28 to 49.6.
RippleSweep TutorialHand::RippleAt(Vec2 target, float growth, bool isHold) const {
    const float half = (m_touchEftSprite->WorldBounds().Size() / m_touchEftSprite->Scale()).x / 2;
    const float start = growth / RippleGrowth(isHold);
    return {target, half * start * RIPPLE_INNER, half * growth * RIPPLE_OUTER};
}

// Takes the smaller of growth and limit just as Click does, so that the answer fits the ring on
// screen.
std::optional<RippleSweep> TutorialHand::RippleReach() const {
    if (!m_touchEftSprite->IsActiveInHierarchy()) return std::nullopt;
    return RippleAt(m_touchEftSprite->WorldPosition(), std::min(m_rippleGrowth, m_rippleLimit), m_isHold);
}

// True if the box meets the band between the two radii. A text lying wholly inside the ring's
// starting circle is not crossed, since the line only moves outwards.
bool RippleSweep::Crosses(const Rect& text) const {
    // A touch of the line is no crossing.
    constexpr float SLACK = 1;
    // The nearest offset is 0 on an axis where the centre lies within the box. For a band from 28
    // to 50 around the origin, a box from (40, -10) to (120, 10) is 40 away at its nearest and is
    // crossed; one from (-10, -10) to (10, 10) reaches only 14 and is not.
    const Vec2 nearest = glm::max(glm::max(text.min - centre, centre - text.max), Vec2(0));
    const Vec2 farthest = glm::max(glm::abs(text.min - centre), glm::abs(text.max - centre));
    return glm::length(nearest) < to - SLACK && glm::length(farthest) > from + SLACK;
}

// Both the loop and its tweens have to stop: a leftover tween would go on moving or fading the
// sprites under the next gesture. The colours undo a swipe's fade. Pose, limit and drag are
// cleared too, so the Show methods must set theirs after this call.
void TutorialHand::ResetControl() {
    StopRoutines();
    for (const Tween& tween : m_tweenerList) tween.Kill();
    m_tweenerList.clear();
    for (Sprite* sprite : {m_handSprite, m_swipeEftSprite}) {
        sprite->SetColor(Color::White());
        sprite->SetActive(false);
    }
    // Transparent, so that the ring stays unseen when it is switched on, until the first press.
    m_touchEftSprite->SetAlpha(0);
    m_touchEftSprite->SetActive(false);
    m_relativeTrans = {};
    m_followOffset = {0, 0};
    m_pose = {};
    m_rippleGrowth = m_rippleLimit = 1;
    m_drag.reset();
}

// Loops a tap at the point. With a node to follow, the hand keeps its distance from it: a target
// of (130, 50) on a node at (100, 40) gives (30, 10), and once the node is at (100, 90) the hand
// points at (130, 100). Without one it stays put.
void TutorialHand::ShowClickControl(Vec2 target, Node* follow, HandPose pose) {
    ResetControl();
    m_pose = pose;
    m_handSprite->SetActive(true);
    m_touchEftSprite->SetActive(true);
    m_isHold = false;
    m_rippleGrowth = m_rippleLimit = RippleGrowth(m_isHold);
    PointAt(target);
    m_relativeTrans = follow;
    if (follow != nullptr) m_followOffset = target - follow->WorldPosition();
    Start(Clicking(CLICK_DURATION));
}

// The same loop with the longer ring of a hold. It follows no node, so a target that moves needs a
// call of Repose.
void TutorialHand::ShowHardClickControl(Vec2 target, HandPose pose) {
    ResetControl();
    m_pose = pose;
    m_handSprite->SetActive(true);
    m_touchEftSprite->SetActive(true);
    m_isHold = true;
    m_rippleGrowth = m_rippleLimit = RippleGrowth(m_isHold);
    PointAt(target);
    Start(Clicking(HARD_CLICK_DURATION));
}

// A tap shown over and over only points the way, so it moves in the steps of ambient motion, ripple and all.
Routine TutorialHand::Clicking(float pressed) {
    while (true) co_await Click(BEFORE_CLICK_DELAY, pressed, /*isTap=*/true);
}

// A tap shows a ripple; a swipe or a drag moves on from the press.
Routine TutorialHand::Click(float raised, float pressed, bool isTap) {
    // A tap's loop only livens the screen; a swipe or a drag is shown at the full rate.
    m_handSprite->SetSprite(HAND_UP_SPRITE);
    co_await WaitRealSeconds(raised).SetAmbient(isTap);
    m_handSprite->SetSprite(HAND_DOWN_SPRITE);
    // The limit is read at each press, so a change to it shows from the next ring on, not in one
    // already growing.
    if (isTap) PlayTouchEffect(pressed, std::min(m_rippleGrowth, m_rippleLimit));
    co_await WaitRealSeconds(pressed).SetAmbient(isTap);
}

// The ring starts at its own size and grows to its full growth, or as much less as it is limited to at both ends.
void TutorialHand::PlayTouchEffect(float duration, float growSize) {
    // Brings back the alpha that the previous fade took to 0.
    m_touchEftSprite->SetColor(Color::White());
    m_touchEftSprite->SetScale(growSize / m_rippleGrowth);
    Keep(Tweens::Fade(*m_touchEftSprite, 0, RIPPLE_FADE)
             .SetDelay(duration)
             .SetEase(Ease::Linear)
             .SetRealTime()
             .SetAmbient());
    Keep(Tweens::Scale(*m_touchEftSprite, growSize, duration).SetEase(Ease::Linear).SetRealTime().SetAmbient());
}

namespace {

// Half the way of a swipe, so that running from its negative to itself centres the gesture on the
// world's origin.
Vec2 HalfSwipe(DIRECTION dir) {
    return Vec2(GameUtils::GetMoveFromDirection(dir)) * TutorialHand::SWIPE_DISTANCE * 0.5f;
}

}  // namespace

// The hand goes straight from one end to the other, so the box around both ends holds every place
// between. It uses the default pose, as ShowSwipeControl sets none after the reset.
Rect TutorialHand::SwipeReach(DIRECTION dir) const {
    const Vec2 step = HalfSwipe(dir);
    return ReachAt(-step, {}).Union(ReachAt(step, {}));
}

void TutorialHand::ShowSwipeControl(DIRECTION dir) {
    ResetControl();
    m_handSprite->SetActive(true);
    m_swipeEftSprite->SetActive(true);
    const Vec2 step = HalfSwipe(dir);
    m_swipeEftSprite->SetRotation(GameUtils::GetEulerAngleByDirection(dir));
    Start(Swiping(-step, step));
}

Routine TutorialHand::Swiping(Vec2 from, Vec2 to) {
    while (true) {
        // The last round left both sprites faded out.
        m_handSprite->SetColor(Color::White());
        m_swipeEftSprite->SetColor(Color::White());
        PointAt(from);
        m_swipeEftSprite->SetWorldPosition(from);
        co_await Click(BEFORE_CLICK_DELAY, SWIPE_CLICK_DURATION, /*isTap=*/false);
        // The movement lasts through the fade as well, so the hand is still gliding while it
        // vanishes instead of stopping first.
        const float travel = SWIPE_DURATION + SWIPE_FADE_DURATION;
        Keep(Tweens::MoveWorld(*m_handSprite, to - FINGERTIP, travel).SetEase(Ease::Linear).SetRealTime());
        Keep(Tweens::MoveWorld(*m_swipeEftSprite, to, travel).SetEase(Ease::Linear).SetRealTime());
        co_await WaitRealSeconds(SWIPE_DURATION);
        Keep(Tweens::Fade(*m_handSprite, 0, SWIPE_FADE_DURATION).SetRealTime());
        Keep(Tweens::Fade(*m_swipeEftSprite, 0, SWIPE_FADE_DURATION).SetRealTime());
        co_await WaitRealSeconds(SWIPE_FADE_DURATION + CYCLE_PAUSE);
    }
}

void TutorialHand::ShowDragControl(Vec2 from, Vec2 to, HandPose pose) {
    ResetControl();
    m_pose = pose;
    m_drag = {from, to};
    m_handSprite->SetActive(true);
    Start(Dragging(from, to));
}

// One box for each end, in the drag's own pose, leaving out the stretch between, which the hand
// only passes over. Empty when no drag is shown.
std::vector<Rect> TutorialHand::DragEndReaches() const {
    if (!m_drag) return {};
    return {ReachAt(m_drag->first, m_pose), ReachAt(m_drag->second, m_pose)};
}

Routine TutorialHand::Dragging(Vec2 from, Vec2 to) {
    while (true) {
        PointAt(from);
        co_await Click(BEFORE_CLICK_DELAY, CLICK_DURATION, /*isTap=*/false);
        // The tween moves the sprite's centre, so the fingertip's offset is taken off here as in
        // PointAt.
        Keep(Tweens::MoveWorld(*m_handSprite, to - Fingertip(m_pose), DRAG_DURATION)
                 .SetEase(Ease::Linear)
                 .SetRealTime());
        co_await WaitRealSeconds(DRAG_DURATION);
        m_handSprite->SetSprite(HAND_UP_SPRITE);
        // Raised in every round of the loop, once the hand has arrived and let go, so a listener
        // must expect it again and again.
        OnObjectDragToTargetCallback.Raise(*this);
        co_await WaitRealSeconds(BEFORE_CLICK_DELAY);
    }
}

}  // namespace mv
