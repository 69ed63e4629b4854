// A node that draws something in a colour: the base of sprites, labels, ribbons and particles.
#pragma once

#include "engine/core/Time.h"
#include "engine/scene/Node.h"

namespace mv {

class Visual : public Node {
public:
    // The colour and its alpha are this node's alone; `Opacity` also reaches its descendants.
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { Change(m_color, color); }
    float Alpha() const { return m_color.a; }
    void SetAlpha(float alpha) { Change(m_color.a, alpha); }
    // Scales what this node draws, and not its children. A negative factor mirrors it.
    Vec2 ContentScale() const { return m_contentScale; }
    void SetContentScale(Vec2 scale) { Change(m_contentScale, scale); }
    void SetContentScale(float scale) { Change(m_contentScale, Vec2(scale)); }
    bool IsAdditive() const { return m_isAdditive; }
    void SetAdditive(bool isAdditive) { m_isAdditive = isAdditive; }
    // When it is ambient, what it moves by itself (a sprite's clip, particles, a spin) moves only in the steps of
    // ambient motion (`Time::AMBIENT_STEP`): for motion that merely livens a still screen.
    bool IsAmbient() const { return m_ownPace.IsAmbient(); }
    void SetAmbient(bool isAmbient) {
        m_ownPace.SetAmbient(isAmbient);
        if (isAmbient) NoteAmbientMotion();
    }

protected:
    void Configure(const Props& props) override;
    // The seconds by which what it moves by itself moves in this frame, or none while its ambient motion waits.
    std::optional<float> OwnSeconds(float delta) { return m_ownPace.Take(delta); }
    // For what it moves by itself other than through the setters, in a frame in which it moves.
    void NoteOwnMotion() {
        const Time::AmbientMotion motion(IsAmbient());
        NoteChange();
    }

private:
    bool IsDrawn() const override { return m_color.a > 0; }

    Color m_color;
    Vec2 m_contentScale{1, 1};
    bool m_isAdditive = false;
    Time::Pace m_ownPace;
};

}  // namespace mv
