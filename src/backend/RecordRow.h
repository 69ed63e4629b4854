// The one road by which the game writes the player's record. Each column is named by a name that the record's columns
// list with their merge rules (ColumnName), and each entry of a dictionary of declared entries by its declared key, so
// that a column or an entry that declares no rule does not build. Reads go to the row itself (Read).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "backend/RecordColumns.h"
#include "backend/RecordEntries.h"
#include "parse/Object.h"

namespace mv {

class RecordRow {
public:
    using Json = parse::Json;

    explicit RecordRow(parse::Object& row) : m_row(row) {}
    // The logged-in player's record; none when nobody is logged in. The row is the current user's for as long as
    // that user is logged in.
    static std::optional<RecordRow> OfCurrentUser();

    const parse::Object& Read() const { return m_row; }

    // Whole columns.
    void Set(ColumnName column, Json value);
    Json& Edit(ColumnName column);
    // A dictionary, made one where the column held something else.
    Json& EditDictionary(ColumnName column);
    void AddToList(ColumnName column, Json value);
    void Remove(ColumnName column);
    void Revert(ColumnName column);
    void Credit(ColumnName list, const std::string& entry, const std::function<void()>& credit);

    // The entries of the dictionaries whose entries are each declared.
    Json& Edit(const DataEntryKey& key);
    void Erase(const DataEntryKey& key);
    Json& Edit(const TimeEntryKey& key);
    void Erase(const TimeEntryKey& key);
    enum class Statistics { TOTAL, TODAY };
    Json& Edit(Statistics statistics, const StatisticEntryKey& key);
    void Erase(Statistics statistics, const StatisticEntryKey& key);
    // Empties a dictionary of declared entries.
    void Empty(EntriesColumn column);
    // An entry of an older layout, which no list declares any more: it can be erased, never written.
    void EraseOlderEntry(EntriesColumn column, std::string_view key);

    // The row as a whole: its save, its fetch, and the changes that it drops.
    parse::Task Save(parse::Effect effect) { return m_row.Save(effect); }
    parse::Task SaveWith(const Json& extra, parse::Effect effect) { return m_row.SaveWith(extra, effect); }
    parse::Task Fetch() { return m_row.Fetch(); }
    void RevertAll() { m_row.Revert(); }
    void TakeOtherCopysChoices() { m_row.TakeOtherCopysChoices(); }

private:
    Json& EditEntries(EntriesColumn column);

    parse::Object& m_row;
};

}  // namespace mv
