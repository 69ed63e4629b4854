// The planets of the world map: one for each zone and difficulty.
#pragma once

#include <string>
#include <vector>

#include "data/enums/WorldEnums.h"
#include "engine/scene/Node.h"

namespace mv {

class Button;
class Sprite;

// Shielded while the player may not enter; once it is won, aliens jump on it. Layout keys: "m_zone", "m_difficulty".
class PlanetUI : public Node {
public:
    // Whether the player has the speed rewards that this planet asks for.
    static bool HasSpeedRewardsFor(ZONE_TYPE zone, ZONE_DIFFICULTY_TYPE difficulty);

    ZONE_TYPE Zone() const { return static_cast<ZONE_TYPE>(Layout().Int("m_zone")); }
    ZONE_DIFFICULTY_TYPE Difficulty() const { return static_cast<ZONE_DIFFICULTY_TYPE>(Layout().Int("m_difficulty")); }
    Button& GetButton() const { return *m_button; }

    // Each jumper takes one of the aliens' sprite names. Without names, or before the planet is won, none shows.
    void UpdateAliensJump(const std::vector<std::string>& alienNames);
    void SetShieldVisible(bool visible);
    void BreakShield();

protected:
    void OnCreate() override;

private:
    Button* m_button = nullptr;
    Sprite* m_shieldLightSprite = nullptr;
    std::vector<Sprite*> m_alienAnims;
};

// A zone's NORMAL planet, with the planets of the other difficulties ("Moon0", "Moon1") around it.
class PlanetUICore : public PlanetUI {
public:
    void UpdatePlanetUICore(const std::vector<std::string>& alienNames);
    // The planet of a newly opened difficulty flies out of this one.
    void ShowOtherPlanet(ZONE_DIFFICULTY_TYPE difficulty);

protected:
    void OnCreate() override;

private:
    std::vector<PlanetUI*> m_nextPlanetList;
};

}  // namespace mv
