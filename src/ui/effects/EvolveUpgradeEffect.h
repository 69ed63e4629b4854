// Shows the stat gains of an upgrade one after the other, each as a burst and a jumping "+N".
#pragma once

#include "engine/scene/Node.h"

namespace mv {

class Label;
class Particles;

// Its descendants "Gain0", "Gain1"... each hold a "Burst" and a "Label", as "theme/Effects#Gain" does.
class EvolveUpgradeEffect : public Node {
public:
    // A gain of 0 or less is not shown.
    void SetLabel(int number, int index);
    void Play(float delay);
    void Reset();

protected:
    void OnCreate() override;

private:
    struct Gain {
        Particles* burst;
        Label* label;
        Vec2 defaultPos;
        bool shown = false;
    };

    Routine ShowGains(float delay);

    std::vector<Gain> m_gains;
};

}  // namespace mv
