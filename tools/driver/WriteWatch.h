// Holds the game to one write for each of the player's actions: a touch, a key or a text typed. A request that
// completes another says so where it is made (parse::Effect); a second write of its own in one action is logged as an
// error, which fails the run.
#pragma once

#include <string>
#include <vector>

namespace mv {

class WriteWatch {
public:
    // From now on, for every device, until Stop.
    static void Start();
    static void Stop();
    // The player begins an action, which lasts until the next one.
    static void Begin(std::string what);
    // The driver acts on its own from here, as no player could, until the player's next action: what the game writes
    // meanwhile is no action's.
    static void End();
    // The writes of the action under way, each as "METHOD address".
    static const std::vector<std::string>& Writes();
};

}  // namespace mv
