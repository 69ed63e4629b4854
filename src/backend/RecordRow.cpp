/*
 * Turns typed columns and declared keys into the plain string names that the wrapped parse object
 * takes, so the type checks of the header end here. Whole-column calls pass straight on to the
 * row. Entry calls first pick their dictionary column, then go through EditEntries, which makes
 * sure the column holds a JSON object before a key is looked up or erased.
 */
#include "backend/RecordRow.h"

#include <nlohmann/json.hpp>

#include "parse/Users.h"

namespace mv {

namespace {

constexpr EntriesColumn DATA{"DataDict"};
constexpr EntriesColumn TIMES{"TimeDict"};
constexpr EntriesColumn TOTAL_STATISTICS{"TotalSessionDict"};
constexpr EntriesColumn TODAYS_STATISTICS{"DailySessionDict"};

EntriesColumn ColumnOf(RecordRow::Statistics statistics) {
    return statistics == RecordRow::Statistics::TOTAL ? TOTAL_STATISTICS : TODAYS_STATISTICS;
}

}  // namespace

// The result holds a bare reference to the user's object and no share in its ownership, so get it
// anew for each use and do not keep it past a logout.
std::optional<RecordRow> RecordRow::OfCurrentUser() {
    const parse::ObjectPtr& user = parse::Users::CurrentToWrite({});
    if (!user) return std::nullopt;
    return RecordRow(*user);
}

void RecordRow::Set(ColumnName column, Json value) { m_row.Set(std::string(column.name), std::move(value)); }

parse::Json& RecordRow::Edit(ColumnName column) { return m_row.Edit(std::string(column.name)); }

// The reference points into the row's own value. A column holding null, a number or a list is
// replaced by an empty object first, which drops what it held.
parse::Json& RecordRow::EditDictionary(ColumnName column) {
    Json& dictionary = Edit(column);
    if (!dictionary.is_object()) dictionary = Json::object();
    return dictionary;
}

void RecordRow::AddToList(ColumnName column, Json value) {
    m_row.AddToList(std::string(column.name), std::move(value));
}

void RecordRow::Remove(ColumnName column) { m_row.Remove(std::string(column.name)); }

void RecordRow::Revert(ColumnName column) { m_row.Revert(std::string(column.name)); }

void RecordRow::Credit(ColumnName list, const std::string& entry, const std::function<void()>& credit) {
    m_row.Credit(std::string(list.name), entry, credit);
}

// Every entry edit and erase relies on this check: nlohmann's operator[] and erase with a string
// key throw on a list or a number.
parse::Json& RecordRow::EditEntries(EntriesColumn column) {
    Json& dictionary = m_row.Edit(std::string(column.name));
    if (!dictionary.is_object()) dictionary = Json::object();
    return dictionary;
}

// A missing key is inserted as null by operator[], so merely asking for an entry creates it; use
// Read to look without writing.
parse::Json& RecordRow::Edit(const DataEntryKey& key) { return EditEntries(DATA)[key.Text()]; }

// Erasing a key that is absent changes no entry, but a column that was not an object still becomes
// an empty one.
void RecordRow::Erase(const DataEntryKey& key) { EditEntries(DATA).erase(key.Text()); }

parse::Json& RecordRow::Edit(const TimeEntryKey& key) { return EditEntries(TIMES)[key.Text()]; }

void RecordRow::Erase(const TimeEntryKey& key) { EditEntries(TIMES).erase(key.Text()); }

parse::Json& RecordRow::Edit(Statistics statistics, const StatisticEntryKey& key) {
    return EditEntries(ColumnOf(statistics))[key.Text()];
}

void RecordRow::Erase(Statistics statistics, const StatisticEntryKey& key) {
    EditEntries(ColumnOf(statistics)).erase(key.Text());
}

void RecordRow::Empty(EntriesColumn column) { m_row.Set(std::string(column.name), Json::object()); }

// Takes a raw string because a key that no list declares cannot be made into an EntryKey.
void RecordRow::EraseOlderEntry(EntriesColumn column, std::string_view key) {
    EditEntries(column).erase(std::string(key));
}

}  // namespace mv
