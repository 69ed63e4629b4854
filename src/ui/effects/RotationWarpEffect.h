// Its children spiral in on its centre.
#pragma once

#include "engine/scene/Node.h"

namespace mv {

// Layout keys: "m_startDegrees" (one for each child; evenly spread without), "m_radius", "m_degPerSec",
// "m_radiusPerSec".
class RotationWarpEffect : public Node {
public:
    Event<RotationWarpEffect&> OnRotationWarpEnded;

    void PlayAnimation() { m_startUpdate = true; }
    void StopAnimation() { m_startUpdate = false; }
    bool IsPlaying() const { return m_startUpdate; }
    void Reset();
    void Show() { ShowSprites(true); }
    void Hide() { ShowSprites(false); }

protected:
    void OnCreate() override { Reset(); }
    void Update() override;

private:
    float Radius() const;
    void PlaceSprites();
    void ShowSprites(bool shown);

    float m_time = 0;
    bool m_startUpdate = false;
};

}  // namespace mv
