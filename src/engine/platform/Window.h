// The desktop window: it turns the desktop's events into input, and draws painted batches.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ChangedAreas.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace mv {

class Painter;
struct Batch;

namespace Application {
// A new engine starts afresh, also after an earlier one was told to quit.
void CancelQuit();
}  // namespace Application

class Window {
public:
    // Throws when no window can be opened.
    Window(const std::string& title, bool onScreen);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    static bool IsOnScreen();
    // Turns the input method on for a field at that place on the screen, or off.
    static void SetTextEntry(const std::optional<Rect>& field);
    // Whether a field's focus brings up a keyboard on the screen, which may cover what lies under it.
    static bool HasScreenKeyboard();
    // Whether showing a frame waits for the display's next refresh, as it does unless told otherwise. Frames drawn
    // back to back then each take a refresh, whatever their own work costs.
    static void SetWaitsForDisplay(bool waits);
    // Makes the window so many pixels wide and tall, as dragging its edges does, and fits the screen to it.
    void Resize(Vec2i pixels);
    // Where the screen lies in a window of so many pixels, and how many of them it takes for a unit across and down.
    struct Fit {
        Vec2 origin{0, 0};
        Vec2 pixelsPerUnit{1, 1};
    };
    static Fit FitScreen(Vec2i pixels, float screenHeight);

    void PumpEvents();
    bool IsMinimised() const { return m_isMinimised; }
    // Draws again where the picture changed, and says whether it did. A still picture is drawn whole and waits for
    // every page to be smoothed; frames in play spread that work.
    bool Draw(const Painter& painter, bool isStill = false);
    // Whether the picture drawn last shows every picture that it asked for: one still decoding is left out until it
    // is ready, and drawn then.
    bool IsWhole() const { return m_isWhole; }
    void Present();
    // The picture last drawn, in the window's pixels.
    bool SavePicture(const std::filesystem::path& file);

private:
    void FitScreenToWindow();
    void OnWindowEvent(const SDL_Event& event);
    void SetMinimised(bool isMinimised);
    void TakeQuadsWithin(const Batch& batch, const Rect& area);
    SDL_Texture& Canvas();
    bool DrawArea(std::span<const Batch> batches, const Rect& area);

    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> m_window;
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> m_renderer;
    // Keeps the picture between frames, so that a frame draws only what changed.
    std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> m_canvas;
    ChangedAreas m_changes;
    Fit m_fit;
    // What one draw call is given.
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
    bool m_isMinimised = false;
    bool m_isWhole = false;
};

}  // namespace mv
