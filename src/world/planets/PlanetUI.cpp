/*
 * Shows a planet with its floating globe, shield and jumping aliens, and a main planet with moons
 * that stand for other difficulties. UpdatePlanetUICore brings a planet and its moons in line with
 * the player's record, while BreakShield and ShowOtherPlanet animate a single change. Motion that
 * repeats is started in OnCreate or as a routine on each alien, and its randomness comes from the
 * cosmetic stream.
 */
#include "world/planets/PlanetUI.h"

#include "account/session/ZoneManager.h"
#include "backend/ParseManager.h"
#include "data/GameData.h"
#include "data/GameTables.h"
#include "engine/core/Random.h"
#include "engine/text/Label.h"
#include "engine/widgets/Button.h"
#include "foundation/AudioManager.h"
#include "foundation/TweenUtils.h"

namespace mv {
namespace {

constexpr float MIN_JUMP_DELAY = 2;
constexpr float MAX_JUMP_DELAY = 4;
constexpr float SHIELD_DEGREES_PER_SECOND = -10;
constexpr float SHIELD_BURST_SCALE = 5;
constexpr float SHIELD_BURST_DURATION = 0.3f;
constexpr float REVEAL_DURATION = 0.5f;
constexpr float AURA_FADE_DURATION = 0.3f;
constexpr Vec2 FLOAT_OFFSET{0, 9};

// The clip name is taken by value, because the routine outlives the temporary string it is started
// with. The loop has no end of its own; UpdateAliensJump stops it.
Routine KeepJumping(Sprite* alien, std::string clip) {
    // Played and stopped at once, so that the alien has its clip but stands still until the first
    // jump.
    alien->Play(clip);
    alien->StopAnimation();
    for (;;) {
        // Each alien draws a new pause of 2 to 4 seconds before every jump, so a group does not
        // jump in step.
        co_await WaitSeconds(Random::Cosmetic().Range(MIN_JUMP_DELAY, MAX_JUMP_DELAY));
        alien->Play(clip);
        co_await WaitUntil([alien] { return !alien->IsAnimating(); });
    }
}

}  // namespace

MV_NODE_TYPE(PlanetUI);
MV_NODE_TYPE(PlanetUICore);

// Exactly the required count is enough: with 30 needed, 30 opens it and 29 does not.
bool PlanetUI::HasSpeedRewardsFor(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty) {
    return ParseManager::Instance().GetTotalSpeedRewardsCount() >=
           GameTables::GameData->GetParallelUnlockCount(zone, difficulty);
}

void PlanetUI::OnCreate() {
    m_button = &Child<Button>("Globe");
    m_shieldLightSprite = &m_button->Child<Sprite>("ShieldLight");
    m_alienAnims = m_button->NumberedChildren<Sprite>("Jumper");

    RandomStream& chance = Random::Cosmetic();
    Node& shield = m_shieldLightSprite->Child("Shield");
    // A random starting angle and a random floating time keep neighbouring planets from moving
    // alike.
    shield.SetRotation(chance.Range(0.f, 360.f));
    TweenUtils::CreateRotation(shield, SHIELD_DEGREES_PER_SECOND, 1).SetAmbient();
    TweenUtils::MoveBackForth(*m_button, FLOAT_OFFSET, chance.Range(2.2f, 3.4f)).SetEase(Ease::InOutSine).SetAmbient();
}

void PlanetUI::UpdateAliensJump(const std::vector<std::string>& alienNames) {
    // An empty list counts as not won, which hides the aliens and keeps the random pick below from
    // indexing an empty vector.
    const bool isWon = !alienNames.empty() && ParseManager::Instance().IsZoneCompleted(Zone(), Difficulty());
    for (Sprite* alien : m_alienAnims) {
        // The old loop is stopped first, since this may be called again and two loops would then
        // drive one sprite.
        alien->StopRoutines();
        alien->SetActive(isWon);
        if (!isWon) continue;
        const std::string& name = alienNames[Random::Cosmetic().Range(0, static_cast<int>(alienNames.size()))];
        alien->Start(KeepJumping(alien, name + "/planet_anim"));
    }
}

void PlanetUI::SetShieldVisible(bool visible) { m_shieldLightSprite->SetActive(visible); }

void PlanetUI::BreakShield() {
    PlaySound(Audio::PLANET_SHIELD);
    Tweens::Scale(*m_shieldLightSprite, SHIELD_BURST_SCALE, SHIELD_BURST_DURATION);
    // The fade and the growth last equally long, so the shield is switched off just when both are
    // done.
    Tweens::FadeTree(*m_shieldLightSprite, 0, SHIELD_BURST_DURATION).OnComplete([this] { SetShieldVisible(false); });
}

void PlanetUICore::OnCreate() {
    PlanetUI::OnCreate();
    m_nextPlanetList = NumberedChildren<PlanetUI>("Moon");
    Child<Label>("Name").SetText(ZoneManager::GetZoneTitle(WORLD_TYPE::MAIN_WORLD, Zone(), Difficulty()));
}

void PlanetUICore::UpdatePlanetUICore(const std::vector<std::string>& alienNames) {
    auto& player = ParseManager::Instance();
    for (PlanetUI* moon : m_nextPlanetList) {
        // A moon that is not unlocked is hidden and skipped, so its shield and aliens stay as they
        // were.
        moon->SetActive(player.IsZoneUnlocked(moon->Zone(), moon->Difficulty()));
        if (!moon->IsActive()) continue;
        moon->SetShieldVisible(!HasSpeedRewardsFor(moon->Zone(), moon->Difficulty()));
        moon->UpdateAliensJump(alienNames);
    }
    // The planet's own shield follows the NORMAL unlock and not the speed rewards that decide for
    // a moon. ZONE_0 never has one.
    SetShieldVisible(Zone() != ZONE_TYPE::ZONE_0 && !player.IsZoneUnlocked(Zone(), ZONE_DIFFICULTY_TYPE::NORMAL));
    UpdateAliensJump(alienNames);
}

void PlanetUICore::ShowOtherPlanet(ZONE_DIFFICULTY_TYPE difficulty) {
    const auto found = std::ranges::find(m_nextPlanetList, difficulty, &PlanetUI::Difficulty);
    // Without a moon of this difficulty there is nothing to reveal.
    if (found == m_nextPlanetList.end()) return;

    PlanetUI& moon = **found;
    Node& aura = moon.Child("Aura");
    // The moon's place is read before it is moved to the centre, as it is where the tween must
    // bring it back.
    const Vec2 orbit = moon.Position();
    moon.SetActive(true);
    moon.SetPosition({0, 0});
    moon.SetShieldVisible(false);
    aura.SetOpacity(0);
    PlaySound(Audio::PLANET_REVEAL);
    // The shield is decided on arrival, so the moon travels without one. The callback holds
    // references, so moon and aura must outlive the tween.
    Tweens::Move(moon, orbit, REVEAL_DURATION).SetEase(Ease::Linear).OnComplete([&moon, &aura] {
        moon.SetShieldVisible(!HasSpeedRewardsFor(moon.Zone(), moon.Difficulty()));
        Tweens::FadeTree(aura, 1, AURA_FADE_DURATION);
    });
}

}  // namespace mv
