/*
 * Dresses the gate as locked or ready, and plays its opening as one routine: the plates close, the
 * fields fold to nothing, the gate turns, lifts and flies off. Tweens run on their own, so the
 * routine waits out each step's duration before it starts the next. The end is announced by an
 * event, raised when the flight is complete.
 */
#include "world/planets/PlanetGateUI.h"

#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "foundation/AudioManager.h"

namespace mv {
namespace {
constexpr float PLATE_DURATION = 0.3f;
constexpr float PLATE_DELAY = 0.15f;
constexpr float FIRST_PLATE_X = 26;
constexpr float PLATE_STEP_X = 10;
constexpr float STEP_DURATION = 0.5f;
constexpr float LIFT = 10;
constexpr float FLY_HEIGHT = 3000;
constexpr float FLY_DURATION = 1;
}  // namespace

MV_NODE_TYPE(PlanetGateUI);

void PlanetGateUI::SetIsGateReady(bool isReady) {
    Child<Sprite>("Body").SetSprite(isReady ? "planet_gate_unlock" : "planet_gate_lock");
    Child<Sprite>("Laser").SetSprite(isReady ? "planet_gate_unlock_light" : "planet_gate_lock_light");
    Child<Sprite>("EnergyField").SetColor(Layout().Tint(isReady ? "m_unlockedFieldColor" : "m_lockedFieldColor"));
}

// Starts the tweens and returns at once; the caller does the waiting. With three pairs the left
// plates go to x 26, 16 and 6 and the right ones to the negatives, with delays of 0, 0.15 and 0.3,
// so the answer is 0.6. Without plates it is 0.
float PlanetGateUI::ClosePlates() {
    const auto left = NumberedChildren("LeftPlate");
    const auto right = NumberedChildren("RightPlate");
    float duration = 0;
    for (int i = 0; i < std::ssize(right); ++i) {
        const float x = FIRST_PLATE_X - PLATE_STEP_X * static_cast<float>(i);
        const float delay = PLATE_DELAY * static_cast<float>(i);
        // Only the left plate carries the sound, so each pair is heard once. Every right plate
        // needs a left one of the same number, or at() throws.
        Tweens::MoveX(*left.at(i), x, PLATE_DURATION).SetDelay(delay).OnStart([] {
            PlaySound(Audio::GATE_PLATE_CLOSE);
        });
        Tweens::MoveX(*right[i], -x, PLATE_DURATION).SetDelay(delay);
        duration = delay + PLATE_DURATION;
    }
    return duration;
}

Routine PlanetGateUI::FoldAndFlyAway() {
    Node& gate = Child("Gate");
    co_await WaitSeconds(ClosePlates());

    PlaySound(Audio::GATE_FIELD_CLOSE);
    for (const char* name : {"NetField", "EnergyField", "Laser"}) {
        Node& field = Child(name);
        // Only the width shrinks; the height is passed on as it is.
        Tweens::Resize(field, {0, field.Size().y}, STEP_DURATION);
    }
    co_await WaitSeconds(STEP_DURATION);

    PlaySound(Audio::GATE_ROTATE);
    Tweens::Rotate(gate, -180, STEP_DURATION);
    co_await WaitSeconds(STEP_DURATION);

    for (Node* trail : NumberedChildren("Trail")) trail->SetActive(true);
    PlaySound(Audio::GATE_THRUST);
    Tweens::MoveY(gate, LIFT, STEP_DURATION).SetRelative().SetEase(Ease::Linear);
    co_await WaitSeconds(STEP_DURATION);

    PlaySound(Audio::GATE_FLY);
    // The lift above is relative to where the gate stands, while this height is a target of its
    // own. The routine ends as soon as the flight has started, so whoever needs the end must
    // listen to the event.
    Tweens::MoveY(gate, FLY_HEIGHT, FLY_DURATION).SetEase(Ease::InQuad).OnComplete([this] {
        OnPlanetGateUIAnimationEnded.Raise(*this);
    });
}

}  // namespace mv
