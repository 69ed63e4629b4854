// One stat of the upgrade popup: a pointer sweeps along a bar, and where it is stopped decides the stat's gain.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "foundation/RangeValue.h"

namespace mv {

class CardStatData;
class Particles;

// Like "Lv. 5".
std::string UnlockLevelText(int level);

class UpgradeBarUI : public Node {
public:
    static constexpr float TRAIL_DURATION = 0.35f;

    // The gain for a pointer that far (0 to 1) along the bar.
    static int IncrementAt(float fraction, RangeValue range);

    // `duration` is that of one sweep from end to end.
    void InitUpgradeBar(float duration) { m_duration = duration; }
    void Lock(int levelToUnlock);
    void SetStat(const CardStatData& stat, RangeValue statRange, bool animated);
    // Shows the stat without a bar, until the popup is prepared again.
    void UnlockNewStat(const CardStatData& stat);

    void StartUpgradeBar();
    void PauseUpgradeBar() { m_isSweeping = false; }
    // Holds the pointer at the top, for a bolt spark; the sweep goes on from where it was afterwards.
    void HoldAtMax(bool held);
    // The gain; 0 when locked.
    int StopUpgradeBar();
    void ShowTrailParticle(Vec2 worldTarget);

protected:
    void OnCreate() override;
    void Update() override;

private:
    void SetIsLocked(bool value, bool animated);
    float Fraction() const;
    void PlacePointer();
    void FlashPointer();

    Node* m_bar = nullptr;
    Node* m_pointer = nullptr;
    Label* m_incrementLabel = nullptr;
    Particles* m_trailParticle = nullptr;
    RangeValue m_statRange;
    float m_duration = 1;
    float m_time = 0;
    bool m_isInversed = false;
    bool m_isSweeping = false;
    bool m_isHeldAtMax = false;
    bool m_isLocked = true;
};

}  // namespace mv
