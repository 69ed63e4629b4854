#pragma once

#include <cstddef>
#include <vector>

namespace mv {

void WarnMissingEntry(int index, std::size_t size);

// An entry of a table's list. Tables come from the server and may be shorter than the game presumes: an index outside
// the list logs a warning and reads as an empty entry.
template <class T, class Index>
const T& TableEntry(const std::vector<T>& list, Index index) {
    if (static_cast<std::size_t>(index) < list.size()) return list[static_cast<std::size_t>(index)];
    WarnMissingEntry(static_cast<int>(index), list.size());
    static const T EMPTY{};
    return EMPTY;
}

template <class T, class Row, class Column>
const T& TableEntry(const std::vector<std::vector<T>>& grid, Row row, Column column) {
    return TableEntry(TableEntry(grid, row), column);
}

// The first entry whose member has that value, or null.
template <class T, class Member, class Value>
const T* FindEntry(const std::vector<T>& list, Member T::*member, const Value& value) {
    for (const T& entry : list) {
        if (entry.*member == value) return &entry;
    }
    return nullptr;
}

}  // namespace mv
