#include "engine/Engine.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/audio/MixerDevice.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/TouchRouter.h"
#include "engine/platform/Application.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Window.h"
#include "engine/render/Painter.h"
#include "engine/text/Fonts.h"
#include "engine/tween/Tween.h"

namespace mv {
namespace {

using Clock = std::chrono::steady_clock;

// A hitch longer than this is not caught up with.
constexpr float LONGEST_FRAME = 0.25f;
// Keeps a display without vertical sync from running hot.
constexpr std::chrono::milliseconds SHORTEST_FRAME(6);
constexpr auto STILL_FRAME =
    std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<float>(Engine::FRAME_TIME));
constexpr std::chrono::milliseconds MINIMISED_POLL(50);

// What start-up and pop-in are measured by.
void LogShownFrame(std::optional<bool>& wasWhole, bool isWhole) {
    if (!wasWhole) spdlog::info(Engine::FIRST_FRAME_LOG);
    if (std::exchange(wasWhole, isWhole) != isWhole) {
        spdlog::info(isWhole ? Engine::PICTURES_WHOLE_LOG : Engine::PICTURES_MISSING_LOG);
    }
}

}  // namespace

Engine::Engine(EngineOptions options)
    : m_options(std::move(options)),
      m_painter(std::make_unique<Painter>()),
      m_tree(std::make_unique<SceneTree>(m_options.height)) {
    Application::CancelQuit();
    Random::Seed(m_options.seed);
    Time::Restart(/*stepped=*/m_options.display == Display::Offscreen);
    TouchRouter::Current() = {};
    KeyValueStore::Reload();
    if (m_options.display == Display::Offscreen) return;
    OpenWindow();
    MixerDevice::Get().Open();
}

Engine::~Engine() {
    m_tree.reset();
    // Sweeps the killed tweens, and what their callbacks hold.
    Tweens::Step();
    KeyValueStore::Flush();
    MixerDevice::Get().Close();
}

Window& Engine::OpenWindow() {
    if (!m_window) m_window = std::make_unique<Window>(m_options.title, m_options.display == Display::Window);
    return *m_window;
}

void Engine::Run() {
    Window& window = OpenWindow();
    // Whether the frame last shown had every picture; none was shown before the first.
    std::optional<bool> wasWhole;
    for (Clock::time_point last = Clock::now(); !Application::IsQuitting();) {
        const Clock::time_point now = Clock::now();
        const float seconds = std::chrono::duration<float>(now - std::exchange(last, now)).count();
        const bool wasMinimised = window.IsMinimised();
        window.PumpEvents();
        if (wasMinimised != window.IsMinimised()) MixerDevice::Get().SetSuspended(window.IsMinimised());
        if (window.IsMinimised()) {
            KeyValueStore::Flush();
            std::this_thread::sleep_for(MINIMISED_POLL);
            continue;
        }
        Step(std::min(seconds, LONGEST_FRAME));
        Paint();
        if (!Submit()) {
            // Nothing waits for the display, so the frames keep their pace by themselves.
            std::this_thread::sleep_until(now + STILL_FRAME);
            continue;
        }
        LogShownFrame(wasWhole, window.IsWhole());
        std::this_thread::sleep_until(now + SHORTEST_FRAME);
    }
    if (!window.IsMinimised()) Application::PauseChanged().Raise(true);
}

void Engine::Step(float realDelta) {
    Time::Advance(realDelta);
    Application::FrameStarted().Raise();
    m_tree->ApplyRequests();
    TouchRouter::Current().Step();
    m_tree->Update();
    Tweens::Step();
    Routines::Step();
    m_tree->LateUpdate();
    Routines::StepEndOfFrame();
    m_tree->DestroyDoomed();
    MixerDevice::Get().Update();
}

void Engine::TakeWindowInput() { OpenWindow().PumpEvents(); }

const Painter& Engine::Paint() {
    Fonts::StartFrame(/*rendersAll=*/false);
    m_painter->PaintScene();
    return *m_painter;
}

bool Engine::Submit() {
    Window& window = OpenWindow();
    if (!window.Draw(*m_painter)) return false;
    window.Present();
    return true;
}

bool Engine::SaveScreenshot(const std::filesystem::path& file) {
    // A still picture waits for every glyph that it shows.
    Fonts::StartFrame(/*rendersAll=*/true);
    m_painter->PaintScene();
    OpenWindow().Draw(*m_painter, /*isStill=*/true);
    return OpenWindow().SavePicture(file);
}

}  // namespace mv
