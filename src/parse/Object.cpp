#include "parse/Object.h"

#include <algorithm>
#include <atomic>
#include <nlohmann/json.hpp>

#include <set>

#include "parse/Client.h"
#include "parse/ColumnMerge.h"
#include "parse/Users.h"

namespace parse {

struct Object::Columns {
    Json local = Json::object();
    Json saved = Json::object();
    // By column: the items to append, or null when the column is to be sent as it now is, or for a counter over the
    // confirmed row, as its difference from that row (BeginSave).
    Json changes = Json::object();
    // The confirmed version of the record that this device kept over a restored one, until a save names it, and that
    // record itself, which the save sends beside the version.
    Json keptOver;
    Json keptRecord;
    // Changes kept on the device that were laid over the row as fetched (TakeUnsavedChanges): they stay there, with the
    // saves that carry them, until a save of them is confirmed.
    bool isKeptUntilSaved = false;
    // By column, as the last newer row laid over made it where the two copies chose differently, with the other copy's
    // choices (TakeOtherCopysChoices).
    Json chosenElsewhere = Json::object();
};

namespace {

constexpr size_t MAX_BATCH_SIZE = 50;
// Each time costs a fetch and a save, so only saves made at once by several copies of a record go round more than once.
constexpr int MAX_REBASES = 5;
constexpr const char* SAVE_ID_COLUMN = "RecordSave";
// The newest save id of each of the last runs of a game, which the server keeps, for as long as the device saves.
constexpr const char* SAVE_IDS_COLUMN = "RecordSaves";
// The record as a restore left it, which the first write on it keeps with the restored version and its own.
constexpr const char* RESTORED_COLUMN = "RecordRestored";
// The confirmed version of the record that a copy kept over a restored one, which its save names and the restored
// record's mark lists: that copy's whole save holds what the copies had played up to that version. The save sends that
// confirmed record too, which the mark keeps for the latest version it lists: a copy that had confirmed a later one
// holds all of it already.
constexpr const char* HELD_COLUMN = "RecordHeld";
constexpr const char* HELD_RECORD_COLUMN = "RecordHeldRecord";
// Beside the columns of a save's answer, what the server says of the save (SaveNotes).
constexpr const char* SAVE_NOTES = "SaveNotes";
constexpr double KEPT_SAVE_MICROSECONDS = KEPT_SAVE_DAYS * 24.0 * 3600 * 1e6;

Object::MergeRules& ColumnRules() {
    static Object::MergeRules rules;
    return rules;
}

std::optional<ColumnRule> DeclaredRuleOf(std::string_view key) {
    return ColumnRules() ? ColumnRules()(key) : std::nullopt;
}

// A column that no rule names is laid over a newer row only where one copy alone changed it.
ColumnRule RuleOf(std::string_view key) { return DeclaredRuleOf(key).value_or(ColumnRule{MergeRule::PLAYER_CHOOSES}); }

// The columns of `newer` that read as their partner a column that `isChanged` names, though they did not change
// themselves, merged anew where that makes them other than `newer` holds them: the level that the experience of two
// copies together reaches, where neither rose it.
Json FollowPartners(const Json& base, const Json& local, const Json& newer,
                    const std::function<bool(const std::string& column)>& isChanged) {
    Json followed = Json::object();
    for (const auto& column : newer.items()) {
        const std::string& key = column.key();
        const std::string_view partner = RuleOf(key).partner;
        if (isChanged(key) || partner.empty() || partner.starts_with("..") || partner.starts_with('/')) continue;
        if (!isChanged(std::string(partner.substr(0, partner.find('/'))))) continue;
        const MergedColumn merged = MergeColumnIn({base, local, newer}, key, RuleOf(key));
        if (merged.fault == MergeFault::NONE && merged.value != column.value()) followed[key] = merged.value;
    }
    return followed;
}

// The columns of the record that the device writes, as their rules declare them; not the server's own, nor those of
// the account, such as its login.
bool IsRecordOfTheDevice(std::string_view key) {
    const std::optional<ColumnRule> rule = DeclaredRuleOf(key);
    return rule && rule->rule != MergeRule::KEPT_BY_SERVER;
}

// The ids of one run's saves share its prefix, the device's and the run's, so that the server keeps the newest of each
// run, however often other copies of the record save meanwhile.
std::string DevicePrefix() { return Client::Instance().InstallationId() + ":"; }

std::string RunPrefix() {
    static const std::string run = NewGuid();
    return DevicePrefix() + run + ":";
}

std::string NextSaveId() {
    static std::atomic<std::uint64_t> count = 0;
    return RunPrefix() + std::to_string(++count);
}

// A save as the row keeps it, "id@version": its id, and the version it was given.
std::string_view SaveIdOf(std::string_view entry) { return entry.substr(0, entry.find('@')); }

// The run's prefix of a save's id, "device:run:".
std::string_view RunOf(std::string_view entry) { return entry.substr(0, entry.find(':', entry.find(':') + 1) + 1); }

Json VersionOf(std::string_view entry) {
    const size_t at = entry.find('@');
    if (at == std::string_view::npos) return nullptr;
    return ParseJson(std::string(entry.substr(at + 1)));
}

// A save that a row keeps, and the version it was given.
struct KeptSave {
    std::string entry;
    Json version;
};

// The newest save that the row keeps whose id starts so.
std::optional<KeptSave> NewestSaveIn(const Json& row, std::string_view prefix) {
    std::optional<KeptSave> newest;
    for (std::string& entry : ToStringList(At(row, SAVE_IDS_COLUMN))) {
        if (!entry.starts_with(prefix)) continue;
        Json version = VersionOf(entry);
        if (!newest || newest->version < version) newest = KeptSave{std::move(entry), std::move(version)};
    }
    return newest;
}

bool IsOutdatedRefusal(const std::optional<Error>& failure) {
    return failure && failure->code == ErrorCode::ScriptFailed && failure->message == "RecordOutdated";
}

// The entry of the claim that the server refused to take, which the save listed: "ClaimRefused <entry>".
std::optional<std::string> RefusedClaimOf(const std::optional<Error>& failure) {
    constexpr std::string_view REFUSED = "ClaimRefused ";
    if (!failure || failure->code != ErrorCode::ScriptFailed || !failure->message.starts_with(REFUSED)) {
        return std::nullopt;
    }
    return failure->message.substr(REFUSED.size());
}

Error ConflictError() {
    return {ErrorCode::RecordConflict, "The record changed elsewhere in ways that do not add up with the changes here"};
}

bool IsEnvelopeKey(std::string_view key) {
    return key == "objectId" || key == "className" || key == "__type" || key == "sessionToken";
}

bool IsEncodedRow(const Json& value) {
    const Json& type = At(value, "__type");
    return type == "Pointer" || type == "Object";
}

bool Holds(const Json& list, const Json& item) {
    return list.is_array() && std::ranges::find(list, item) != list.end();
}

// Lays a save's body over the row that it went into.
void ApplySave(Json& row, const Json& body) {
    for (const auto& sent : body.items()) {
        const Json& operation = At(sent.value(), "__op");
        if (operation == "Delete") {
            row.erase(sent.key());
        } else if (operation == "Add") {
            for (const Json& item : At(sent.value(), "objects")) row[sent.key()].push_back(item);
        } else if (operation == "Increment") {
            const Json& held = At(row, sent.key());
            row[sent.key()] = (held.is_number_integer() ? held.get<std::int64_t>() : 0) +
                              At(sent.value(), "amount").get<std::int64_t>();
        } else if (operation == "Remove") {
            Json& list = row[sent.key()];
            if (!list.is_array()) list = Json::array();
            const Json& removed = At(sent.value(), "objects");
            std::erase_if(list.get_ref<Json::array_t&>(),
                          [&removed](const Json& item) { return Holds(removed, item); });
        } else {
            row[sent.key()] = sent.value();
        }
    }
}

// A count that play adds to and spends from goes as what play changed in it since the confirmed row, and a list of
// items or ids as the items that play removed from it: the save goes in only over that row, so the server ends with
// the value that the device holds, and the save tells what its play did. Nothing where the column holds something else
// on either side, or play left it as it was, or changed a list otherwise than by removing items whole. (Appends go as
// appends, AddToList.)
std::optional<Json> DifferenceSent(const Json& saved, const Json& local, const ColumnRule& rule) {
    if (rule.rule == MergeRule::COUNTER || rule.rule == MergeRule::REFILLED_COUNTER) {
        if (!saved.is_number_integer() || !local.is_number_integer()) return std::nullopt;
        const std::int64_t amount = local.get<std::int64_t>() - saved.get<std::int64_t>();
        if (amount == 0) return std::nullopt;
        return Json{{"__op", "Increment"}, {"amount", amount}};
    }
    const bool isList = rule.rule == MergeRule::SET_OF_IDS || rule.rule == MergeRule::ITEMS_BY_ID;
    if (!isList || !saved.is_array() || !local.is_array()) return std::nullopt;
    Json removed = Json::array();
    for (const Json& id : saved) {
        if (!Holds(local, id) && !Holds(removed, id)) removed.push_back(id);
    }
    Json kept = Json::array();
    for (const Json& id : saved) {
        if (!Holds(removed, id)) kept.push_back(id);
    }
    if (removed.empty() || kept != local) return std::nullopt;
    return Json{{"__op", "Remove"}, {"objects", std::move(removed)}};
}

// Of a run's saves whose answers were lost, one after another, the one that went into the row: the newest whose id it
// lists. Each carries the changes of those before it that did not go in, and only one of them can have gone in over
// the version they were all built on, so its changes alone are the row's.
std::optional<size_t> LandedOf(const std::vector<std::string>& saveIds, const Json& row) {
    std::vector<std::string> landedIds;
    for (const std::string& entry : ToStringList(At(row, SAVE_IDS_COLUMN))) landedIds.emplace_back(SaveIdOf(entry));
    for (size_t i = saveIds.size(); i-- > 0;) {
        if (std::ranges::find(landedIds, saveIds[i]) != landedIds.end()) return i;
    }
    return std::nullopt;
}

Error UnsavedRowError() { return {ErrorCode::MissingObjectId, "The row has not been saved"}; }

// The failure of a fetch whose row this copy's play cannot be laid over (Object::RefusalOf).
bool IsRefusalOfPlay(const Error& error) {
    return error.code == ErrorCode::RecordOverspent || error.code == ErrorCode::RecordPastMost ||
           error.code == ErrorCode::RecordItemChangedOnBoth;
}

bool Lists(const Json& list, const std::string& entry) { return Holds(list, Json(entry)); }

// The entries that `after` appends to the list `before`, or nothing when it changed it otherwise.
std::optional<Json> AppendedTo(const Json& before, const Json& after) {
    const Json earlier = before.is_null() ? Json::array() : before;
    if (!earlier.is_array() || !after.is_array() || after.size() < earlier.size() ||
        !std::equal(earlier.begin(), earlier.end(), after.begin())) {
        return std::nullopt;
    }
    return Json(after.begin() + static_cast<std::ptrdiff_t>(earlier.size()), after.end());
}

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

void Object::Credit(const std::string& column, const std::string& entry, const std::function<void()>& credit) {
    // A claim that the row lists already was credited before, on another copy whose save this one has read since.
    if (Lists(Get(column), entry)) {
        m_creditedElsewhere.insert(entry);
        return;
    }
    const Json before = m_columns->local;
    credit();
    AddToList(column, entry);
    PendingCredit made{column, entry, Json::object(), Json::object()};
    for (const auto& value : m_columns->local.items()) {
        if (At(before, value.key()) == value.value()) continue;
        made.before[value.key()] = At(before, value.key());
        made.after[value.key()] = value.value();
    }
    m_credits.push_back(std::move(made));
}

Json Object::UnsavedChanges() const { return UnsavedChangesWith(nullptr); }

Json Object::UnsavedChangesWith(const UnconfirmedSave* sending) const {
    Json columns = Json::object();
    const auto keep = [&](const std::string& key) {
        columns[key] = {{"base", At(m_columns->saved, key)}, {"local", Get(key)}};
    };
    for (const auto& change : m_columns->changes.items()) keep(change.key());
    if (sending) {
        for (const auto& sent : sending->body.items()) keep(sent.key());
    }
    Json lostSaves = Json::array();
    for (const UnconfirmedSave& save : m_unconfirmedSaves) lostSaves.push_back({{"id", save.id}, {"body", save.body}});
    if (sending) lostSaves.push_back({{"id", sending->id}, {"body", sending->body}});
    Json credits = Json::array();
    for (const PendingCredit& credit : m_credits) {
        credits.push_back(
            {{"column", credit.column}, {"entry", credit.entry}, {"before", credit.before}, {"after", credit.after}});
    }
    return {{"columns", columns},
            {"lostSaves", lostSaves},
            {"credits", credits},
            {"keptOver", m_columns->keptOver},
            {"keptRecord", m_columns->keptRecord}};
}

MergeFault Object::TakeUnsavedChanges(const Json& unsaved) {
    const Json& kept = At(unsaved, "columns");
    if (!kept.is_object()) return MergeFault::NONE;
    // Changes kept over a restored record are that record: where this row holds it still, unsaved, or a copy that had
    // confirmed the same version saved it whole since, the row holds them; otherwise the save that lays them over
    // names that version.
    if (const Json& keptOver = At(unsaved, "keptOver"); keptOver.is_number()) {
        const Json& held = At(At(m_columns->local, RESTORED_COLUMN), "held");
        const bool isHeld = held.is_array() && std::ranges::find(held, keptOver) != held.end();
        if ((m_columns->keptOver == keptOver && IsDirty()) || isHeld) return MergeFault::NONE;
        m_columns->keptOver = keptOver;
        m_columns->keptRecord = At(unsaved, "keptRecord");
    }
    // The columns that the kept changes left alone read the same on every copy.
    Json base = m_columns->local;
    Json local = m_columns->local;
    for (const auto& change : kept.items()) {
        base[change.key()] = At(change.value(), "base");
        local[change.key()] = At(change.value(), "local");
    }
    // A save whose answer was lost, and that the row lists, went in before the session ended.
    const Json& lostSaves = At(unsaved, "lostSaves");
    std::vector<std::string> lostIds;
    for (const Json& save : lostSaves.is_array() ? lostSaves : Json::array())
        lostIds.push_back(ToString(At(save, "id")));
    if (const std::optional<size_t> landed = LandedOf(lostIds, m_columns->saved))
        ApplySave(base, At(lostSaves[*landed], "body"));
    std::set<std::string, std::less<>> creditedElsewhere;
    const std::vector<PendingCredit> credits =
        TakeBackKeptCredits(At(unsaved, "credits"), kept, base, local, creditedElsewhere);
    MergeFault fault = MergeFault::NONE;
    Json laid = Json::object();
    for (const auto& change : kept.items()) {
        const MergedColumn merged = MergeColumnIn({base, local, m_columns->local}, change.key(), RuleOf(change.key()));
        fault = std::max(fault, merged.fault);
        laid[change.key()] = merged.value;
    }
    // As over a newer row (LayChangesOver).
    laid.update(
        FollowPartners(base, local, m_columns->local, [&kept](const std::string& key) { return kept.contains(key); }));
    if (IsRefusedWhole(fault)) return fault;
    for (const auto& column : laid.items()) {
        column.value().is_null() ? Remove(column.key()) : Set(column.key(), column.value());
    }
    m_columns->isKeptUntilSaved = !laid.empty();
    m_credits.insert(m_credits.end(), credits.begin(), credits.end());
    m_creditedElsewhere.insert(creditedElsewhere.begin(), creditedElsewhere.end());
    return fault;
}

// A claim that the row lists now, and that the kept changes did not bring, another copy credited first: its changes go
// from the kept ones (`local`), and those made beside them stay. Gives the others, still this device's to credit.
std::vector<Object::PendingCredit> Object::TakeBackKeptCredits(const Json& credits, const Json& kept, const Json& base,
                                                               Json& local,
                                                               std::set<std::string, std::less<>>& elsewhere) const {
    std::vector<PendingCredit> pending;
    for (const Json& made : credits.is_array() ? credits : Json::array()) {
        PendingCredit credit{ToString(At(made, "column")), ToString(At(made, "entry")), At(made, "before"),
                             At(made, "after")};
        if (!credit.after.is_object() || !Lists(Get(credit.column), credit.entry) ||
            Lists(At(base, credit.column), credit.entry)) {
            pending.push_back(std::move(credit));
            continue;
        }
        for (const auto& change : credit.after.items()) {
            const std::string& key = change.key();
            if (!kept.contains(key)) continue;
            local[key] = MergeColumn(change.value(), At(local, key), At(credit.before, key), RuleOf(key)).value;
        }
        elsewhere.insert(credit.entry);
    }
    return pending;
}

bool Object::IsDirty() const { return !m_columns->changes.empty(); }

bool Object::IsDirty(std::string_view key) const { return m_columns->changes.contains(key); }

bool Object::IsKeptOverOlder() const { return m_columns->keptOver.is_number(); }

bool Object::IsKeptOnDevice() const { return IsKeptOverOlder() || m_columns->isKeptUntilSaved; }

void Object::Revert() {
    while (IsDirty()) Revert(std::string(m_columns->changes.begin().key()));
    m_credits.clear();
    m_plays.clear();
}

void Object::TakeOtherCopysChoices() {
    for (const auto& chosen : m_columns->chosenElsewhere.items()) {
        const std::string& key = chosen.key();
        if (!IsDirty(key)) continue;
        if (chosen.value() == At(m_columns->saved, key)) {
            Revert(key);
        } else {
            m_columns->local[key] = chosen.value();
        }
    }
    m_columns->chosenElsewhere = Json::object();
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

Task Object::Save(Effect effect) { return SaveWith(Json::object(), effect); }

Task Object::SaveWith(const Json& extra, Effect effect) {
    return Enqueue([self = shared_from_this(), extra, effect] {
        return self->SendSave(extra, MAX_REBASES, /*mayRepeat=*/true, effect);
    });
}

Task Object::SendSave(const Json& extra, int rebasesLeft, bool mayRepeat, Effect effect) {
    Task task;
    if (!m_objectId.empty() && !IsDirty() && extra.empty()) {
        task.Succeed();
        return task;
    }
    const std::string saveId = NextSaveId();
    const Json body = BeginSave();
    // Changes kept on the device stay there as this save carries them, so that a game stopped before its answer lays
    // them over the row at its next run only where this save did not go in.
    if (IsKeptOnDevice() && this == Users::Current().get()) {
        const UnconfirmedSave sending{saveId, body};
        Users::KeepChanges(UnsavedChangesWith(&sending));
    }
    Json sent = body;
    sent.update(Condition(saveId));
    sent.update(extra);
    const bool isNew = m_objectId.empty();
    const auto request = Client::Instance().Request(isNew ? "POST" : "PUT", Path(), sent, effect);
    request.Then([self = shared_from_this(), body, saveId, extra, rebasesLeft, mayRepeat, isNew, request, task] {
        const std::optional<Error>& failure = request.Failure();
        const bool isOutdated = IsOutdatedRefusal(failure);
        const std::optional<std::string> refusedClaim = RefusedClaimOf(failure);
        const bool isRefused = isOutdated || refusedClaim;
        if (self->FinishSave(body, request.Result(), saveId, isRefused)) return task.Succeed();
        if (!isRefused) self->m_unconfirmedSaves.push_back({saveId, body});
        self->KeepOnDeviceWhileKeptOver();
        if (refusedClaim && rebasesLeft > 0) {
            self->TakeBackRefusedCredit(*refusedClaim);
            return task.Follow(self->SendSave(extra, rebasesLeft - 1, mayRepeat, Effect::FollowsUp));
        }
        // The server had this save already, and its answer was lost on the way: the save went in, or was refused, and
        // the server keeps its id either way. Over the row that it was built on, the row as it now is tells which, by
        // the save's id, as for a save refused as built on an older row: it is fetched, and the changes that it does
        // not hold go in over it. Without a version, the whole columns go again, which changes nothing twice; a new row
        // cannot, as nobody knows its id.
        const bool isDuplicate = !isNew && failure && failure->code == ErrorCode::DuplicateRequest;
        if (isDuplicate && !self->IsSavedOverBase() && mayRepeat) {
            return task.Follow(self->SendSave(extra, rebasesLeft, /*mayRepeat=*/false, Effect::FollowsUp));
        }
        const bool isToLookAgain = isOutdated || (isDuplicate && self->IsSavedOverBase());
        if (!isToLookAgain || rebasesLeft == 0) return task.Fail(failure.value_or(Client::UnexpectedAnswer()));
        const Task newer = self->FetchNewer();
        newer.Then([self, extra, rebasesLeft, mayRepeat, newer, task] {
            if (const std::optional<Error>& refusal = newer.Failure()) {
                if (!IsRefusalOfPlay(*refusal) || !self->IsDirty()) return task.Follow(newer);
                // The play that the copies cannot have together is taken back: the rest goes in, and then the refusal
                // is told.
                const Task rest = self->SendSave(extra, rebasesLeft - 1, mayRepeat, Effect::FollowsUp);
                rest.Then(
                    [rest, refusal = *refusal, task] { rest.Failure() ? task.Follow(rest) : task.Fail(refusal); });
                return;
            }
            task.Follow(self->SendSave(extra, rebasesLeft - 1, mayRepeat, Effect::FollowsUp));
        });
    });
    return task;
}

const Json& Object::SavedVersion() const { return At(m_columns->saved, VERSION_COLUMN); }

void Object::TakeVersionWrittenOn(const Json& base, const Json& version) {
    if (version.is_number() && base.is_number() && SavedVersion() == base) Merge({{VERSION_COLUMN, version}});
}

Json Object::Condition(const std::string& saveId) const {
    if (!IsVersioned() || m_objectId.empty()) return Json::object();
    // The answer tells an increment's outcome, which is the version that the server gave the save.
    Json condition = {{VERSION_COLUMN, {{"__op", "Increment"}, {"amount", 1}}}, {SAVE_ID_COLUMN, saveId}};
    if (const Json& base = SavedVersion(); base.is_number()) condition[BASE_COLUMN] = base;
    if (m_columns->keptOver.is_number()) {
        condition[HELD_COLUMN] = m_columns->keptOver;
        if (m_columns->keptRecord.is_object()) condition[HELD_RECORD_COLUMN] = m_columns->keptRecord;
    }
    return condition;
}

bool Object::IsSavedOverBase() const { return IsVersioned() && !m_objectId.empty() && SavedVersion().is_number(); }

// What play changed since the confirmed row: the items appended, the counts' differences where the save goes in only
// over that row, and the other columns as they now are.
Json Object::BeginSave() {
    NotePlay();
    Json body = std::exchange(m_columns->changes, Json::object());
    const bool isOverBase = IsSavedOverBase();
    for (const auto& change : body.items()) {
        const std::string& key = change.key();
        Json& value = change.value();
        if (value.is_array()) {
            value = {{"__op", "Add"}, {"objects", value}};
        } else if (!Has(key)) {
            value = {{"__op", "Delete"}};
        } else if (std::optional<Json> counted =
                       isOverBase ? DifferenceSent(At(m_columns->saved, key), Get(key), RuleOf(key)) : std::nullopt) {
            value = std::move(*counted);
        } else {
            value = Get(key);
        }
    }
    return body;
}

bool Object::FinishSave(const Json& body, const Json& answer, const std::string& saveId, bool isRefused) {
    const bool wasNew = m_objectId.empty();
    const bool confirmed = ToDate(At(answer, wasNew ? "createdAt" : "updatedAt")).has_value();
    if (!confirmed) {
        // A save whose answer was lost may have gone in. Over the row that it was built on, its repeat sends the same
        // changes on the same version, which go in only where it did not, and a look at the row tells which
        // (ConfirmLostSaves). Without a version, the repeat sends whole columns, which change nothing twice.
        const bool repeatsChanges = isRefused || (!wasNew && IsSavedOverBase());
        for (const auto& sent : body.items()) {
            repeatsChanges ? RestoreChange(sent.key(), sent.value()) : void(m_columns->changes[sent.key()] = nullptr);
        }
        return false;
    }
    RecordSaved(body);
    m_plays.clear();
    if (IsKeptOnDevice() && this == Users::Current().get()) Users::ForgetKeptChanges();
    m_columns->isKeptUntilSaved = false;
    m_columns->keptOver = nullptr;
    m_columns->keptRecord = nullptr;
    m_unconfirmedSaves.clear();
    ForgetSavedCredits();
    if (IsVersioned() && !wasNew && !saveId.empty() && At(answer, VERSION_COLUMN).is_number()) {
        KeepOwnSave(saveId, At(answer, VERSION_COLUMN));
    }
    Json columns = answer;
    m_saveNotes = columns.is_object() && columns.contains(SAVE_NOTES) ? std::move(columns[SAVE_NOTES]) : Json();
    if (columns.is_object()) columns.erase(SAVE_NOTES);
    Merge(columns);
    Users::OnRowSynced(*this);
    return true;
}

void Object::RecordSaved(const Json& body) { ApplySave(m_columns->saved, body); }

// Puts back a change that is to be sent again, appends as appends, before those made since.
void Object::RestoreChange(const std::string& key, const Json& sent) {
    Json& changes = m_columns->changes;
    if (At(sent, "__op") != "Add") {
        // The column as it now is holds the items appended since, too.
        changes[key] = nullptr;
    } else if (!changes.contains(key) || changes[key].is_array()) {
        Json items = At(sent, "objects");
        if (changes.contains(key)) items.insert(items.end(), changes[key].begin(), changes[key].end());
        changes[key] = std::move(items);
    }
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
        return self->FetchNewer();
    });
}

Task Object::FetchNewer() {
    return Client::Instance().Get(Path()).Continue<Task>(
        [self = shared_from_this()](const Json& answer, const Task& task) {
            task.Follow(self->TakeFetchedRow(answer));
        });
}

Task Object::TakeFetchedRow(const Json& answer) {
    if (!IsOwnRow(answer)) return Task::Failed(Client::UnexpectedAnswer());
    const MergeFault fault = TakeServerRow(answer);
    Users::OnRowSynced(*this);
    switch (fault) {
        case MergeFault::NONE: break;
        case MergeFault::CONFLICT: return Task::Failed(ConflictError());
        case MergeFault::ITEM_CHANGED_ON_BOTH:
        case MergeFault::PAST_MOST:
        case MergeFault::OVERSPENT: return Task::Failed(RefusalOf(fault));
    }
    Task task;
    task.Succeed();
    return task;
}

// A save of this device's that went in after the write was built on a row that held it already (the save, refused as
// built on an older row, fetched that first): a row no newer than the confirmed one brings nothing, and taking it in
// would look like a restore of the server.
Task Object::TakeAnsweredRow(Json row) {
    return Enqueue([self = shared_from_this(), row = std::move(row)] {
        const Json& offered = At(row, VERSION_COLUMN);
        const Json& confirmed = self->SavedVersion();
        Task taken;
        if (!offered.is_number() || (confirmed.is_number() && offered <= confirmed)) {
            taken.Succeed();
        } else {
            // A row taken under unsaved changes tells the followers itself.
            const bool wasDirty = self->IsDirty();
            taken = self->TakeFetchedRow(row);
            if (!wasDirty && self.get() == Users::Current().get()) Users::OnRebased();
        }
        return taken;
    });
}

bool Object::IsOwnRow(const Json& answer) const {
    const bool isCurrentUser = this == Users::Current().get();
    return At(answer, "objectId") == m_objectId && (!isCurrentUser || Users::IsAcceptable(answer));
}

MergeFault Object::TakeServerRow(const Json& newer) {
    if (!IsVersioned()) {
        Replace(newer);
        return MergeFault::NONE;
    }
    // Changes of saves whose answers were lost are this device's too, though the row holds them all.
    const bool hadChanges = IsDirty() || !m_unconfirmedSaves.empty();
    ConfirmLostSaves(newer);
    TakeBackCreditsMadeElsewhere(newer);
    const bool steppedBack = IsOlderThanSaved(newer);
    MergeFault fault = MergeFault::NONE;
    bool laidOthers = false;
    if (steppedBack) {
        laidOthers = KeepOwnOver(newer, fault);
    } else {
        fault = LayChangesOver(newer);
    }
    if (this != Users::Current().get()) return fault;
    if (hadChanges || laidOthers) Users::OnRebased();
    if (steppedBack) {
        KeepOnDeviceWhileKeptOver();
        Users::OnSteppedBack();
    }
    return fault;
}

// Until a save names the version that a record kept over a restored one had confirmed, that record, with the saves
// whose answers were lost, outlasts the game on the device, and the next run saves it (Users::TakeKeptChanges): the
// row holds it only as restored.
void Object::KeepOnDeviceWhileKeptOver() const {
    if (this == Users::Current().get() && IsKeptOnDevice()) Users::KeepUnsavedChanges();
}

// A save whose answer was lost, and whose id the row holds, went in: its changes are part of the base.
// What its repeat was to send again is no longer to be sent: its appends, and the columns that play has not changed
// since.
void Object::ConfirmLostSaves(const Json& newer) {
    std::vector<std::string> lostIds;
    for (const UnconfirmedSave& save : m_unconfirmedSaves) lostIds.push_back(save.id);
    if (const std::optional<size_t> landed = LandedOf(lostIds, newer)) {
        const Json& body = m_unconfirmedSaves[*landed].body;
        RecordSaved(body);
        for (const auto& sent : body.items()) {
            const std::string& key = sent.key();
            if (At(sent.value(), "__op") == "Add") {
                StopSending(key, At(sent.value(), "objects"));
            } else if (m_columns->changes.contains(key) && m_columns->changes[key].is_null() &&
                       Get(key) == At(m_columns->saved, key)) {
                m_columns->changes.erase(key);
            }
        }
    }
    m_unconfirmedSaves.clear();
}

void Object::ForgetSavedCredits() {
    std::erase_if(m_credits, [this](const PendingCredit& credit) {
        return Lists(At(m_columns->saved, credit.column), credit.entry);
    });
}

// A credit whose entry the newer row lists, and the confirmed one does not, was made by another copy. Its changes go
// into the confirmed row as if this copy had saved them, so that laying the changes over the newer row leaves them
// out, and its appends are no longer sent.
void Object::TakeBackCreditsMadeElsewhere(const Json& newer) {
    ForgetSavedCredits();
    DropCredits([&](const PendingCredit& credit) { return Lists(At(newer, credit.column), credit.entry); },
                &Object::TakeBackChange, m_creditedElsewhere);
}

bool Object::DropCredits(const std::function<bool(const PendingCredit&)>& isDropped, ChangeTakenBack takeBack,
                         std::set<std::string, std::less<>>& droppedEntries) {
    return std::erase_if(m_credits, [&](const PendingCredit& credit) {
               if (!isDropped(credit)) return false;
               for (const auto& change : credit.after.items()) {
                   (this->*takeBack)(change.key(), At(credit.before, change.key()), change.value());
               }
               droppedEntries.insert(credit.entry);
               return true;
           }) > 0;
}

void Object::TakeBackChange(const std::string& key, const Json& before, const Json& after) {
    Json& saved = m_columns->saved[key];
    const std::optional<Json> appended = AppendedTo(before, after);
    if (!appended) {
        const MergedColumn merged = MergeColumn(before, after, saved, RuleOf(key));
        saved = merged.fault == MergeFault::NONE ? merged.value : after;
        return;
    }
    if (!saved.is_array()) saved = Json::array();
    saved.insert(saved.end(), appended->begin(), appended->end());
    StopSending(key, *appended);
}

// A claim that the server refused to take was never credited: its changes go from what this copy holds, each column
// by its rule, and those made beside them stay.
void Object::TakeBackRefusedCredit(const std::string& entry) {
    const bool isTakenBack = DropCredits([&](const PendingCredit& credit) { return credit.entry == entry; },
                                         &Object::UndoChange, m_refusedCredits);
    if (isTakenBack && this == Users::Current().get()) Users::OnRebased();
}

void Object::UndoChange(const std::string& key, const Json& before, const Json& after) {
    const Json undone = MergeColumn(after, Get(key), before, RuleOf(key)).value;
    undone.is_null() ? void(m_columns->local.erase(key)) : void(m_columns->local[key] = undone);
    if (const std::optional<Json> appended = AppendedTo(before, after)) StopSending(key, *appended);
}

void Object::StopSending(const std::string& key, const Json& items) {
    Json& changes = m_columns->changes;
    if (!changes.contains(key) || !changes[key].is_array()) return;
    for (const Json& item : items) {
        if (const auto sent = std::ranges::find(changes[key], item); sent != changes[key].end())
            changes[key].erase(sent);
    }
    if (changes[key].empty()) changes.erase(key);
}

// A row without a version is older than any that has one: a restore from before the versions. A row whose version is
// newer may still be older where it counts: a restore, and then another copy's save, leaves it without this device's
// last confirmed save, or with an older one of its run, whether this run of the game made it or an earlier one. The
// row's list drops a run's save for its age, or the list's length, as well, so a run missing from it is stepped back
// only where the row was restored after that save.
bool Object::IsOlderThanSaved(const Json& newer) const {
    const Json& confirmed = SavedVersion();
    const Json& offered = At(newer, VERSION_COLUMN);
    if (confirmed.is_number() && (!offered.is_number() || offered < confirmed)) return true;
    const std::optional<KeptSave> own = NewestSaveIn(m_columns->saved, DevicePrefix());
    if (!own || !own->version.is_number() || !offered.is_number()) return false;
    // The row keeps a device's saves for so long only: an older one may be gone for that alone.
    if (offered.get<double>() - own->version.get<double>() > KEPT_SAVE_MICROSECONDS) return false;
    const std::optional<KeptSave> kept = NewestSaveIn(newer, RunOf(own->entry));
    if (kept) return kept->version < own->version;
    const Json& restoredBy = At(At(newer, RESTORED_COLUMN), "taken");
    return restoredBy.is_number() && restoredBy > own->version;
}

// The confirmed row lists the save as the server does, first and in place of its run's earlier one, so that the device
// knows it in later runs too.
void Object::KeepOwnSave(const std::string& saveId, const Json& version) {
    Json saves = Json::array({saveId + "@" + WriteJson(version)});
    for (const std::string& entry : ToStringList(At(m_columns->saved, SAVE_IDS_COLUMN))) {
        if (!entry.starts_with(RunOf(saveId))) saves.push_back(entry);
    }
    m_columns->saved[SAVE_IDS_COLUMN] = std::move(saves);
}

// The record that other copies' saves since the restore that stepped this device's back built on, where the newer row
// keeps the restored one: the write that kept it came after this device's last confirmed save (one kept by an earlier
// restore came before). A copy that kept its record over the restored one saved it whole, with all the copies had
// played up to the version it had confirmed: where that is this device's confirmed version or a later one, the row
// holds this device's confirmed record already, and that record is the base; where it is an earlier one, this device's
// record holds that copy's confirmed record, which the mark keeps for the latest such version, and that is the base.
const Json& Object::RestoredSinceSaved(const Json& newer) const {
    const Json& restored = At(newer, RESTORED_COLUMN);
    const Json& taken = At(restored, "taken");
    const Json& confirmed = SavedVersion();
    static const Json NONE;
    if (!taken.is_number() || !confirmed.is_number() || taken <= confirmed) return NONE;
    const Json& held = At(restored, "held");
    const auto isLater = [&](const Json& version) { return version.is_number() && version >= confirmed; };
    if (held.is_array() && std::ranges::any_of(held, isLater)) return m_columns->saved;
    const Json& heldRecord = At(restored, "heldRecord");
    if (At(heldRecord, "version").is_number() && At(heldRecord, "record").is_object()) return At(heldRecord, "record");
    return At(restored, "record");
}

// This device's record stays, and what other copies saved on the restored one since is laid over it, each column by
// its rule, as if this device had built on the record they built on. Where they spent together more than it held, the
// play that spent so is refused whole (`fault`), newest first, as a save's would be, and the rest of this device's play
// stays; where no play is known for it, all of this device's changes since its confirmed save go, and the record kept
// is the confirmed one with the others' play laid over. The next save names the confirmed version kept over. Tells
// whether other copies' changes were laid over.
bool Object::KeepOwnOver(const Json& newer, MergeFault& fault) {
    const Json& restored = RestoredSinceSaved(newer);
    m_columns->keptOver = SavedVersion();
    m_columns->keptRecord = Json::object();
    for (const auto& column : m_columns->saved.items()) {
        if (IsRecordOfTheDevice(column.key())) m_columns->keptRecord[column.key()] = column.value();
    }
    std::set<std::string, std::less<>> overspent;
    const auto keptOf = [&](const Json& own, MergeFault& worst) {
        Json kept = Json::object();
        for (const auto& column : own.items()) {
            const std::string& key = column.key();
            if (!IsRecordOfTheDevice(key)) continue;
            Json value = column.value();
            if (restored.is_object()) {
                MergedColumn merged = MergeColumnIn({restored, own, newer}, key, RuleOf(key));
                worst = std::max(worst, merged.fault);
                if (IsRefusedWhole(merged.fault)) {
                    overspent.insert(key);
                } else {
                    value = std::move(merged.value);
                }
            }
            kept[key] = std::move(value);
        }
        return kept;
    };
    Json kept;
    for (;;) {
        MergeFault worst = MergeFault::NONE;
        overspent.clear();
        kept = keptOf(m_columns->local, worst);
        fault = std::max(fault, worst);
        if (!IsRefusedWhole(worst)) break;
        if (TakeBackNewestPlayOf(overspent)) continue;
        m_columns->changes = Json::object();
        m_credits.clear();
        MergeFault confirmed = MergeFault::NONE;
        kept = keptOf(m_columns->saved, confirmed);
        break;
    }
    for (const auto& column : kept.items()) {
        if (column.value() != At(newer, column.key())) m_columns->changes[column.key()] = nullptr;
    }
    const bool laidOthers = restored.is_object();
    Replace(newer);
    for (const auto& column : kept.items()) {
        if (!IsDirty(column.key())) continue;
        column.value().is_null() ? void(m_columns->local.erase(column.key()))
                                 : void(m_columns->local[column.key()] = column.value());
    }
    return laidOthers;
}

// A spend that the copies cannot pay together is refused whole: the play that spent so goes, newest first, and the rest
// of this copy's changes is laid over the newer row again. Where no play is known for it, all of them go.
MergeFault Object::LayChangesOver(const Json& newer) {
    MergeFault refused = MergeFault::NONE;
    for (;;) {
        MergeFault fault = MergeFault::NONE;
        std::set<std::string, std::less<>> overspent;
        Json laid = Json::object();
        Json chosenElsewhere = Json::object();
        const Json followed = FollowPartners(m_columns->saved, m_columns->local, newer,
                                             [this](const std::string& key) { return IsDirty(key); });
        // Of the ids appended to a set, those that the newer row holds already: the merge keeps them once, and their
        // appends are no longer to be sent, or the server would hold them twice.
        Json heldAlready = Json::object();
        for (const auto& change : m_columns->changes.items()) {
            const std::string& key = change.key();
            // Items appended are appended to the newer list, except where the rule holds each id once, or the day's.
            const MergeRule rule = RuleOf(key).rule;
            if (change.value().is_array() && rule != MergeRule::SET_OF_IDS && rule != MergeRule::DAY_BOUND) {
                Json list = At(newer, key).is_array() ? At(newer, key) : Json::array();
                list.insert(list.end(), change.value().begin(), change.value().end());
                laid[key] = std::move(list);
                continue;
            }
            const MergedColumn merged = MergeColumnIn({m_columns->saved, m_columns->local, newer}, key, RuleOf(key));
            fault = std::max(fault, merged.fault);
            if (IsRefusedWhole(merged.fault)) overspent.insert(key);
            if (change.value().is_array()) {
                for (const Json& id : change.value()) {
                    if (Holds(At(newer, key), id)) heldAlready[key].push_back(id);
                }
            }
            if (merged.fault == MergeFault::CONFLICT) chosenElsewhere[key] = merged.otherChoice;
            laid[key] = merged.value;
        }
        if (IsRefusedWhole(fault)) {
            refused = std::max(refused, fault);
            if (TakeBackNewestPlayOf(overspent)) continue;
            m_columns->changes = Json::object();
            m_credits.clear();
            laid = Json::object();
        }
        // The plays laid over are a play of the newer row's now.
        m_plays.clear();
        if (!IsRefusedWhole(fault)) {
            for (const auto& column : followed.items()) {
                m_columns->changes[column.key()] = nullptr;
                laid[column.key()] = column.value();
            }
            for (const auto& held : heldAlready.items()) StopSending(held.key(), held.value());
        }
        Replace(newer);
        m_columns->chosenElsewhere = std::move(chosenElsewhere);
        for (const auto& column : laid.items()) {
            column.value().is_null() ? void(m_columns->local.erase(column.key()))
                                     : void(m_columns->local[column.key()] = column.value());
        }
        return std::max(refused, fault);
    }
}

void Object::NotePlay() {
    const auto playedUpTo = [this](const std::string& key) -> const Json& {
        for (auto play = m_plays.rbegin(); play != m_plays.rend(); ++play) {
            if (play->after.contains(key)) return play->after[key];
        }
        return At(m_columns->saved, key);
    };
    Play play{Json::object(), Json::object()};
    for (const auto& change : m_columns->changes.items()) {
        const std::string& key = change.key();
        const Json& before = playedUpTo(key);
        const Json& now = At(m_columns->local, key);
        if (before == now) continue;
        play.before[key] = before;
        play.after[key] = now;
    }
    if (!play.after.empty()) m_plays.push_back(std::move(play));
}

bool Object::TakeBackNewestPlayOf(const std::set<std::string, std::less<>>& columns) {
    NotePlay();
    const auto newest = std::find_if(m_plays.rbegin(), m_plays.rend(), [&columns](const Play& play) {
        return std::ranges::any_of(columns, [&play](const std::string& key) { return play.after.contains(key); });
    });
    if (newest == m_plays.rend()) return false;
    for (const auto& change : newest->after.items())
        UndoChange(change.key(), newest->before[change.key()], change.value());
    m_plays.erase(std::next(newest).base());
    // The claims that it credited are no longer credited.
    std::erase_if(m_credits, [this](const PendingCredit& credit) { return !Lists(Get(credit.column), credit.entry); });
    return true;
}

Task Object::Delete(Effect effect) {
    return Enqueue([self = shared_from_this(), effect]() -> Task {
        if (self->m_objectId.empty()) return Task::Failed(UnsavedRowError());
        return Client::Instance().Request("DELETE", self->Path(), Json(), effect);
    });
}

Error Object::RefusalOf(MergeFault fault) {
    if (fault == MergeFault::PAST_MOST) {
        return {ErrorCode::RecordPastMost, "The copies of the record raised together past the most it may hold"};
    }
    if (fault == MergeFault::ITEM_CHANGED_ON_BOTH) {
        return {ErrorCode::RecordItemChangedOnBoth, "The copies of the record each paid to change one of its items"};
    }
    return {ErrorCode::RecordOverspent, "The copies of the record spent together more than it holds"};
}

Task Object::SaveAll(const ObjectList& objects) { return InBatches(objects, SaveBatch); }

void Object::SetMergeRules(MergeRules rules) { ColumnRules() = std::move(rules); }

Task Object::SaveBatch(const ObjectList& objects) {
    Client& client = Client::Instance();
    Json requests = Json::array();
    Json bodies = Json::array();
    std::vector<std::string> saveIds;
    for (const ObjectPtr& object : objects) {
        bodies.push_back(object->BeginSave());
        saveIds.push_back(NextSaveId());
        Json sent = bodies.back();
        sent.update(object->Condition(saveIds.back()));
        requests.push_back({{"method", object->m_objectId.empty() ? "POST" : "PUT"},
                            {"path", client.MountPath() + object->Path()},
                            {"body", std::move(sent)}});
    }
    Task task;
    const auto batch = client.Request("POST", "batch", {{"requests", requests}});
    batch.Then([objects, bodies, saveIds, batch, task] {
        std::optional<Error> failure = batch.Failure();
        for (size_t i = 0; i < objects.size(); ++i) {
            const Json& entry = BatchEntry(batch.Result(), i);
            const bool saved = objects[i]->FinishSave(bodies[i], At(entry, "success"), saveIds[i]);
            // Where the answer was lost, a look at the row tells whether the save went in, as for a save alone.
            if (!saved) objects[i]->m_unconfirmedSaves.push_back({saveIds[i], bodies[i]});
            if (!saved && !failure) failure = BatchError(entry);
        }
        failure ? task.Fail(*failure) : task.Succeed();
    });
    return task;
}

Task Object::DeleteAll(const ObjectList& objects, Effect effect) {
    if (std::ranges::any_of(objects, [](const ObjectPtr& object) { return object->m_objectId.empty(); })) {
        return Task::Failed(UnsavedRowError());
    }
    return InBatches(objects, [effect](const ObjectList& slice) {
        Client& client = Client::Instance();
        Json requests = Json::array();
        for (const ObjectPtr& object : slice) {
            requests.push_back({{"method", "DELETE"}, {"path", client.MountPath() + object->Path()}});
        }
        return client.Request("POST", "batch", {{"requests", requests}}, effect)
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
