#include "engine/platform/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture.h"
#include "engine/text/Fonts.h"

namespace mv {
namespace {

constexpr int WIDTH = static_cast<int>(Screen::WIDTH);
SDL_Renderer* g_onScreen = nullptr;
// Where the screen lies in the window's points, in which the mouse moves.
Window::Fit g_pointer;

// Pictures and vertex colours come premultiplied, and added light as colour without alpha, so one mode draws both.
SDL_BlendMode PremultipliedBlend() {
    static const SDL_BlendMode mode =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    return mode;
}

// Pictures decode into buffers of megabytes that live for a frame or a scene, on threads of their own. Left to itself,
// the allocator raises its threshold for mapping a buffer apart to the size of the first one freed, and later ones then
// stay in the decoding thread's heap once freed. Mapped apart, each goes back to the system when it is freed.
// That setting also fixes the threshold for giving the top of the heap back at 128 KB, and the graphics driver frees
// and takes back more than that in each frame that it draws: kept, those few megabytes spare the system the work.
void KeepLargeBuffersApart() {
    constexpr int LARGE_BUFFER = 1 << 20;
    constexpr int KEPT_HEAP_TOP = 4 << 20;
    mallopt(M_MMAP_THRESHOLD, LARGE_BUFFER);
    mallopt(M_TRIM_THRESHOLD, KEPT_HEAP_TOP);
}

[[noreturn]] void Fail(const char* what) { throw std::runtime_error(std::string(what) + ": " + SDL_GetError()); }

float StartingScale() {
    SDL_Rect desktop{};
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return 1;
    return static_cast<float>(desktop.h) * 0.92f / Screen::Height();
}

// SDL turns a touch screen's fingers into the mouse's events, and marks them so.
void PushPointer(InputEvent::Kind kind, int x, int y, Uint32 which) {
    const Vec2 units = (Vec2(x, y) - g_pointer.origin) / g_pointer.pixelsPerUnit;
    Input::Push({.kind = kind,
                 .position = {units.x - Screen::WIDTH / 2, Screen::Top() - units.y},
                 .byFinger = which == SDL_TOUCH_MOUSEID});
}

void PushKey(const SDL_KeyboardEvent& key) {
    using enum InputEvent::Kind;
    const SDL_Keycode code = key.keysym.sym;
    if (code == SDLK_ESCAPE && !key.repeat) Input::Push({Back});
    if (code == SDLK_BACKSPACE) Input::Push({Backspace});
    if (code == SDLK_RETURN || code == SDLK_KP_ENTER) Input::Push({Return});
    if (code == SDLK_v && (key.keysym.mod & KMOD_CTRL)) Input::Push({.kind = Text, .text = Application::Clipboard()});
}

void PushInput(const SDL_Event& event) {
    using enum InputEvent::Kind;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return;
            return PushPointer(event.type == SDL_MOUSEBUTTONUP ? Up : Down, event.button.x, event.button.y,
                               event.button.which);
        case SDL_MOUSEMOTION: return PushPointer(Move, event.motion.x, event.motion.y, event.motion.which);
        case SDL_MOUSEWHEEL: return Input::Push({.kind = Wheel, .notches = event.wheel.preciseY});
        case SDL_TEXTINPUT: return Input::Push({.kind = Text, .text = event.text.text});
        case SDL_TEXTEDITING: return Input::Push({.kind = Composition, .text = event.edit.text});
        case SDL_KEYDOWN: return PushKey(event.key);
        default: return;
    }
}

// A rectangle in units holds the pixels whose centres lie in it. Each edge is turned into pixels by itself, so that it
// lands on the same pixel whichever rectangle it bounds, a clip, a changed area or the screen, and wherever that
// starts.
int ToPixel(float units, float pixelsPerUnit) { return CeilToInt(units * pixelsPerUnit - 0.5f); }

SDL_Rect ToPixels(const Rect& rect, Vec2 pixelsPerUnit) {
    const int left = ToPixel(rect.min.x, pixelsPerUnit.x);
    const int top = ToPixel(rect.min.y, pixelsPerUnit.y);
    return {left, top, ToPixel(rect.max.x, pixelsPerUnit.x) - left, ToPixel(rect.max.y, pixelsPerUnit.y) - top};
}

Rect ScreenUnits() { return {{0, 0}, {Screen::WIDTH, Screen::Height()}}; }

}  // namespace

Window::Window(const std::string& title, bool onScreen)
    : m_window(nullptr, &SDL_DestroyWindow),
      m_renderer(nullptr, &SDL_DestroyRenderer),
      m_canvas(nullptr, &SDL_DestroyTexture) {
    // Left to itself, SDL falls back to a driver that shows nothing when there is no desktop.
    if (onScreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    } else {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Before any thread decodes a picture.
    IMG_Init(IMG_INIT_PNG);
    KeepLargeBuffersApart();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("There is no display to open a window on");

    const Vec2i size = onScreen ? Screen::Bounds().Size() * StartingScale() : Vec2(WIDTH, Screen::MAX_HEIGHT);
    m_window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!m_window) Fail("The window cannot be opened");
    m_renderer.reset(SDL_CreateRenderer(m_window.get(), -1, onScreen ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!m_renderer) Fail("The window cannot be drawn in");
    if (!onScreen) return;

    g_onScreen = m_renderer.get();
    SDL_SetWindowMinimumSize(m_window.get(), WIDTH / 3, WIDTH / 2);
    SDL_StopTextInput();
    FitScreenToWindow();
}

Window::~Window() {
    g_onScreen = nullptr;
    g_pointer = {};
    Texture::ForgetUploads();
}

bool Window::IsOnScreen() { return g_onScreen != nullptr; }

void Window::SetTextEntry(const std::optional<Rect>& field) {
    if (!g_onScreen) return;
    if (!field) return SDL_StopTextInput();
    const Vec2 point = g_pointer.origin +
                       Vec2(field->min.x + Screen::WIDTH / 2, Screen::Top() - field->min.y) * g_pointer.pixelsPerUnit;
    SDL_Rect place{RoundToInt(point.x), RoundToInt(point.y), 1, 1};
    SDL_SetTextInputRect(&place);
    SDL_StartTextInput();
}

bool Window::HasScreenKeyboard() { return SDL_HasScreenKeyboardSupport() == SDL_TRUE; }

void Window::Resize(Vec2i pixels) {
    SDL_SetWindowSize(m_window.get(), pixels.x, pixels.y);
    FitScreenToWindow();
}

void Window::SetWaitsForDisplay(bool waits) {
    if (g_onScreen) SDL_RenderSetVSync(g_onScreen, waits ? 1 : 0);
}

// A screen of the window's own shape is a whole number of units tall, so its scales across and down differ by a hair:
// with one of each, it covers the window to the last row and column. One held to the shortest or the tallest height
// is scaled alike both ways, and lies in the middle.
Window::Fit Window::FitScreen(Vec2i pixels, float screenHeight) {
    constexpr float SAME_SHAPE = 0.002f;
    const Vec2 size = pixels;
    const Vec2 units{Screen::WIDTH, screenHeight};
    const Vec2 scales = size / units;
    if (std::abs(scales.x / scales.y - 1) < SAME_SHAPE) return {{0, 0}, scales};
    const float scale = std::min(scales.x, scales.y);
    return {glm::floor((size - units * scale) / 2.f), Vec2(scale)};
}

void Window::FitScreenToWindow() {
    Vec2i pixels;
    SDL_GetRendererOutputSize(m_renderer.get(), &pixels.x, &pixels.y);
    if (pixels.x <= 0 || pixels.y <= 0) return;
    Screen::SetHeight(std::round(Screen::WIDTH * static_cast<float>(pixels.y) / static_cast<float>(pixels.x)));
    m_fit = FitScreen(pixels, Screen::Height());
    Vec2i points;
    SDL_GetWindowSize(m_window.get(), &points.x, &points.y);
    const Vec2 pointsPerPixel = Vec2(points) / Vec2(pixels);
    g_pointer = {m_fit.origin * pointsPerPixel, m_fit.pixelsPerUnit * pointsPerPixel};
    const float pixelsPerUnit = std::min(m_fit.pixelsPerUnit.x, m_fit.pixelsPerUnit.y);
    Fonts::SetPixelsPerUnit(pixelsPerUnit);
    Texture::SetPixelsPerUnit(pixelsPerUnit);
    m_canvas.reset();
}

void Window::PumpEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) Application::Quit();
        if (event.type == SDL_WINDOWEVENT) OnWindowEvent(event);
        PushInput(event);
    }
}

void Window::OnWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: return FitScreenToWindow();
        case SDL_WINDOWEVENT_MINIMIZED: return SetMinimised(true);
        case SDL_WINDOWEVENT_EXPOSED: return m_changes.Forget();
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return SetMinimised(false);
        case SDL_WINDOWEVENT_FOCUS_GAINED: return Application::FocusChanged().Raise(true);
        case SDL_WINDOWEVENT_FOCUS_LOST: return Application::FocusChanged().Raise(false);
        default: return;
    }
}

void Window::SetMinimised(bool isMinimised) {
    if (std::exchange(m_isMinimised, isMinimised) != isMinimised) Application::PauseChanged().Raise(isMinimised);
}

// The quads that reach into the area, in pixels and in their order: each pass over an area costs the graphics driver
// for every triangle it is given, and the others draw nothing there. A pixel counts when its centre lies in the area,
// so quads a little beyond it count too.
void Window::TakeQuadsWithin(const Batch& batch, const Rect& area) {
    const Rect reach{area.min - 1.f, area.max + 1.f};
    m_vertices.clear();
    m_indices.clear();
    for (std::size_t first = 0; first + 3 < batch.vertices.size(); first += 4) {
        const std::span<const Vertex> quad = std::span(batch.vertices).subspan(first, 4);
        if (!BoundsOf(quad).Overlaps(reach)) continue;
        const int start = static_cast<int>(m_vertices.size());
        for (Vertex corner : quad) {
            corner.x *= m_fit.pixelsPerUnit.x;
            corner.y *= m_fit.pixelsPerUnit.y;
            m_vertices.push_back(corner);
        }
        for (const int corner : {0, 1, 2, 0, 2, 3}) m_indices.push_back(start + corner);
    }
}

// As large in pixels as the screen is drawn, so that it goes to the window one to one.
SDL_Texture& Window::Canvas() {
    if (m_canvas) return *m_canvas;
    const SDL_Rect pixels = ToPixels(ScreenUnits(), m_fit.pixelsPerUnit);
    m_canvas.reset(
        SDL_CreateTexture(m_renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pixels.w, pixels.h));
    if (!m_canvas) Fail("The window has no room to draw in");
    SDL_SetTextureBlendMode(m_canvas.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(m_canvas.get(), SDL_ScaleModeNearest);
    m_changes.Forget();
    return *m_canvas;
}

bool Window::Draw(const Painter& painter, bool isStill) {
    static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
    SDL_Renderer* renderer = m_renderer.get();
    SDL_Texture& canvas = Canvas();
    if (isStill) m_changes.Forget();
    // Pictures decode side by side: all are asked for before any is waited on. Those given their pixels or mipmaps
    // now are compared as changed, also in a frame where nothing else changes.
    Texture::StartFrame(/*makesAllMipmaps=*/isStill);
    for (const Batch& batch : painter.Batches()) batch.texture->Upload(renderer, /*waits=*/false);
    const std::span<const Rect> areas = m_changes.Compare(painter.Batches(), ScreenUnits(), Time::IsAmbientFrame());
    if (areas.empty()) return false;

    // The canvas is drawn in its own pixels, which the quads, the clips and the areas are turned into alike.
    SDL_SetRenderTarget(renderer, &canvas);
    const std::span<const Batch> shown = m_changes.Shown();
    bool isWhole = true;
    for (const Rect& area : areas) isWhole = DrawArea(shown, area) && isWhole;
    m_isWhole = isWhole;
    // What was not ready is drawn once it is.
    if (!isWhole) m_changes.Forget();

    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    // One to one, onto the screen's place in the window. A window without a display is as tall as the tallest screen,
    // and its picture is read from the canvas.
    SDL_Rect screen = ToPixels(ScreenUnits(), m_fit.pixelsPerUnit);
    screen.x = RoundToInt(m_fit.origin.x);
    screen.y = RoundToInt(m_fit.origin.y);
    if (screen.x > 0 || screen.y > 0) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    SDL_RenderCopy(renderer, &canvas, nullptr, &screen);
    SDL_RenderFlush(renderer);
    return true;
}

// False when a picture in it was not ready.
bool Window::DrawArea(std::span<const Batch> batches, const Rect& area) {
    SDL_Renderer* renderer = m_renderer.get();
    const SDL_Rect pixels = ToPixels(area, m_fit.pixelsPerUnit);
    SDL_RenderSetClipRect(renderer, &pixels);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 8, 5, 26, 255);
    SDL_RenderFillRect(renderer, &pixels);
    bool isWhole = true;
    for (const Batch& batch : batches) {
        const SDL_Rect batchClip = ToPixels(batch.clip, m_fit.pixelsPerUnit);
        SDL_Rect clip;
        if (!SDL_IntersectRect(&batchClip, &pixels, &clip)) continue;
        SDL_Texture* texture = batch.texture->Upload(renderer, /*waits=*/!IsOnScreen());
        if (!texture) {
            isWhole = false;
            continue;
        }
        TakeQuadsWithin(batch, batch.clip.Intersection(area));
        if (m_indices.empty()) continue;
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_SetTextureBlendMode(texture, PremultipliedBlend());
        SDL_RenderGeometry(renderer, texture, reinterpret_cast<const SDL_Vertex*>(m_vertices.data()),
                           static_cast<int>(m_vertices.size()), m_indices.data(), static_cast<int>(m_indices.size()));
    }
    return isWhole;
}

void Window::Present() { SDL_RenderPresent(m_renderer.get()); }

bool Window::SavePicture(const std::filesystem::path& file) {
    SDL_Texture& canvas = Canvas();
    SDL_Rect area{0, 0, 0, 0};
    SDL_QueryTexture(&canvas, nullptr, nullptr, &area.w, &area.h);
    const Surface picture(SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 24, SDL_PIXELFORMAT_RGB24));
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    SDL_SetRenderTarget(m_renderer.get(), &canvas);
    const bool isRead =
        SDL_RenderReadPixels(m_renderer.get(), &area, SDL_PIXELFORMAT_RGB24, picture->pixels, picture->pitch) == 0;
    SDL_SetRenderTarget(m_renderer.get(), nullptr);
    return isRead && IMG_SavePNG(picture.get(), file.c_str()) == 0;
}

}  // namespace mv
