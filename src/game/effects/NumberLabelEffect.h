// A label that counts from the value it shows to a new one in a short fixed time.
#pragma once

#include "engine/text/Label.h"

namespace mv {

// Layout keys: those of a label, and "m_duration".
class NumberLabelEffect : public Label {
public:
    Event<NumberLabelEffect&> OnNumberLabelEffectUpdateCallback;
    Event<NumberLabelEffect&> OnNumberLabelEffectDoneCallback;

    // Counts to the value, or to 0 for a negative one.
    void UpdateValue(int value);
    void SetValue(int value) { SetValue(value, 0); }
    // With a positive `max` the text is "value / max", also while counting later.
    void SetValue(int value, int max);
    // Ends a running count in the next frame.
    void Complete();
    int GetValue() const { return m_current; }
    bool IsUpdating() const { return m_update; }

protected:
    void Configure(const Props& props) override;
    void Update() override;

private:
    void Redraw();

    float m_duration = 0.12f;
    float m_time = 0;
    bool m_update = false;
    int m_current = 0;
    int m_start = 0;
    int m_target = 0;
    int m_max = 0;
};

}  // namespace mv
