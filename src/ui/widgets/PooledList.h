// A scrolling list or grid of any length, drawn with just enough rows to fill the view.
#pragma once

#include "engine/widgets/ScrollArea.h"

namespace mv {

// Layout keys: "row" (the rows' prefab), "step" ([x, y] between centres, both positive), "columns" (1) and "padding"
// ([before, after]). A descendant "Empty" shows while there are no entries. A row is named "Entry" and its index.
class PooledList : public ScrollArea {
public:
    // Once for each row that is made: the place to subscribe to its events.
    Event<Node&> RowCreated;

    // `fill(row, index)` runs whenever a row comes to show an entry, so it must set everything that can differ.
    template <class Row, class Fill>
    void SetEntries(int count, Fill fill) {
        Assign(count, [fill](Node& row, int index) { fill(dynamic_cast<Row&>(row), index); });
    }
    int Count() const { return m_count; }
    // Keeps the fill function and, as far as it can, the scroll position.
    void SetCount(int count);
    // Fills the rows in view again.
    void Refresh() { SetCount(m_count); }
    // The space before the first row and after the last, along the list; the rows move to suit.
    void SetPadding(Vec2 padding);
    // Brings the entry to the top, or as near as the list's end allows.
    void ScrollTo(int index);
    // Null when the entry is out of view.
    Node* RowAt(int index) const;
    // The centre of an entry, in the content's space.
    Vec2 PositionOf(int index) const;

protected:
    void OnCreate() override;
    void LateUpdate() override;

private:
    struct Slot {
        Node* row;
        int index;
    };

    void Assign(int count, std::function<void(Node&, int)> fill);
    float Pitch() const { return IsHorizontal() ? m_step.x : m_step.y; }
    void PlaceRows(bool refill = false);
    Node& TakeRow(int index);
    void PlaceThumb();

    std::function<void(Node&, int)> m_fill;
    std::vector<Slot> m_slots;
    Sprite* m_thumb = nullptr;
    Node* m_empty = nullptr;
    Vec2 m_step{0, 100};
    Vec2 m_padding{0, 0};
    int m_columns = 1;
    int m_count = 0;
};

}  // namespace mv
