// A node that draws something in a colour: the base of sprites, labels, ribbons and particles.
#pragma once

#include "engine/scene/Node.h"

namespace mv {

class Visual : public Node {
public:
    // The colour and its alpha are this node's alone; `Opacity` also reaches its descendants.
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    float Alpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }
    // Scales what this node draws, and not its children. A negative factor mirrors it.
    Vec2 ContentScale() const { return m_contentScale; }
    void SetContentScale(Vec2 scale) { m_contentScale = scale; }
    void SetContentScale(float scale) { m_contentScale = Vec2(scale); }
    bool IsAdditive() const { return m_isAdditive; }
    void SetAdditive(bool isAdditive) { m_isAdditive = isAdditive; }

protected:
    void Configure(const Props& props) override;

private:
    bool IsDrawn() const override { return m_color.a > 0; }

    Color m_color;
    Vec2 m_contentScale{1, 1};
    bool m_isAdditive = false;
};

}  // namespace mv
