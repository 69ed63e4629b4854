// A masked view onto longer content, moved by dragging (with inertia) and by the wheel.
#pragma once

#include "engine/widgets/Button.h"

namespace mv {

// Its position is the middle of its top edge, and rows go to negative y under `Content`, whose y is how far it has
// scrolled. A horizontal one has its position at the middle of its left edge, and its content moves to negative x.
class ScrollArea : public Button {
public:
    ScrollArea();

    Event<> Scrolled;
    // A drag became a scroll; the button it began on has been released without a click.
    Event<> DragStarted;

    Node& Content() const { return *m_content; }
    // The row of a scroll area's content that holds the node, or the node where it is a row: a piece of the content
    // no longer than the view. Null outside any such row.
    static const Node* RowHolding(const Node& node);
    float ContentLength() const { return m_contentLength; }
    void SetContentLength(float length);
    float VisibleLength() const;
    // 0 at the start of the content, 1 at its end.
    float Value() const;
    void SetValue(float value);
    // The same in units.
    float Offset() const { return m_offset; }
    void SetOffset(float offset);
    bool IsScrollEnabled() const { return m_isScrollEnabled; }
    void SetScrollEnabled(bool enabled);
    bool IsDragging() const { return m_isDragging; }
    bool IsHorizontal() const { return m_isHorizontal; }

protected:
    void Configure(const Props& props) override;
    Node& ChildContainer() override { return *m_content; }
    void Update() override;
    void OnDisable() override;

private:
    friend class TouchRouter;
    bool WantsDrag(Vec2 travel) const;
    void BeginDrag();
    void Drag(Vec2 travel);
    void EndDrag() { m_isDragging = false; }
    void Wheel(float notches);
    float Along(Vec2 travel) const;
    float MaxOffset() const;
    void MoveTo(float offset);

    Node* m_content;
    float m_contentLength = 0;
    float m_offset = 0;
    float m_velocity = 0;
    bool m_isHorizontal = false;
    bool m_isScrollEnabled = true;
    bool m_isDragging = false;
};

}  // namespace mv
