// Pixels that reach the graphics driver when they are first drawn, so a run without a window never decodes a picture.
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace mv {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class Texture {
public:
    // Mipmaps smooth a picture that is drawn much smaller than it was built. `leastRes` is the fewest pixels a unit
    // that a part of the picture was built at.
    Texture(std::filesystem::path file, bool wantsMipmaps, float leastRes = 1)
        : m_file(std::move(file)), m_wantsMipmaps(wantsMipmaps), m_leastRes(leastRes) {}
    // Keeps its pixels, so that they can be drawn on.
    explicit Texture(Surface pixels);
    // Pixels of that size, drawn on with `Stamp`, which start as whatever the graphics driver had there: what is
    // stamped brings its own clear edges, and nothing else is drawn. Only the driver keeps them: whenever it takes the
    // picture anew, `redraw` stamps all of it again.
    Texture(Vec2i size, std::function<void()> redraw);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    // Copies a part of `source`, 32-bit ARGB which it premultiplies there, into the picture that the graphics driver
    // holds. While the driver holds none, nothing is kept: `redraw` stamps it once the picture is taken.
    void Stamp(SDL_Surface& source, Vec2i from, Vec2i size, Vec2i to);
    // Null when the picture cannot be read. A file is decoded in the background, and unless `waits` is null until then.
    SDL_Texture* Upload(SDL_Renderer* renderer, bool waits);
    // A picture from a file starts decoding in the background, unless it already has.
    void Prefetch();
    // A picture from a file gives up its pixels, until it is drawn or prefetched again, and counts as never drawn.
    void Release();
    bool IsHeld() const { return m_decoding.valid() || IsUploaded(); }
    // The window has its pixels, so drawing it shows them.
    bool IsUploaded() const { return m_uploaded && m_renderer == Renderer(); }
    bool IsDecoding() const;
    // The frame that last drew it, in the count of `StartFrame`.
    int DrawnFrame() const { return m_drawnFrame; }
    // Counts the times that the graphics driver was given its pixels or their mipmaps, so that what was drawn before
    // can tell that it would look otherwise now.
    int Version() const { return m_version; }
    static int Frame();
    // The window shows this many pixels a unit. A picture from a file built with more pixels a unit than the window
    // shows wherever it draws it at its own size is decoded at fewer, in eighths of its size down to half, as many as
    // the mipmaps' first level showed; and sharpened so as to keep its edges as crisp as the window showed them.
    static void SetPixelsPerUnit(float pixels);
    // The renderer is going, and takes what was uploaded with it.
    static void ForgetUploads();
    // A frame begins to be drawn. Pictures from files get their mipmaps one a frame, after the frame that first shows
    // them, so that no frame waits for many; unless all are asked for at once.
    static void StartFrame(bool makesAllMipmaps);

private:
    static int Renderer();
    bool IsFromFile() const { return !m_file.empty(); }
    int EighthsDecoded() const;
    void Decode();
    void UploadDecoded(SDL_Renderer* renderer);
    void UploadDrawing(SDL_Renderer* renderer);

    std::filesystem::path m_file;
    bool m_wantsMipmaps = false;
    float m_leastRes = 1;
    std::future<Surface> m_decoding;
    // The eighths of the file's size that the pixels decoding, or else those uploaded, have.
    int m_eighths = 8;
    Surface m_pixels;
    Vec2i m_size{0, 0};
    std::function<void()> m_redraw;
    SDL_Texture* m_uploaded = nullptr;
    int m_renderer = -1;
    // The frame that uploaded a picture from a file, until its mipmaps are made.
    std::optional<int> m_mipmapsFrom;
    int m_drawnFrame = -1;
    int m_version = 0;
};

}  // namespace mv
