// An HTTP proxy between the game and the real backend, which spoils the answer of a chosen request after the server has
// carried it out: it drops it (the connection closes without a byte, and the transport repeats the request on a new
// one when the closed one had been used before), cuts it in half, or holds it back. It can also keep a request from the
// server until the test lets it through, as a slow network keeps a save on its way while other copies play.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "driver/TempFolder.h"

namespace mv {

class FaultProxy {
public:
    enum class Spoil { Drop, Cut, Hold };

    // Passes on to the production server of the backend whose settings file this is.
    explicit FaultProxy(const std::filesystem::path& settingsFile);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    // The same settings, with the game's servers behind this proxy.
    const std::filesystem::path& SettingsFile() const { return m_settingsFile; }

    // The answers of the next `count` requests whose "METHOD path" contains `part` are spoiled so; a held one comes
    // `hold` after the server's.
    void SpoilNext(const std::string& part, Spoil spoil, int count = 1,
                   std::chrono::milliseconds hold = std::chrono::milliseconds(0));
    // How many requests whose "METHOD path" contains `part` have reached the server.
    int Reached(const std::string& part) const;

    // The next request whose "METHOD path" contains `part` waits here, short of the server, until it is let through.
    void KeepBackNext(const std::string& part);
    // How many requests wait so now.
    int KeptBack() const { return m_keptBack - m_letThrough; }
    // The request that has waited longest goes on to the server.
    void LetThrough() { ++m_letThrough; }

private:
    struct Rule {
        std::string part;
        Spoil spoil;
        int count;
        std::chrono::milliseconds hold;
    };

    void Accept();
    void Serve(int client);
    // The rule that the request falls under, if any, used up by one.
    std::optional<Rule> Take(const std::string& line);
    // Waits while the request is kept back.
    void WaitIfKeptBack(const std::string& line);

    TempFolder m_folder;
    std::filesystem::path m_settingsFile;
    int m_backendPort = 0;
    std::string m_backendHost;
    int m_listener = -1;
    std::atomic<bool> m_isStopping = false;
    mutable std::mutex m_mutex;
    std::vector<Rule> m_rules;
    std::vector<std::string> m_keepBack;
    std::atomic<int> m_keptBack = 0;
    std::atomic<int> m_letThrough = 0;
    std::vector<std::string> m_reached;
    std::vector<std::thread> m_threads;
    std::thread m_acceptor;
};

}  // namespace mv
