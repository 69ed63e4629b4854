// One row of the backend (a user is a row too), with the local changes that the next save sends.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "parse/ColumnMerge.h"
#include "parse/Http.h"
#include "parse/Task.h"
#include "parse/Value.h"

namespace parse {

class Object;
using ObjectPtr = std::shared_ptr<Object>;
using ObjectList = std::vector<ObjectPtr>;

inline constexpr const char* USER_CLASS = "_User";
inline constexpr const char* SESSION_CLASS = "_Session";
inline constexpr const char* INSTALLATION_CLASS = "_Installation";
// The server gives a user's row a new version at each write of it, whoever writes.
inline constexpr const char* VERSION_COLUMN = "RecordVersion";
// The version that a write was built on: the server takes it only while the row still holds that version.
inline constexpr const char* BASE_COLUMN = "RecordBase";
// For how long the server keeps the ids of a device's saves, by which it tells a save's repeat.
inline constexpr int KEPT_SAVE_DAYS = 90;
// Beside the answer of a write that changed the caller's record where the device does not (a credit, a charge, a
// friendship), the record as the write left it.
inline constexpr const char* OWN_RECORD_KEY = "OwnRecord";

class Object : public std::enable_shared_from_this<Object> {
public:
    // A new, unsaved row.
    static ObjectPtr Create(std::string className);
    // A row as the server encodes it, with nothing to save.
    static ObjectPtr Decode(std::string className, const Json& encoded);

    explicit Object(std::string className);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& ClassName() const { return m_className; }
    // Empty until the row is saved.
    const std::string& ObjectId() const { return m_objectId; }
    std::optional<Date> CreatedAt() const { return GetDate("createdAt"); }
    std::optional<Date> UpdatedAt() const { return GetDate("updatedAt"); }
    // False for a bare pointer and for a row that was never saved.
    bool IsDataAvailable() const { return Has("createdAt"); }
    // The value by which columns and queries refer to this row.
    Json Pointer() const;

    bool Has(std::string_view key) const;
    // Null when missing. The reference lasts until the row changes or is saved.
    const Json& Get(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    double GetDouble(std::string_view key, double fallback = 0.0) const;
    bool GetBool(std::string_view key, bool fallback = false) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    std::optional<Date> GetDate(std::string_view key) const;
    // The row that a pointer column names, with its columns when the query included it; empty when missing.
    ObjectPtr GetObject(std::string_view key) const;

    void Set(const std::string& key, Json value);
    void SetDate(const std::string& key, Date date);
    void SetObject(const std::string& key, ObjectPtr object);
    // The column's value, to be changed in place; the next save sends what play changed in it (BeginSave).
    Json& Edit(const std::string& key);
    // Sent as an append, unless the whole column has to be sent anyway.
    void AddToList(const std::string& key, Json value);
    void Remove(const std::string& key);

    // The changes that `credit` makes are the credit of a claim, which the row lists as `entry` of the list `column`,
    // appended here. A claim is credited once over every copy of the row: where the server's row lists the entry
    // already and this device's confirmed one does not, another copy credited it first, and the next save or fetch
    // takes these changes back, keeping those made beside them. A claim that the row lists already is not credited.
    void Credit(const std::string& column, const std::string& entry, const std::function<void()>& credit);
    // Whether a credit was taken back so.
    bool IsCreditedElsewhere(const std::string& entry) const { return m_creditedElsewhere.contains(entry); }
    // Whether the server refused to take the claim that the save listing it credited, which then saved again without
    // the credit's changes, keeping those made beside them.
    bool IsCreditRefused(const std::string& entry) const { return m_refusedCredits.contains(entry); }

    // The changes not yet saved, each column as last confirmed and as changed here, with the saves whose answers were
    // lost, to be kept for another run.
    Json UnsavedChanges() const;
    // Lays changes kept so over the row as it is now, as a save over a newer row would; where this copy chose otherwise
    // than the row, this copy's choice stays. Where they spend more than the row holds, nothing is taken.
    MergeFault TakeUnsavedChanges(const Json& kept);

    bool IsDirty() const;
    bool IsDirty(std::string_view key) const;
    // Whether the row keeps this device's record over an older one of the server's (see Save), until a save of it is
    // confirmed.
    bool IsKeptOverOlder() const;
    // The same, or the row holds changes that a session which ended kept on the device, laid over it since
    // (TakeUnsavedChanges): either way they stay on the device until a save of them is confirmed.
    bool IsKeptOnDevice() const;
    // What the server said of the last confirmed save beside the columns of its answer, such as what it did not count;
    // null where it said nothing.
    const Json& SaveNotes() const { return m_saveNotes; }
    // Whether a save or fetch of this row has yet to end.
    bool IsBusy() const { return m_lastRequest && !m_lastRequest->IsCompleted(); }
    // Drops the unsaved changes.
    void Revert();
    void Revert(const std::string& key);
    // Where the last newer row laid over was chosen differently on the other copy (RecordConflict), takes the other
    // copy's choices in place of this device's, and keeps the rest of this device's changes.
    void TakeOtherCopysChoices();

    // Saves and fetches of one row run in the order they were asked for. Changes made meanwhile are kept for the next
    // save, as are those of a save that failed; repeating a save whose answer was lost applies nothing twice.
    //
    // A user's row is saved only over the version it was built on. When the server holds a newer one, the save fetches
    // it, lays the changes over it (see ColumnMerge.h) and goes again; where they do not add up, it fails with
    // RecordConflict, and the row then holds the newer one with this device's values where the two differ: saving
    // again keeps those, Revert takes the newer row. Where the two copies spent together more than the row holds, it
    // fails with RecordOverspent (RecordPastMost where they raised a column together past the most it may hold,
    // RecordItemChangedOnBoth where each paid to change one item), and the row holds the newer one without the play
    // that spent so, from one save to the next: the rest of this device's unsaved play goes in before. A save or fetch
    // that finds the server's row older than the one the device last had confirmed, as after a restore of the server,
    // keeps the device's record and marks all of it for the next save (see Users::SetStepBackListener); where the row
    // keeps the record as the restore left it, what other copies saved on that since is laid over the device's first.
    // A save's repeats, as the server's answer asks for them, follow it up.
    Task Save(Effect effect = Effect::Writes);
    // The same, with `extra` sent along in every request of the save without becoming a column.
    Task SaveWith(const Json& extra, Effect effect = Effect::Writes);
    Task Fetch();
    Task Delete(Effect effect = Effect::Writes);
    // Fail with the first row's error; the other rows are still carried out.
    static Task SaveAll(const ObjectList& objects);
    static Task DeleteAll(const ObjectList& objects, Effect effect = Effect::Writes);
    // How each column of a user's row is laid over a newer row (see ColumnMerge.h). A column without a rule is not the
    // record's, but the account's or the server's: laid over a newer row, the player chooses where both copies changed
    // it, and a record kept over an older row leaves it as the server has it.
    using MergeRules = std::function<std::optional<ColumnRule>(std::string_view column)>;
    static void SetMergeRules(MergeRules rules);
    // The failure of a save whose changes the copies cannot have together (IsRefusedWhole).
    static Error RefusalOf(MergeFault fault);

private:
    friend class Users;
    struct Columns;

    std::string Path() const;
    // Runs `request` once the earlier requests of this row have ended.
    Task Enqueue(std::function<Task()> request);
    // A save whose answer never came, which the server may have taken.
    struct UnconfirmedSave {
        std::string id;
        Json body;
    };

    bool IsVersioned() const { return m_className == USER_CLASS; }
    // Whether the server takes a save of the row only while it holds the version that the save was built on.
    bool IsSavedOverBase() const;
    // The version of the row that the server last confirmed; null for a row without one.
    const Json& SavedVersion() const;
    // Takes `version`, which a write of the server's laid on `base` gave the row, while the row's confirmed version is
    // still `base`: a save or fetch that ended meanwhile brought a version of its own.
    void TakeVersionWrittenOn(const Json& base, const Json& version);
    // Sends the changes. A save refused as built on an older version, or as a duplicate of one over the version it was
    // built on, fetches the newer row and goes again, up to `rebasesLeft` times; another refused as a duplicate is sent
    // once more when `mayRepeat`.
    Task SendSave(const Json& extra, int rebasesLeft, bool mayRepeat, Effect effect);
    // What a save of a versioned row sends beside its columns: the version it was built on, and its own id.
    Json Condition(const std::string& saveId) const;
    // Moves the changes into a request body, which FinishSave gets back with the answer (null for a failure).
    // `isRefused` tells that the server took nothing of it.
    Json BeginSave();
    // `saveId` is empty for a save without one, as a sign-up.
    bool FinishSave(const Json& body, const Json& answer, const std::string& saveId = {}, bool isRefused = false);
    void RecordSaved(const Json& body);
    void RestoreChange(const std::string& key, const Json& sent);
    // Gets the server's row and takes it in by TakeServerRow.
    Task FetchNewer();
    // Takes in the row that came beside another answer, as a fetch of it, unless this device already holds that version
    // or a later one. The record's followers are told in any case (Users::SetRebaseListener).
    Task TakeAnsweredRow(Json row);
    // Takes in the row that a fetch answered, telling how its changes were laid over it.
    Task TakeFetchedRow(const Json& answer);
    bool IsOwnRow(const Json& answer) const;
    // What keeps the changes from adding up with the row, if anything.
    MergeFault TakeServerRow(const Json& newer);
    void ConfirmLostSaves(const Json& newer);
    void TakeBackCreditsMadeElsewhere(const Json& newer);
    void TakeBackChange(const std::string& key, const Json& before, const Json& after);
    void TakeBackRefusedCredit(const std::string& entry);
    void UndoChange(const std::string& key, const Json& before, const Json& after);
    // Appends of `key` that are no longer to be sent.
    void StopSending(const std::string& key, const Json& items);
    void ForgetSavedCredits();
    bool IsOlderThanSaved(const Json& newer) const;
    void KeepOwnSave(const std::string& saveId, const Json& version);
    const Json& RestoredSinceSaved(const Json& newer) const;
    bool KeepOwnOver(const Json& newer, MergeFault& fault);
    void KeepOnDeviceWhileKeptOver() const;
    // UnsavedChanges, with the changes of a save under way among the saves whose answers were lost.
    Json UnsavedChangesWith(const UnconfirmedSave* sending) const;
    MergeFault LayChangesOver(const Json& newer);
    // Takes the server's columns; those with unsaved changes keep their local value.
    void Merge(const Json& encoded);
    void Replace(const Json& encoded);
    Json EncodeSaved() const;
    static Task SaveBatch(const ObjectList& objects);

    std::string m_className;
    std::string m_objectId;
    std::unique_ptr<Columns> m_columns;
    std::map<std::string, ObjectPtr, std::less<>> m_pointees;
    std::optional<Task> m_lastRequest;
    std::vector<UnconfirmedSave> m_unconfirmedSaves;
    Json m_saveNotes;
    // A credit under way: the values of the columns that it changed, before and after.
    struct PendingCredit {
        std::string column;
        std::string entry;
        Json before;
        Json after;
    };
    std::vector<PendingCredit> m_credits;
    std::vector<PendingCredit> TakeBackKeptCredits(const Json& credits, const Json& kept, const Json& base, Json& local,
                                                   std::set<std::string, std::less<>>& elsewhere) const;
    // Drops the credits that `isDropped` picks, taking back each of their changes by `takeBack`, and lists their
    // entries in `droppedEntries`. Tells whether it dropped any.
    using ChangeTakenBack = void (Object::*)(const std::string& key, const Json& before, const Json& after);
    bool DropCredits(const std::function<bool(const PendingCredit&)>& isDropped, ChangeTakenBack takeBack,
                     std::set<std::string, std::less<>>& droppedEntries);
    std::set<std::string, std::less<>> m_creditedElsewhere;
    std::set<std::string, std::less<>> m_refusedCredits;
    // What play changed from one save to the next, noted as each save begins, until one is confirmed: the values of the
    // columns it changed, before and after. A spend that the copies cannot pay together takes back its own play, and
    // the rest of the unsaved play stays.
    struct Play {
        Json before;
        Json after;
    };
    std::vector<Play> m_plays;
    void NotePlay();
    // Takes back the newest play that changed any of `columns`; tells whether there was one.
    bool TakeBackNewestPlayOf(const std::set<std::string, std::less<>>& columns);
};

}  // namespace parse
