// Owns the window and runs the frames. There is one at a time; its end clears every scene, tween and routine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace mv {

class Painter;
class SceneTree;
class Window;

enum class Display {
    Window,
    // Draws only for screenshots, and steps time.
    Offscreen,
};

struct EngineOptions {
    Display display = Display::Offscreen;
    std::string title = {};
    float height = 1136;
    std::uint64_t seed = 1;
};

class Engine {
public:
    static constexpr float FRAME_TIME = 1.f / 60;
    // Logged at info level once the first frame is on the screen.
    static constexpr const char* FIRST_FRAME_LOG = "The first frame is on the screen";
    // Logged at info level when a frame on the screen leaves out pictures still decoding after one that did not, or
    // the first frame does; and when every picture is on the screen again.
    static constexpr const char* PICTURES_MISSING_LOG = "Pictures are missing from the screen";
    static constexpr const char* PICTURES_WHOLE_LOG = "Every picture is on the screen";

    explicit Engine(EngineOptions options = {});
    ~Engine();

    // Runs frames in real time until the application quits.
    void Run();
    // One frame of logic, without drawing.
    void Step(float realDelta = FRAME_TIME);
    // Queues what the window's mouse and keyboard did, as `Run` does before each frame.
    void TakeWindowInput();
    // Turns the scene into batches of vertices.
    const Painter& Paint();
    // Hands what changed in the painted batches to the graphics driver and shows it; false when nothing did.
    bool Submit();
    bool SaveScreenshot(const std::filesystem::path& file);

private:
    Window& OpenWindow();

    EngineOptions m_options;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<Painter> m_painter;
    std::unique_ptr<SceneTree> m_tree;
};

}  // namespace mv
