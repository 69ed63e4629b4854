// One row of the backend (a user is a row too), with the local changes that the next save sends.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parse/Task.h"
#include "parse/Value.h"

namespace parse {

class Object;
using ObjectPtr = std::shared_ptr<Object>;
using ObjectList = std::vector<ObjectPtr>;

inline constexpr const char* USER_CLASS = "_User";
inline constexpr const char* SESSION_CLASS = "_Session";
inline constexpr const char* INSTALLATION_CLASS = "_Installation";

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
    // The column's value, to be changed in place; the next save sends all of it.
    Json& Edit(const std::string& key);
    // Sent as an append, unless the whole column has to be sent anyway.
    void AddToList(const std::string& key, Json value);
    void Remove(const std::string& key);

    bool IsDirty() const;
    bool IsDirty(std::string_view key) const;
    // Whether a save or fetch of this row has yet to end.
    bool IsBusy() const { return m_lastRequest && !m_lastRequest->IsCompleted(); }
    // Drops the unsaved changes.
    void Revert();
    void Revert(const std::string& key);

    // Saves and fetches of one row run in the order they were asked for. Changes made meanwhile are kept for the next
    // save, as are those of a save that failed; repeating a save whose answer was lost applies nothing twice.
    Task Save();
    Task Fetch();
    Task Delete();
    // Fail with the first row's error; the other rows are still carried out.
    static Task SaveAll(const ObjectList& objects);
    static Task DeleteAll(const ObjectList& objects);

private:
    friend class Users;
    struct Columns;

    std::string Path() const;
    // Runs `request` once the earlier requests of this row have ended.
    Task Enqueue(std::function<Task()> request);
    // `extra` is sent along without becoming a column.
    Task SaveWith(const Json& extra);
    // Sends the changes; a save refused as a duplicate is sent once more when `mayRepeat`.
    Task SendSave(const Json& extra, bool mayRepeat);
    // Moves the changes into a request body, which FinishSave gets back with the answer (null for a failure).
    Json BeginSave();
    bool FinishSave(const Json& body, const Json& answer);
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
};

}  // namespace parse
