/*
 * Opens the support tool's window on the settings file named on the command line and polls the
 * HTTP client as each frame starts, until the engine stops. Wrong arguments return 2, an exception
 * 1.
 */
#include <spdlog/cfg/env.h>
#include <spdlog/spdlog.h>

#include "SupportEditorScript.h"
#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "parse/Http.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::string_view(argv[1]) != "--settings") {
        fmt::print(stderr, "Usage: support-tool --settings FILE\n");
        return 2;
    }
    spdlog::set_level(spdlog::level::warn);
    // Comes after the default level, so that levels set in the environment win.
    spdlog::cfg::load_env_levels();
    try {
        mv::Engine engine({.display = mv::Display::Window, .title = "Mirthvane support"});
        mv::Application::FrameStarted().Subscribe(nullptr, [] { parse::Http::Instance().Poll(); });
        mv::SupportEditorScript::Open(argv[2]);
        engine.Run();
        parse::Http::Instance().Drain();
    } catch (const std::exception& error) {
        fmt::print(stderr, "The support tool cannot go on. {}\n", error.what());
        return 1;
    }
    return 0;
}
