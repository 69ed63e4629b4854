// The three effects that the alien carries as children. Each builds its own parts.
#pragma once

#include <array>
#include <string>

#include "engine/particles/Particles.h"
#include "engine/render/Ribbon.h"
#include "engine/render/Sprite.h"

namespace mv {

enum class ALIEN_POWER_TYPE;

// The ring and the eyes that mark the alien while a card that targets it is dragged.
class AlienPowerSelectEffect : public Node {
public:
    AlienPowerSelectEffect();
    void SetAlienName(const std::string& name) { m_eyeSprite.SetSprite("HL_eye_" + name); }

protected:
    void OnEnable() override;
    void OnDisable() override { m_ring.StopAnimation(); }

private:
    Sprite& m_ring;
    Sprite& m_eyeSprite;
};

// The two wings of the power suit; one breaks away for each hit that the suit absorbs.
class AlienSuitEffect : public Node {
public:
    AlienSuitEffect();
    void InitSuitEffect();
    void ShowSuitEffect();
    void HideSuitEffect();
    void DestroyRandomSuit();
    void SetSuitSortingOrder(int value);

private:
    struct Wing {
        Sprite* sprite = nullptr;
        Particles* burst = nullptr;
        bool isAvailable = false;
    };

    int GetRandomWingIndex() const;

    std::array<Wing, 2> m_wings;
};

// The alien's trail, coloured by the armed alien power.
class AlienTrailEffect : public Ribbon {
public:
    AlienTrailEffect();
    void SetTrail(ALIEN_POWER_TYPE type);
    void ResetTrail();
    void ClearTrail() { Clear(); }
    void SetSortingOrder(int order) { SetOrder(order); }
};

}  // namespace mv
