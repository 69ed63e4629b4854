// Bad luck for a device: requests that fail, time out or lose their answers, and a game or backend that is killed. It
// also keeps watch that the server never loses what it had confirmed to the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "driver/Device.h"
#include "engine/core/Random.h"
#include "parse/Http.h"
#include "parse/Value.h"

namespace mv {

class Faults {
public:
    struct Chances {
        float request = 0;  // that a request goes wrong
        float kill = 0;     // at each step, that the game or the backend is killed
    };

    // The backend must be this run's own, and durable, when it may be killed.
    Faults(Device& device, Backend& backend, Chances chances, std::uint64_t seed);
    ~Faults();
    Faults(const Faults&) = delete;
    Faults& operator=(const Faults&) = delete;

    // Call between steps. Throws when the server holds less than it had confirmed, or the game has lost its player.
    void Strike();
    // Throws when the server holds less than it had confirmed.
    void CheckServer();
    int Kills() const { return m_kills; }
    int Failures() const { return m_failures; }

private:
    // What a confirmed save leaves on the server, and which only grows.
    struct Kept {
        std::string userId;
        int playerLevel = 0;
        parse::Json levels = parse::Json::object();  // by key, the status of each level
    };
    static std::optional<Kept> Confirmed();
    static Kept FromRow(const parse::Json& user);
    static void ExpectAtLeast(const Kept& now, const Kept& kept, std::string_view where);
    parse::HttpFault Spoil();
    void Kill();
    void CheckPlayerIsBack();

    Device& m_device;
    Backend& m_backend;
    Chances m_chances;
    RandomStream m_random;
    bool m_isSpoiling = true;
    std::optional<Kept> m_kept;
    // Set by a kill of the game, until the player is back on the world map.
    bool m_awaitsPlayer = false;
    int m_kills = 0;
    int m_failures = 0;
};

}  // namespace mv
