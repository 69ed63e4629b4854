/*
 * Checks the command line, sets up logging and runs one Game until its loop ends, returning 2 for
 * wrong usage, 1 for an exception and 0 otherwise.
 */
#include <fmt/format.h>
#include <spdlog/cfg/env.h>
#include <spdlog/spdlog.h>

#include <random>

#include "app/Game.h"
#include "parse/Http.h"

int main(int argc, char** argv) {
    // The count includes the program name, and testing it first keeps argv[1] from being read when
    // it is absent.
    if (argc != 3 || std::string_view(argv[1]) != "--settings") {
        fmt::print(stderr, "Usage: mirthvane --settings FILE\nTo play with a private backend, run ./play.\n");
        return 2;
    }
    spdlog::set_level(spdlog::level::warn);
    // Comes after the default level so that the environment can override it.
    spdlog::cfg::load_env_levels();
    try {
        mv::Game game({.display = mv::Display::Window, .title = "Mirthvane", .seed = std::random_device()()});
        mv::Game::Launch(argv[2]);
        game.GetEngine().Run();
        // Closing the window may have started a last save.
        parse::Http::Instance().Drain();
    } catch (const std::exception& error) {
        fmt::print(stderr, "Mirthvane cannot go on. {}\n", error.what());
        return 1;
    }
    return 0;
}
