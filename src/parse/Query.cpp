/*
 * Builds up a JSON object of search parameters and sends it as a read of one class. The chained
 * calls fill `m_parameters`: conditions go under "where", while includes, columns and sort keys
 * become comma-joined strings. Send turns the result into a query string or, when that grows too
 * long, a request body. Find, FirstOrNone, First and Count all end in Send and decode its answer
 * in a continuation.
 */
#include "parse/Query.h"

#include <cctype>
#include <nlohmann/json.hpp>

#include "parse/Client.h"

namespace parse {

namespace {

// Longer addresses are refused by some proxies.
constexpr size_t MAX_QUERY_STRING = 2000;

// Puts a backslash before ASCII punctuation so that the pattern matches literally: "a.b" becomes
// "a\.b". Bytes from 0x80 up belong to multi-byte characters and pass unchanged. The cast matters
// because std::ispunct is undefined for a negative char.
std::string EscapeRegex(std::string_view text) {
    std::string escaped;
    for (const char sign : text) {
        const auto byte = static_cast<unsigned char>(sign);
        if (byte < 0x80 && std::ispunct(byte) != 0 && sign != '\'') escaped += '\\';
        escaped += sign;
    }
    return escaped;
}

// Strings go in bare and other values as JSON, so a limit of 50 and an order of "score" give
// "?limit=50&order=score". No parameters give an empty string.
std::string ToQueryString(const Json& parameters) {
    std::string text;
    for (const auto& parameter : parameters.items()) {
        const Json& value = parameter.value();
        text += (text.empty() ? "?" : "&") + parameter.key() + "=" +
                Http::EscapeUrlPart(value.is_string() ? ToString(value) : WriteJson(value));
    }
    return text;
}

}  // namespace

Query::Query(std::string className)
    : m_className(std::move(className)), m_parameters(std::make_unique<Json>(Json::object())) {}

Query::Query(const Query& other)
    : m_className(other.m_className), m_parameters(std::make_unique<Json>(*other.m_parameters)) {}

Query::~Query() = default;

// Takes the class from the first alternative, and at(0) throws when there is none. Only the
// "where" part of each is carried over; limits, orders and includes must be set on the result.
Query Query::Or(const std::vector<Query>& alternatives) {
    Query query(alternatives.at(0).m_className);
    for (const Query& alternative : alternatives) {
        (*query.m_parameters)["where"]["$or"].push_back(alternative.m_parameters->value("where", Json::object()));
    }
    return query;
}

// Stores the bare value in place of whatever the key held. An equality set first survives later
// comparisons, because AddCondition rewrites it as "$eq".
Query& Query::WhereEqualTo(const std::string& key, const Json& value) {
    (*m_parameters)["where"][key] = value;
    return *this;
}

Query& Query::WhereNotEqualTo(const std::string& key, const Json& value) { return AddCondition(key, "$ne", value); }

Query& Query::WhereGreaterThan(const std::string& key, const Json& value) { return AddCondition(key, "$gt", value); }

Query& Query::WhereGreaterThanOrEqualTo(const std::string& key, const Json& value) {
    return AddCondition(key, "$gte", value);
}

Query& Query::WhereLessThan(const std::string& key, const Json& value) { return AddCondition(key, "$lt", value); }

Query& Query::WhereLessThanOrEqualTo(const std::string& key, const Json& value) {
    return AddCondition(key, "$lte", value);
}

Query& Query::WhereContainedIn(const std::string& key, const Json& values) { return AddCondition(key, "$in", values); }

Query& Query::WhereNotContainedIn(const std::string& key, const Json& values) {
    return AddCondition(key, "$nin", values);
}

Query& Query::WhereContains(const std::string& key, std::string_view text, bool ignoreCase) {
    if (ignoreCase) AddCondition(key, "$options", "i");
    return AddCondition(key, "$regex", EscapeRegex(text));
}

Query& Query::Include(const std::string& key) { return AppendToList("include", key); }

Query& Query::Select(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) AppendToList("keys", key);
    return *this;
}

Query& Query::OrderBy(const std::string& key) { return AppendToList("order", key); }

Query& Query::OrderByDescending(const std::string& key) { return AppendToList("order", "-" + key); }

Query& Query::Limit(int count) {
    (*m_parameters)["limit"] = count;
    return *this;
}

Query& Query::AddCondition(const std::string& key, const char* comparison, const Json& value) {
    Json& conditions = (*m_parameters)["where"][key];
    // A bare equality is a non-object, or an object with "__type" such as a pointer or date. With
    // "score" equal to 5, a later "$lt" of 9 gives {"$eq": 5, "$lt": 9}; null means that the key
    // had no condition yet.
    const bool holdsEquality = !conditions.is_null() && (!conditions.is_object() || conditions.contains("__type"));
    if (holdsEquality) conditions = {{"$eq", conditions}};
    conditions[comparison] = value;
    return *this;
}

// The first item is stored alone and later ones follow a comma, in call order: "Sender", then
// "Sender,Receiver".
Query& Query::AppendToList(const char* parameter, const std::string& item) {
    Json& list = (*m_parameters)[parameter];
    list = list.is_null() ? item : ToString(list) + "," + item;
    return *this;
}

TaskOf<Json> Query::Send() const {
    const std::string path = Client::ClassPath(m_className);
    const std::string queryString = ToQueryString(*m_parameters);
    if (queryString.size() <= MAX_QUERY_STRING) return Client::Instance().Get(path + queryString);
    Json body = *m_parameters;
    // Has the server treat the POST as a GET, with the parameters read from the body.
    body["_method"] = "GET";
    return Client::Instance().Request("POST", path, body, Effect::Reads);
}

TaskOf<ObjectList> Query::Find() const {
    // The class name is captured by copy because the query may be gone when the answer arrives, as
    // the temporary in FirstOrNone is.
    return Send().Continue<TaskOf<ObjectList>>([className = m_className](const Json& answer, const auto& task) {
        const Json& results = At(answer, "results");
        if (!results.is_array()) return task.Fail(Client::UnexpectedAnswer());
        ObjectList rows;
        for (const Json& encoded : results) rows.push_back(Object::Decode(className, encoded));
        task.Succeed(std::move(rows));
    });
}

// Works on a copy, so the caller's own limit stays as it was.
TaskOf<ObjectPtr> Query::FirstOrNone() const {
    return Query(*this).Limit(1).Find().Continue<TaskOf<ObjectPtr>>(
        [](const ObjectList& rows, const auto& task) { task.Succeed(rows.empty() ? nullptr : rows.front()); });
}

TaskOf<ObjectPtr> Query::First() const {
    return FirstOrNone().Continue<TaskOf<ObjectPtr>>([](const ObjectPtr& row, const auto& task) {
        row ? task.Succeed(row) : task.Fail({ErrorCode::ObjectNotFound, "No results matched the query."});
    });
}

// A limit of 0 asks for the number without any rows. The copy keeps both settings out of the
// caller's query.
TaskOf<int> Query::Count() const {
    Query counting(*this);
    (*counting.m_parameters)["count"] = 1;
    return counting.Limit(0).Send().Continue<TaskOf<int>>([](const Json& answer, const auto& task) {
        const Json& count = At(answer, "count");
        count.is_number() ? task.Succeed(ToInt(count)) : task.Fail(Client::UnexpectedAnswer());
    });
}

}  // namespace parse
