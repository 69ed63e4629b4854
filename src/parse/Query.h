// A search among the rows of one class. Conditions combine with "and":
//   Query("GiftRequest").WhereEqualTo("Receiver", me->Pointer()).Include("Sender").Limit(50).Find()
// Rows are compared by `Pointer()`, dates by `EncodeDate`.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "parse/Object.h"

namespace parse {

class Query {
public:
    explicit Query(std::string className);
    Query(const Query& other);
    Query& operator=(const Query& other) = delete;
    ~Query();

    // The rows that meet the conditions of any of `alternatives`, which search one class.
    static Query Or(const std::vector<Query>& alternatives);

    Query& WhereEqualTo(const std::string& key, const Json& value);
    Query& WhereNotEqualTo(const std::string& key, const Json& value);
    Query& WhereGreaterThan(const std::string& key, const Json& value);
    Query& WhereGreaterThanOrEqualTo(const std::string& key, const Json& value);
    Query& WhereLessThan(const std::string& key, const Json& value);
    Query& WhereLessThanOrEqualTo(const std::string& key, const Json& value);
    // An empty list matches nothing.
    Query& WhereContainedIn(const std::string& key, const Json& values);
    Query& WhereNotContainedIn(const std::string& key, const Json& values);
    // `text` is taken literally, so it may be a player's input.
    Query& WhereContains(const std::string& key, std::string_view text, bool ignoreCase = false);

    // Brings the columns of the row that a pointer column names.
    Query& Include(const std::string& key);
    // Brings only these columns, beside the id and the dates.
    Query& Select(const std::vector<std::string>& keys);
    // A second call orders rows that the first leaves equal.
    Query& OrderBy(const std::string& key);
    Query& OrderByDescending(const std::string& key);
    // The server's own limit is 100.
    Query& Limit(int count);

    TaskOf<ObjectList> Find() const;
    // Fails with ObjectNotFound when no row matches.
    TaskOf<ObjectPtr> First() const;
    // Succeeds with an empty pointer when no row matches.
    TaskOf<ObjectPtr> FirstOrNone() const;
    TaskOf<int> Count() const;

private:
    Query& AddCondition(const std::string& key, const char* comparison, const Json& value);
    Query& AppendToList(const char* parameter, const std::string& item);
    TaskOf<Json> Send() const;

    std::string m_className;
    std::unique_ptr<Json> m_parameters;
};

}  // namespace parse
