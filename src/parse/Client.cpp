/*
 * Sends requests to one Parse backend and keeps small JSON documents for the chosen application on
 * disk. Calls of cloud functions, of the configuration and of plain paths meet in `RequestAs`,
 * which adds the keys and ids as headers and hands the request to `Http`; `CompleteWithAnswer`
 * then turns the response into a value or an `Error`. `Initialize` has to come first, since the
 * address, the keys and the names of the state files all come from `m_configuration`. A document
 * that cannot be written waits in `m_unwrittenStates`, where `ReadState` looks before it looks on
 * disk.
 */
#include "parse/Client.h"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "parse/Users.h"

namespace parse {

namespace {

constexpr const char* INSTALLATION_STATE = "installation";
constexpr int HTTP_FORBIDDEN = 403;
constexpr int HTTP_TOO_MANY_REQUESTS = 429;
// Parse's code for a connection that failed, with which the backend says that it is busy.
constexpr int CONNECTION_FAILED = 100;

// `write` may take only part of the text: of 10 bytes it may accept 4, and the loop goes on with
// the other 6. The final `fsync` matters to `WritePrivateFile`, which must not rename a draft
// whose bytes have not reached the disk.
bool WriteAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(descriptor, text.data(), text.size());
        if (written < 0) return false;
        text.remove_prefix(written);
    }
    return fsync(descriptor) == 0;
}

// A kill in mid-write leaves the old file.
bool WritePrivateFile(const std::filesystem::path& file, std::string_view text) {
    std::error_code error;
    // A failure here needs no check of its own, as `open` then fails for want of the folder.
    std::filesystem::create_directories(file.parent_path(), error);
    const std::string draft = file.string() + ".new";
    // The draft lies beside the file, so that the rename stays within one file system. `O_TRUNC`
    // empties a draft left by an earlier run, and the mode gives a new file to its owner alone.
    const int descriptor = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) return false;
    const bool isWritten = WriteAll(descriptor, text);
    // `close` stands first in the condition so that the descriptor is closed after a failed write
    // too.
    if (close(descriptor) != 0 || !isWritten) return false;
    std::filesystem::rename(draft, file, error);
    return !error;
}

// Status 0 is passed on before the body is parsed. From there the order decides: a 2xx answer must
// be an object or an array, then come the two statuses with a meaning of their own, then a body
// with a numeric `code`, and last whatever the status alone tells.
void CompleteWithAnswer(const HttpResponse& response, const TaskOf<Json>& task) {
    if (response.status == 0) return task.Fail(Http::FailureOf(response));
    Json answer = ParseJson(response.body);
    if (response.status / 100 == 2) {
        if (!answer.is_structured()) return task.Fail(Client::UnexpectedAnswer());
        // The user's own row travels inside the answer. It goes to `Users` and is taken out before
        // the task succeeds, so callers see only what they asked for.
        if (answer.is_object() && answer.contains(OWN_RECORD_KEY)) {
            Users::TakeAnsweredRow(std::move(answer[OWN_RECORD_KEY]));
            answer.erase(OWN_RECORD_KEY);
        }
        return task.Succeed(std::move(answer));
    }
    // Whoever counted, the backend or a proxy in front of it, the player is to wait, not to check the connection.
    if (response.status == HTTP_TOO_MANY_REQUESTS) return task.Fail({ErrorCode::TooManyRequests, response.body});
    // The backend's own refusal of the keys, whatever code it carries, not that of a proxy on the way, which would not
    // answer in JSON.
    if (response.status == HTTP_FORBIDDEN && At(answer, "error").is_string()) {
        return task.Fail({ErrorCode::KeysRefused, ToString(At(answer, "error"))});
    }
    if (At(answer, "code").is_number()) return task.Fail(Client::DecodeError(answer));
    task.Fail(Http::FailureOf(response));
}

}  // namespace

Client& Client::Instance() {
    static Client instance;
    return instance;
}

// `CurrentConfig` dereferences `m_config` without a check, so it holds an empty object from the
// start.
Client::Client() : m_config(std::make_unique<Json>(Json::object())) {}

Client::~Client() = default;

void Client::Initialize(Configuration configuration) {
    m_configuration = std::move(configuration);
    // An empty address gets no slash: it would become "/" and make `IsInitialized` true after
    // `Shutdown`.
    if (IsInitialized() && !m_configuration.serverUrl.ends_with('/')) m_configuration.serverUrl += '/';
    *m_config = Json::object();
    // Both loads find their files through `m_configuration`, so they must follow its assignment.
    LoadInstallation();
    Users::LoadStoredUser();
}

// With an empty `stateFolder` the loads find nothing on disk and `WriteState` returns at once, so
// the files stay as they are. The installation gets a new id, held in memory only.
void Client::Shutdown() { Initialize({}); }

TaskOf<Json> Client::CallFunction(const std::string& name, Effect effect) {
    return CallFunction(name, Json::object(), effect);
}

// The request is a POST even for a function that only answers, so the effect has to come from the
// caller and cannot be told from the method.
TaskOf<Json> Client::CallFunction(const std::string& name, const Json& parameters, Effect effect) {
    return Request("POST", "functions/" + Http::EscapeUrlPart(name), parameters, effect)
        .Continue<TaskOf<Json>>([](const Json& answer, const auto& task) { task.Succeed(At(answer, "result")); });
}

Task Client::FetchConfig() {
    return Get("config").Continue<Task>([this](const Json& answer, const Task& task) {
        const Json& values = At(answer, "params");
        // A malformed answer fails the task and leaves the values fetched before in place.
        if (!values.is_object()) return task.Fail(UnexpectedAnswer());
        *m_config = values;
        task.Succeed();
    });
}

Task Client::SaveInstallation() {
    Task task = m_installation->Save();
    // The file is written again after the save because the object may have its `objectId` only
    // then; `LoadInstallation` decodes it in the next run.
    task.Then([this] { StoreInstallation(); });
    return task;
}

void Client::LoadInstallation() {
    const Json stored = ReadState(INSTALLATION_STATE);
    m_installation = Object::Decode(INSTALLATION_CLASS, stored);
    m_installationId = ToString(At(stored, "installationId"), NewGuid());
    m_installation->Set("installationId", m_installationId);
    // Without this write, a first run that never saves its installation would be followed by one
    // with another id.
    if (stored.is_null()) StoreInstallation();
}

void Client::StoreInstallation() {
    WriteState(INSTALLATION_STATE, {{"installationId", m_installationId}, {"objectId", m_installation->ObjectId()}});
}

TaskOf<Json> Client::Get(const std::string& path) { return Request("GET", path, Json()); }

TaskOf<Json> Client::Request(std::string method, const std::string& path, const Json& body,
                             std::optional<Effect> effect) {
    return RequestAs(Users::SessionToken(), std::move(method), path, body, effect);
}

TaskOf<Json> Client::RequestAs(const std::string& sessionToken, std::string method, const std::string& path,
                               const Json& body, std::optional<Effect> effect) {
    if (!IsInitialized()) return TaskOf<Json>::Failed({ErrorCode::OtherCause, "No backend has been chosen"});
    // A line break would end the session header early and begin another one, so such a token fails
    // before anything is sent.
    if (sessionToken.find_first_of("\r\n") != std::string::npos) {
        return TaskOf<Json>::Failed({ErrorCode::InvalidSessionToken, "Invalid session token"});
    }
    // Worked out before `method` is moved into the request; the code below reads `request.method`
    // for the same reason.
    const Effect declared = effect.value_or(method == "GET" ? Effect::Reads : Effect::Writes);
    HttpRequest request{
        std::move(method),
        m_configuration.serverUrl + path,
        {"X-Parse-Application-Id: " + m_configuration.applicationId, "X-Parse-Client-Key: " + m_configuration.clientKey,
         "X-Parse-Installation-Id: " + m_installationId, "Content-Type: application/json"},
        body.is_null() ? std::string() : WriteJson(body),
        declared};
    if (!sessionToken.empty()) request.headers.push_back("X-Parse-Session-Token: " + sessionToken);
    // The server carries out a write once under its id: the transport repeats a request whose connection closed before
    // the answer, headers and all, and the repeat is refused as a duplicate.
    if (request.method != "GET") request.headers.push_back("X-Parse-Request-Id: " + NewGuid());
    return Http::Instance().Send(std::move(request)).Continue<TaskOf<Json>>(CompleteWithAnswer);
}

std::string Client::MountPath() const {
    const std::string& url = m_configuration.serverUrl;
    const size_t scheme = url.find("://");
    // Skips the slashes of the scheme: with "https" the "://" is found at 5 and the search starts
    // at 8. As `Initialize` ends the address with a slash, the path ends with one too.
    const size_t path = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return path == std::string::npos ? "/" : url.substr(path);
}

// Users, sessions and installations have paths of their own in Parse's REST interface; other
// classes share "classes/".
std::string Client::ClassPath(const std::string& className) {
    if (className == USER_CLASS) return "users";
    if (className == SESSION_CLASS) return "sessions";
    if (className == INSTALLATION_CLASS) return "installations";
    return "classes/" + Http::EscapeUrlPart(className);
}

Error Client::DecodeError(const Json& answer) {
    if (!At(answer, "code").is_number()) return UnexpectedAnswer();
    const int code = ToInt(At(answer, "code"));
    std::string message = ToString(At(answer, "error"), ToString(At(answer, "message")));
    // The backend could not reach its database for now, and changed nothing: as a connection that dropped.
    if (code == CONNECTION_FAILED) return {ErrorCode::OtherCause, std::move(message)};
    // The number is cast as it comes, so a caller may meet a code that `ErrorCode` does not name.
    return {static_cast<ErrorCode>(code), std::move(message)};
}

Error Client::UnexpectedAnswer() { return {ErrorCode::OtherCause, "The server's answer makes no sense"}; }

// One file per application, so that a visit to another backend neither sees nor ends this one's session.
std::filesystem::path Client::StateFile(const std::string& name) const {
    return m_configuration.stateFolder / (name + "-" + Http::EscapeUrlPart(m_configuration.applicationId) + ".json");
}

Json Client::ReadState(const std::string& name) const {
    const std::filesystem::path file = StateFile(name);
    // The copy in memory is newer than the file. A null here is a removal that failed, and reads
    // as missing although the old file is still there.
    if (const auto unwritten = m_unwrittenStates.find(file); unwritten != m_unwrittenStates.end()) {
        return unwritten->second;
    }
    // A missing document is normal and returns without the warning below.
    if (!HasState(name)) return {};
    std::error_code error;
    std::ifstream stream;
    // A folder opens like a file, and fails only once it is read.
    if (std::filesystem::is_regular_file(file, error)) stream.open(file, std::ios::binary);
    std::ostringstream text;
    if (stream) text << stream.rdbuf();
    Json value = ParseJson(text.str());
    if (value.is_null()) spdlog::warn("{} is damaged or cannot be read, and is ignored", file.string());
    return value;
}

bool Client::HasState(const std::string& name) const {
    std::error_code error;
    return !m_configuration.stateFolder.empty() && std::filesystem::exists(StateFile(name), error);
}

// This list is kept by hand: a document with a new name must be added here to be included.
std::vector<std::filesystem::path> Client::StateFiles() const {
    if (m_configuration.stateFolder.empty()) return {};
    return {StateFile(Users::USER_STATE), StateFile(INSTALLATION_STATE), StateFile(Users::KEPT_CHANGES_STATE)};
}

void Client::WriteState(const std::string& name, const Json& value) {
    if (m_configuration.stateFolder.empty()) return;
    const std::filesystem::path file = StateFile(name);
    // Drops the older waiting value first, since `emplace` would not replace it if this write
    // failed as well.
    m_unwrittenStates.erase(file);
    if (!WriteStateFile(file, value)) {
        m_unwrittenStates.emplace(file, value);
        spdlog::warn("Cannot write {}; it is kept in memory until it can be", file.string());
    }
}

bool Client::WriteStateFile(const std::filesystem::path& file, const Json& value) {
    if (!value.is_null()) return WritePrivateFile(file, WriteJson(value));
    std::error_code error;
    // Removing a file that does not exist sets no error, so it counts as done.
    std::filesystem::remove(file, error);
    return !error;
}

std::optional<std::filesystem::path> Client::WriteUnwrittenStates() {
    // The keys are whole paths, so documents of an application chosen earlier are tried again too,
    // each at its own place.
    std::erase_if(m_unwrittenStates,
                  [this](const auto& unwritten) { return WriteStateFile(unwritten.first, unwritten.second); });
    if (m_unwrittenStates.empty()) return std::nullopt;
    return m_unwrittenStates.begin()->first;
}

}  // namespace parse
