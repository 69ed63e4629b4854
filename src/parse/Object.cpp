#include "parse/Object.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "parse/Client.h"
#include "parse/Users.h"

namespace parse {

struct Object::Columns {
    Json local = Json::object();
    Json saved = Json::object();
    // By column: the items to append, or null when the whole column is to be sent.
    Json changes = Json::object();
};

namespace {

constexpr size_t MAX_BATCH_SIZE = 50;

bool IsEnvelopeKey(std::string_view key) {
    return key == "objectId" || key == "className" || key == "__type" || key == "sessionToken";
}

bool IsEncodedRow(const Json& value) {
    const Json& type = At(value, "__type");
    return type == "Pointer" || type == "Object";
}

Error UnsavedRowError() { return {ErrorCode::MissingObjectId, "The row has not been saved"}; }

// Runs `request` on slices that the server accepts as one batch, and reports the first failure once all have ended.
Task InBatches(const ObjectList& objects, const std::function<Task(const ObjectList&)>& request) {
    Task all;
    all.Succeed();
    for (size_t start = 0; start < objects.size(); start += MAX_BATCH_SIZE) {
        const auto first = objects.begin() + static_cast<ptrdiff_t>(start);
        const Task batch =
            request({first, first + static_cast<ptrdiff_t>(std::min(MAX_BATCH_SIZE, objects.size() - start))});
        const Task earlier = std::exchange(all, Task());
        batch.Then([all, earlier, batch] {
            earlier.Then([all, earlier, batch] { all.Follow(earlier.Failure() ? earlier : batch); });
        });
    }
    return all;
}

const Json& BatchEntry(const Json& answers, size_t index) {
    static const Json NOTHING;
    return answers.is_array() && index < answers.size() ? answers[index] : NOTHING;
}

Error BatchError(const Json& entry) { return Client::DecodeError(At(entry, "error")); }

}  // namespace

ObjectPtr Object::Create(std::string className) { return std::make_shared<Object>(std::move(className)); }

ObjectPtr Object::Decode(std::string className, const Json& encoded) {
    ObjectPtr object = Create(std::move(className));
    object->Merge(encoded);
    return object;
}

Object::Object(std::string className) : m_className(std::move(className)), m_columns(std::make_unique<Columns>()) {}

Object::~Object() = default;

Json Object::Pointer() const { return {{"__type", "Pointer"}, {"className", m_className}, {"objectId", m_objectId}}; }

bool Object::Has(std::string_view key) const { return m_columns->local.contains(key); }

const Json& Object::Get(std::string_view key) const { return At(m_columns->local, key); }

int Object::GetInt(std::string_view key, int fallback) const { return ToInt(Get(key), fallback); }

double Object::GetDouble(std::string_view key, double fallback) const { return ToDouble(Get(key), fallback); }

bool Object::GetBool(std::string_view key, bool fallback) const { return ToBool(Get(key), fallback); }

std::string Object::GetString(std::string_view key, std::string_view fallback) const {
    return ToString(Get(key), fallback);
}

std::optional<Date> Object::GetDate(std::string_view key) const { return ToDate(Get(key)); }

ObjectPtr Object::GetObject(std::string_view key) const {
    if (const auto known = m_pointees.find(key); known != m_pointees.end()) return known->second;
    const Json& value = Get(key);
    return IsEncodedRow(value) ? Decode(ToString(At(value, "className")), value) : nullptr;
}

void Object::Set(const std::string& key, Json value) { Edit(key) = std::move(value); }

void Object::SetDate(const std::string& key, Date date) { Set(key, EncodeDate(date)); }

void Object::SetObject(const std::string& key, ObjectPtr object) {
    Set(key, object->Pointer());
    m_pointees[key] = std::move(object);
}

Json& Object::Edit(const std::string& key) {
    m_pointees.erase(key);
    m_columns->changes[key] = nullptr;
    return m_columns->local[key];
}

void Object::AddToList(const std::string& key, Json value) {
    if (!Get(key).is_array()) Set(key, Json::array());
    Json& changes = m_columns->changes;
    if (!changes.contains(key) || changes[key].is_array()) changes[key].push_back(value);
    m_columns->local[key].push_back(std::move(value));
}

void Object::Remove(const std::string& key) {
    Edit(key);
    m_columns->local.erase(key);
}

bool Object::IsDirty() const { return !m_columns->changes.empty(); }

bool Object::IsDirty(std::string_view key) const { return m_columns->changes.contains(key); }

void Object::Revert() {
    while (IsDirty()) Revert(std::string(m_columns->changes.begin().key()));
}

void Object::Revert(const std::string& key) {
    if (m_columns->changes.erase(key) == 0) return;
    m_pointees.erase(key);
    m_columns->local.erase(key);
    if (m_columns->saved.contains(key)) m_columns->local[key] = m_columns->saved[key];
}

std::string Object::Path() const {
    return Client::ClassPath(m_className) + (m_objectId.empty() ? "" : "/" + Http::EscapeUrlPart(m_objectId));
}

Task Object::Enqueue(std::function<Task()> request) {
    // The queue waits for `ended`, which the caller cannot cancel.
    const Task ended;
    const std::optional<Task> earlier = std::exchange(m_lastRequest, ended);
    auto start = [ended, request = std::move(request)] { ended.Follow(request()); };
    if (earlier) {
        earlier->Then(std::move(start));
    } else {
        start();
    }
    Task task;
    task.Follow(ended);
    return task;
}

Task Object::Save() { return SaveWith(Json::object()); }

Task Object::SaveWith(const Json& extra) {
    return Enqueue([self = shared_from_this(), extra] {
        if (!self->m_objectId.empty() && !self->IsDirty() && extra.empty()) {
            Task task;
            task.Succeed();
            return task;
        }
        return self->SendSave(extra, /*mayRepeat=*/true);
    });
}

Task Object::SendSave(const Json& extra, bool mayRepeat) {
    Task task;
    const Json body = BeginSave();
    Json sent = body;
    sent.update(extra);
    const bool isNew = m_objectId.empty();
    const auto request = Client::Instance().Request(isNew ? "POST" : "PUT", Path(), sent);
    request.Then([self = shared_from_this(), body, request, task, extra, mayRepeat, isNew] {
        if (self->FinishSave(body, request.Result())) return task.Succeed();
        // The server had this save already, and its answer was lost on the way. The whole columns go again, which
        // changes nothing twice; a new row cannot, as nobody knows its id.
        const std::optional<Error>& failure = request.Failure();
        if (mayRepeat && !isNew && failure && failure->code == ErrorCode::DuplicateRequest) {
            return task.Follow(self->SendSave(extra, /*mayRepeat=*/false));
        }
        task.Fail(failure.value_or(Client::UnexpectedAnswer()));
    });
    return task;
}

Json Object::BeginSave() {
    Json body = std::exchange(m_columns->changes, Json::object());
    for (const auto& change : body.items()) {
        Json& value = change.value();
        if (value.is_array()) {
            value = {{"__op", "Add"}, {"objects", value}};
        } else if (Has(change.key())) {
            value = Get(change.key());
        } else {
            value = {{"__op", "Delete"}};
        }
    }
    return body;
}

bool Object::FinishSave(const Json& body, const Json& answer) {
    const bool confirmed = ToDate(At(answer, m_objectId.empty() ? "createdAt" : "updatedAt")).has_value();
    for (const auto& sent : body.items()) {
        const Json& operation = At(sent.value(), "__op");
        if (!confirmed) {
            // The server may have applied an append whose answer was lost, so the repeat sends whole columns.
            m_columns->changes[sent.key()] = nullptr;
        } else if (operation == "Delete") {
            m_columns->saved.erase(sent.key());
        } else if (operation == "Add") {
            for (const Json& item : At(sent.value(), "objects")) m_columns->saved[sent.key()].push_back(item);
        } else {
            m_columns->saved[sent.key()] = sent.value();
        }
    }
    if (!confirmed) return false;
    Merge(answer);
    Users::OnRowSynced(*this);
    return true;
}

void Object::Merge(const Json& encoded) {
    if (!encoded.is_object()) return;
    m_objectId = ToString(At(encoded, "objectId"), m_objectId);
    for (const auto& column : encoded.items()) {
        const std::string& key = column.key();
        const Json& value = column.value();
        if (IsEnvelopeKey(key)) continue;
        m_columns->saved[key] = value;
        if (IsDirty(key)) continue;
        m_columns->local[key] = value;
        // A bare pointer must not displace the columns already known of the same row.
        const auto known = m_pointees.find(key);
        if (known != m_pointees.end() && value == known->second->Pointer()) continue;
        m_pointees.erase(key);
        if (ObjectPtr pointee = GetObject(key)) m_pointees[key] = std::move(pointee);
    }
    if (!Has("updatedAt") && Has("createdAt")) Merge({{"updatedAt", Get("createdAt")}});
}

void Object::Replace(const Json& encoded) {
    for (const Json stale = std::exchange(m_columns->saved, Json::object()); const auto& column : stale.items()) {
        if (IsDirty(column.key())) continue;
        m_columns->local.erase(column.key());
        m_pointees.erase(column.key());
    }
    Merge(encoded);
}

Json Object::EncodeSaved() const {
    Json encoded = m_columns->saved;
    encoded["objectId"] = m_objectId;
    return encoded;
}

Task Object::Fetch() {
    return Enqueue([self = shared_from_this()] {
        if (self->m_objectId.empty()) return Task::Failed(UnsavedRowError());
        return Client::Instance().Get(self->Path()).Continue<Task>([self](const Json& answer, const Task& task) {
            const bool isCurrentUser = self == Users::Current();
            if (At(answer, "objectId") != self->m_objectId || (isCurrentUser && !Users::IsAcceptable(answer))) {
                return task.Fail(Client::UnexpectedAnswer());
            }
            self->Replace(answer);
            Users::OnRowSynced(*self);
            task.Succeed();
        });
    });
}

Task Object::Delete() {
    return Enqueue([self = shared_from_this()]() -> Task {
        if (self->m_objectId.empty()) return Task::Failed(UnsavedRowError());
        return Client::Instance().Request("DELETE", self->Path(), Json());
    });
}

Task Object::SaveAll(const ObjectList& objects) { return InBatches(objects, SaveBatch); }

Task Object::SaveBatch(const ObjectList& objects) {
    Client& client = Client::Instance();
    Json requests = Json::array();
    for (const ObjectPtr& object : objects) {
        requests.push_back({{"method", object->m_objectId.empty() ? "POST" : "PUT"},
                            {"path", client.MountPath() + object->Path()},
                            {"body", object->BeginSave()}});
    }
    Task task;
    const auto batch = client.Request("POST", "batch", {{"requests", requests}});
    batch.Then([objects, requests, batch, task] {
        std::optional<Error> failure = batch.Failure();
        for (size_t i = 0; i < objects.size(); ++i) {
            const Json& entry = BatchEntry(batch.Result(), i);
            const bool saved = objects[i]->FinishSave(At(requests[i], "body"), At(entry, "success"));
            if (!saved && !failure) failure = BatchError(entry);
        }
        failure ? task.Fail(*failure) : task.Succeed();
    });
    return task;
}

Task Object::DeleteAll(const ObjectList& objects) {
    if (std::ranges::any_of(objects, [](const ObjectPtr& object) { return object->m_objectId.empty(); })) {
        return Task::Failed(UnsavedRowError());
    }
    return InBatches(objects, [](const ObjectList& slice) {
        Client& client = Client::Instance();
        Json requests = Json::array();
        for (const ObjectPtr& object : slice) {
            requests.push_back({{"method", "DELETE"}, {"path", client.MountPath() + object->Path()}});
        }
        return client.Request("POST", "batch", {{"requests", requests}})
            .Continue<Task>([count = slice.size()](const Json& answers, const Task& task) {
                for (size_t i = 0; i < count; ++i) {
                    const Json& entry = BatchEntry(answers, i);
                    if (!entry.contains("success")) return task.Fail(BatchError(entry));
                }
                task.Succeed();
            });
    });
}

}  // namespace parse
