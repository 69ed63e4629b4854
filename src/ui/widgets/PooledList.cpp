/*
 * Shows a long list through a small set of reused rows. Each LateUpdate works out which entries
 * the scroll offset brings into view, frees the slots of the others and fills a row for each
 * newcomer. Changing the count refills the rows in view as well, which is how Refresh works.
 */
#include "ui/widgets/PooledList.h"

#include <algorithm>

#include "foundation/UIUtils.h"

namespace mv {
namespace {
constexpr int UNUSED = -1;
constexpr float THUMB_WIDTH = 6;
constexpr float MIN_THUMB_LENGTH = 40;
}  // namespace

MV_NODE_TYPE(PooledList);

void PooledList::OnCreate() {
    ScrollArea::OnCreate();
    m_step = Layout().Vector("step", m_step);
    m_padding = Layout().Vector("padding");
    m_columns = std::max(1, Layout().Int("columns", 1));
    m_empty = FindChild("Empty");
    m_thumb = &Add<Sprite>("ui_scroll_thumb");
    m_thumb->SetActive(false);
}

void PooledList::LateUpdate() {
    PlaceRows();
    PlaceThumb();
}

void PooledList::Assign(int count, std::function<void(Node&, int)> fill) {
    m_fill = std::move(fill);
    SetCount(count);
}

// A count above 0 needs the fill function from Assign first, as calling an empty std::function
// throws.
void PooledList::SetCount(int count) {
    m_count = count;
    // Rounds up, so that a part-filled line counts: 7 entries in 3 columns make (7 + 2) / 3 = 3
    // lines.
    const int lines = (count + m_columns - 1) / m_columns;
    SetContentLength(static_cast<float>(lines) * Pitch() + m_padding.x + m_padding.y);
    if (m_empty != nullptr) m_empty->SetActive(count == 0);
    PlaceRows(/*refill=*/true);
}

void PooledList::SetPadding(Vec2 padding) {
    m_padding = padding;
    // Rows are otherwise placed only when taken, and a refill does not move them, so those in use
    // are moved here.
    for (Slot& slot : m_slots) {
        if (slot.index != UNUSED) slot.row->SetPosition(PositionOf(slot.index));
    }
    SetCount(m_count);
}

Vec2 PooledList::PositionOf(int index) const {
    const int line = index / m_columns;
    const float along = m_padding.x + (static_cast<float>(line) + 0.5f) * Pitch();
    const float across = UIUtils::CentredOffset(index % m_columns, m_columns, IsHorizontal() ? m_step.y : m_step.x);
    return IsHorizontal() ? Vec2(along, -across) : Vec2(across, -along);
}

void PooledList::ScrollTo(int index) {
    const int line = index / m_columns;
    const float end = std::max(0.f, ContentLength() - VisibleLength());
    SetOffset(std::clamp(line == 0 ? 0 : m_padding.x + static_cast<float>(line) * Pitch(), 0.f, end));
    PlaceRows();
}

Node* PooledList::RowAt(int index) const {
    const auto slot = std::ranges::find(m_slots, index, &Slot::index);
    // The check on the index keeps -1 from matching a free slot.
    return index >= 0 && slot != m_slots.end() ? slot->row : nullptr;
}

void PooledList::PlaceRows(bool refill) {
    const float start = Offset() - m_padding.x;
    const int first = std::max(0, FloorToInt(start / Pitch())) * m_columns;
    const int end = std::min(m_count, CeilToInt((start + VisibleLength()) / Pitch()) * m_columns);
    // Slots are freed before any are taken, so rows that scroll out can serve the entries that
    // scroll in.
    for (Slot& slot : m_slots) {
        if (slot.index >= first && slot.index < end) continue;
        slot.index = UNUSED;
        slot.row->SetActive(false);
    }
    for (int index = first; index < end; ++index) {
        Node* row = RowAt(index);
        if (row == nullptr || refill) m_fill(row != nullptr ? *row : TakeRow(index), index);
    }
}

Node& PooledList::TakeRow(int index) {
    auto slot = std::ranges::find(m_slots, UNUSED, &Slot::index);
    if (slot == m_slots.end()) {
        Node& made = Content().Instantiate(Layout().Text("row"));
        RowCreated.Raise(made);
        // Inserting may move the vector's storage, so the iterator is taken from the result.
        slot = m_slots.insert(m_slots.end(), {.row = &made, .index = UNUSED});
    }
    slot->index = index;
    slot->row->SetName("Entry" + std::to_string(index));
    slot->row->SetPosition(PositionOf(index));
    slot->row->SetActive(true);
    return *slot->row;
}

void PooledList::PlaceThumb() {
    const float view = VisibleLength();
    m_thumb->SetActive(!IsHorizontal() && ContentLength() > view);
    if (!m_thumb->IsActive()) return;
    // A view of 400 on content of 1600 gives a length of 100; much longer content stops at the
    // minimum.
    const float length = std::max(MIN_THUMB_LENGTH, view * view / ContentLength());
    m_thumb->SetSize({THUMB_WIDTH, length});
    m_thumb->SetPosition({(Size().x - THUMB_WIDTH) / 2, -length / 2 - Clamp01(Value()) * (view - length)});
}

}  // namespace mv
