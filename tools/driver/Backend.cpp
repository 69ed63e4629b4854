/*
 * Runs the server's command-line program under Node as a child process and controls it through two
 * pipes. Starting blocks until the child prints a "ready" line, then holds its input pipe open for
 * as long as the backend is wanted; stopping closes that pipe and waits for the exit. Operator
 * commands go through the same spawn and finish helpers, but run to their end within one call.
 * Database copies and master-key requests read their credentials from backend.json in the home
 * folder, so that file has to exist by then.
 */
#include "driver/Backend.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

#include <nlohmann/json.hpp>

#include "backend/DeploymentSettings.h"
#include "driver/Programs.h"
#include "engine/platform/Files.h"
#include "parse/Value.h"

namespace mv {
namespace {

struct Child {
    pid_t process = 0;
    int input = -1;
    int output = -1;
};

Child RunServerCommand(std::vector<std::string> arguments) {
    const auto checkout = std::filesystem::canonical(Files::ExecutableFolder() / "resources").parent_path();
    arguments.insert(arguments.begin(), {"node", checkout / "server/cli.mjs"});
    std::vector<char*> pointers(arguments.size() + 1);
    // The vector has one element more than there are arguments, and it stays null to end the list
    // as argv requires. The pointers lead into the strings of `arguments`, which must not change
    // before the spawn.
    std::ranges::transform(arguments, pointers.begin(), [](std::string& argument) { return argument.data(); });

    std::array<int, 2> input{};
    std::array<int, 2> output{};
    // Close-on-exec leaves the child only the two duplicated ends. Otherwise a child started later
    // would inherit this one's input pipe, and closing it here would no longer signal end of
    // input.
    if (pipe2(input.data(), O_CLOEXEC) != 0 || pipe2(output.data(), O_CLOEXEC) != 0)
        throw std::runtime_error("No pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    Child child{.input = input[1], .output = output[0]};
    const int failure = posix_spawnp(&child.process, "node", &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends; if it kept the output's write end, reads would never
    // reach end of file.
    close(input[0]);
    close(output[1]);
    if (failure != 0) throw std::runtime_error("Node cannot be started");
    return child;
}

// False when the output ends without that line.
bool ReadUpToLine(int output, std::string_view wanted) {
    std::string line;
    // With "booting\nready\n" and "ready" wanted, the first newline compares and empties
    // "booting", and the second matches. A last line without a newline is not compared.
    for (char next = 0; read(output, &next, 1) == 1;) {
        if (next != '\n')
            line += next;
        else if (std::exchange(line, "") == wanted)
            return true;
    }
    return false;
}

// Closes the child's input and waits for it. True when it succeeded.
bool Finish(const Child& child) {
    close(child.input);
    // Draining to end of file keeps a child that is still printing from blocking on a full pipe
    // and never exiting.
    for (std::array<char, 256> ignored{}; read(child.output, ignored.data(), ignored.size()) > 0;) {
    }
    close(child.output);
    int status = 0;
    return waitpid(child.process, &status, 0) == child.process && status == 0;
}

}  // namespace

Backend& Backend::Shared() {
    static const char* const running = std::getenv("MIRTHVANE_TEST_BACKEND");
    static Backend backend = running ? Backend(running) : Backend();
    return backend;
}

Backend::Backend(Kind kind) : m_kind(kind) { Start(); }
Backend::~Backend() { Stop(); }

void Backend::Start() {
    // Tests and drives make accounts from one address far faster than players do.
    std::vector<std::string> arguments{"private", "--home", m_home, "--no-limits"};
    if (m_kind == Kind::ThrowAway) arguments.emplace_back("--throw-away");
    const Child child = RunServerCommand(std::move(arguments));
    m_process = child.process;
    m_lifeline = child.input;
    m_output = child.output;
    if (ReadUpToLine(m_output, "ready")) return;
    // A constructor that throws gets no destructor call, so the child is reaped here.
    Stop();
    throw std::runtime_error("The backend did not start");
}

void Backend::Stop() {
    // Zeroing the process id makes a second call do nothing.
    if (m_process != 0) Finish({std::exchange(m_process, 0), m_lifeline, m_output});
}

std::string Backend::DatabaseUrl() const {
    return nlohmann::json::parse(Files::Read(m_home / "backend.json").value()).at("databaseUrl");
}

void Backend::BackUp(const std::filesystem::path& file) const {
    RunProgram({"pg_dump", "--format=custom", "--file", file, DatabaseUrl()});
}

void Backend::Restore(const std::filesystem::path& file, const std::string& table) const {
    if (table.empty()) {
        // The single transaction leaves the database as it was if the restore fails halfway.
        return RunProgram({"pg_restore", "--clean", "--if-exists", "--single-transaction", "-d", DatabaseUrl(), file});
    }
    // A data-only restore adds rows, so the old ones go first. The quotes preserve capitals in the
    // table's name.
    RunProgram({"psql", "--quiet", "-c", "TRUNCATE \"" + table + "\"", DatabaseUrl()});
    RunProgram({"pg_restore", "--data-only", "--table", table, "-d", DatabaseUrl(), file});
}

void Backend::Operate(std::vector<std::string> arguments, const std::string& input) const {
    arguments.insert(arguments.end(), {"--home", m_home});
    const Child child = RunServerCommand(arguments);
    const bool isFed = write(child.input, input.data(), input.size()) == input.size();
    // Finish comes first in the condition so that the child is reaped even after a short write.
    if (!Finish(child) || !isFed) throw std::runtime_error("The operator's command failed: " + arguments.front());
}

parse::HttpResponse Backend::RequestAsMaster(const std::string& method, const std::string& path,
                                             const std::string& body) const {
    const ServerAccess& server = DeploymentSettings::Current().production;
    const parse::Json secrets = parse::ParseJson(Files::Read(m_home / "backend.json").value());
    const auto sent =
        parse::Http::Instance().Send({method,
                                      server.url + path,
                                      {"Content-Type: application/json", "X-Parse-Application-Id: " + server.appId,
                                       "X-Parse-Master-Key: " + parse::ToString(secrets["masterKey"])},
                                      body});
    parse::Http::Instance().Drain();
    return sent.Result();
}

}  // namespace mv
