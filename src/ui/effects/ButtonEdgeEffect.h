// Lights that run round the edge of a button, over a flashing glow.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"

namespace mv {

// One dot: it runs sideways, then up or down, stretching as it goes, and starts over.
class EdgeEffect : public Node {
public:
    void InitEdgeEffect(Vec2 target, Vec2 scaleX, Vec2 scaleY, float durationX, float durationY);
    void Play();
    // A dot that is running sideways still ends that leg.
    void Stop();
    bool IsPlaying() const { return m_isPlaying; }

private:
    Routine Run();
    void Reset();
    void Stretch(Vec2 scale, float duration, float delay, Ease ease);

    Sprite* m_dot = nullptr;
    Vec2 m_target{0, 0};
    Vec2 m_targetScaleX{1, 1};
    Vec2 m_targetScaleY{1, 1};
    float m_durationX = 1;
    float m_durationY = 1;
    bool m_isPlaying = false;
    bool m_isSideways = false;
};

// Its layout is "theme/Effects#Edge"; the dots run round its box.
class ButtonEdgeEffect : public Node {
public:
    void Play();
    void Hide();
    // Leaves the dots and the glow in sight.
    void Stop();

protected:
    void OnCreate() override;
    void OnDisable() override { Stop(); }

private:
    std::vector<EdgeEffect*> m_efts;
    Sprite* m_glow = nullptr;
    Tween m_flash;
};

}  // namespace mv
