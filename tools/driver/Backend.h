// A real backend in a throw-away folder, running for as long as this object lives, without rate limits.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "driver/TempFolder.h"
#include "parse/Http.h"

namespace mv {

class Backend {
public:
    // The one that the tests of this process share, started on first use. When MIRTHVANE_TEST_BACKEND names the folder
    // of a running backend, it is that one: a test that changes what all players see needs a backend of its own.
    static Backend& Shared();

    // A throw-away backend starts faster, and a kill may cost it the saves of its last moments. A durable one keeps
    // every save it has answered, as a player's own backend does.
    enum class Kind { ThrowAway, Durable };

    explicit Backend(Kind kind = Kind::ThrowAway);
    ~Backend();

    std::filesystem::path SettingsFile() const { return m_home / "settings.json"; }
    const std::filesystem::path& Home() const { return m_home; }
    // Runs an operator's command, such as {"maintenance", "--on"}, with that standard input. Throws when it fails.
    void Operate(std::vector<std::string> arguments, const std::string& input = {}) const;
    // A request to the servers of the game's settings with this backend's master key, which meets none of the checks of
    // a client's: to read what the server holds, or to store what a row saved before a bound may hold.
    parse::HttpResponse RequestAsMaster(const std::string& method, const std::string& path,
                                        const std::string& body = {}) const;
    // The operator's backup of the whole database, and its restore over the database as it is now. With a table, only
    // that table's rows go back, as when one table alone is rolled back.
    void BackUp(const std::filesystem::path& file) const;
    void Restore(const std::filesystem::path& file, const std::string& table = {}) const;
    // The data stays, for the next `Start`.
    void Stop();
    void Start();

private:
    explicit Backend(std::filesystem::path runningAt) : m_home(std::move(runningAt)) {}
    std::string DatabaseUrl() const;

    Kind m_kind = Kind::ThrowAway;
    TempFolder m_folder;
    std::filesystem::path m_home = m_folder.Path();
    pid_t m_process = 0;
    // The backend ends when this closes, so it cannot outlive a crash.
    int m_lifeline = -1;
    int m_output = -1;
};

}  // namespace mv
