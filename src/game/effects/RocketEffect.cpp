/*
 * Runs the rocket's flight as one coroutine: it climbs out of view, reappears above the centre
 * pointing down, dives to the origin and explodes. The waits carry the timing, and the landing
 * event is raised last, about 3.7 s after the start.
 */
#include "game/effects/RocketEffect.h"

#include "engine/particles/Particles.h"
#include "engine/tween/Tween.h"
#include "foundation/AudioManager.h"

namespace mv {

MV_NODE_TYPE(RocketEffect);

namespace {

constexpr float ABOVE_THE_SCREEN = 800;
constexpr float DIVE_DURATION = 1.2f;

}  // namespace

Routine RocketEffect::Fly() {
    Node& body = Child("Body");
    auto& trail = Child<Particles>("Trail");
    auto& smoke = Child<Particles>("Smoke");
    const float launchX = WorldPosition().x;
    Tweens::Scale(body, 1.f, 0.5f).SetEase(Ease::Linear);
    Tweens::MoveWorld(*this, {launchX, ABOVE_THE_SCREEN}, 2.5f).SetEase(Ease::InExpo);
    co_await WaitSeconds(0.4f);

    trail.Play();
    AudioManager::Instance().PlayLoopSound(LoopAudio::ROCKET_LAUNCHING);
    m_isRoaring = true;
    co_await WaitSeconds(0.3f);

    smoke.Play();
    // 0.4 + 0.3 + 1.8 = 2.5 s, the length of the climb; change them together.
    co_await WaitSeconds(1.8f);

    smoke.Stop();
    // The climb must not move the rocket again once it is placed for the dive.
    Tweens::Kill(*this);
    SetWorldPosition({0, ABOVE_THE_SCREEN});
    SetRotation(180);
    Tweens::MoveWorld(*this, {0, 0}, DIVE_DURATION).SetEase(Ease::InQuart);
    co_await WaitSeconds(DIVE_DURATION);

    StopRoar();
    PlaySound(Audio::ROCKET_EXPLOSION);
    body.SetActive(false);
    trail.Stop();
    SetRotation(0);
    Child<Particles>("Explosion").Play();
    OnRocketLandedCallback.Raise(*this);
}

void RocketEffect::StopRoar() {
    // The flag lets both the landing and OnDestroy call this, while the loop is stopped once at
    // most.
    if (std::exchange(m_isRoaring, false)) AudioManager::Instance().StopLoopSound(LoopAudio::ROCKET_LAUNCHING);
}

}  // namespace mv
