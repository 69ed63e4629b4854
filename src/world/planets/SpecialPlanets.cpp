/*
 * Sets how three map buttons look from the player's record and from timers. The colour planet
 * reads the record once, at its start, while the daily planet also listens for its tutorial. The
 * event ship runs an endless blink routine beside its bobbing.
 */
#include "world/planets/SpecialPlanets.h"

#include "backend/ParseManager.h"
#include "engine/core/Random.h"
#include "foundation/TweenUtils.h"

namespace mv {
namespace {
constexpr Vec2 SHIP_BOB{0, 20};
constexpr float SHIP_BOB_DURATION = 3;
constexpr float BLINK_PAUSE = 2;
}  // namespace

MV_NODE_TYPE(ColorPlanet);
MV_NODE_TYPE(DailyPlanet);
MV_NODE_TYPE(EventSpaceshipUI);

void ColorPlanet::OnStart() { SetActive(ParseManager::Instance().IsColorPlanetUnlocked()); }

bool DailyPlanet::IsUnlocked() const {
    return ParseManager::Instance().IsTutorialCompleted(Layout().Text("m_unlockKey"));
}

void DailyPlanet::OnStart() {
    UpdateLook();
    if (IsUnlocked()) return;
    // Needed just while locked. UpdateLook asks the record again, so the tutorial must already
    // count as completed there when this is raised.
    ParseManager::Instance().TutorialCompletedCallback.Subscribe(this, [this](std::string_view key) {
        if (key == Layout().Text("m_unlockKey")) UpdateLook();
    });
}

void DailyPlanet::UpdateLook() {
    const int wonToday = ParseManager::Instance().GetDailyEventLevel();
    // With two levels a day, 0 won shows the second picture, 1 the animation, and 2 the same
    // picture as a locked planet.
    if (!IsUnlocked() || wonToday >= LEVELS_PER_DAY) {
        SetSprite("daily_planet_a");
    } else if (wonToday == 0) {
        SetSprite("daily_planet_b");
    } else {
        Play("daily_planet_anim");
    }
}

int BlinkPlanner::NextBurst() {
    int burst = Random::Cosmetic().Range(1, 3);
    // Draws of 1, 1, 1 give 1, 1, 2: the third would be the second repeat, so it is swapped, and
    // the count starts again from 0.
    if (burst == m_lastBlinkCount && ++m_repeatedBlinkCount == MAX_REPEATED_BLINK_COUNT) burst = burst == 1 ? 2 : 1;
    if (burst != m_lastBlinkCount) m_repeatedBlinkCount = 0;
    return m_lastBlinkCount = burst;
}

void EventSpaceshipUI::OnEnable() { Start(Blink()); }

void EventSpaceshipUI::OnStart() { TweenUtils::MoveBackForth(*this, SHIP_BOB, SHIP_BOB_DURATION).SetAmbient(); }

Routine EventSpaceshipUI::Blink() {
    auto* eye = &Child<Sprite>("Eye");
    for (BlinkPlanner planner;;) {
        co_await WaitSeconds(BLINK_PAUSE);
        for (int blinks = planner.NextBurst(); blinks > 0; --blinks) {
            eye->Play("event_ship_blink");
            co_await WaitUntil([eye] { return !eye->IsAnimating(); });
        }
    }
}

}  // namespace mv
