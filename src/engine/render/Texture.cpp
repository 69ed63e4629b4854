#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Workers.h"

namespace mv {
namespace {

// Counts the renderers that have gone.
int g_renderer = 0;
// Counts the frames drawn, and says what this frame may still spend on mipmaps.
int g_frame = 0;
float g_pixelsPerUnit = 1;
bool g_makesAllMipmaps = false;
bool g_hasMadeMipmaps = false;

template <class Function>
Function GlFunction(const char* name) {
    return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
}

// Mipmaps lean to the finer level: a picture shows its first level from this many of its pixels to one of the window.
constexpr float MIPMAP_LOD_BIAS = -0.6f;
const float FIRST_LEVEL_RATIO = std::exp2(0.5f - MIPMAP_LOD_BIAS);
// A page decodes at fewer pixels where the window would show none of them: at least this many to one of the window
// wherever it draws the page at its own size, as many as its first mipmap level showed.
const float LEAST_PIXELS_SHOWN = FIRST_LEVEL_RATIO / 2;
// A sharpening that undoes what a linear stretch and the window's own linear filter soften. Above it, edges ring.
constexpr float STRETCH_SHARPENING = 0.7f;

// Pages are drawn at twice the design size and SDL only filters linearly, which leaves small sprites jagged.
void AddMipmaps(SDL_Renderer* renderer, SDL_Texture* texture) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    if (std::string_view(info.name) != "opengl" || SDL_GL_BindTexture(texture, nullptr, nullptr) != 0) return;
    const auto generate = GlFunction<void (*)(GLenum)>("glGenerateMipmap");
    const auto setParameter = GlFunction<void (*)(GLenum, GLenum, GLfloat)>("glTexParameterf");
    if (generate && setParameter) {
        setParameter(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 2);
        setParameter(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, MIPMAP_LOD_BIAS);
        generate(GL_TEXTURE_2D);
        setParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    }
    SDL_GL_UnbindTexture(texture);
}

// Of 32-bit pixels.
Uint8* FirstPixelOf(SDL_Surface& pixels, const SDL_Rect& part) {
    return static_cast<Uint8*>(pixels.pixels) + std::ptrdiff_t{part.y} * pixels.pitch + std::ptrdiff_t{part.x} * 4;
}

// Colour multiplied by alpha, as the renderer blends it. Alpha lies in the top byte, and the three colours are treated
// alike, so their order does not matter.
void Premultiply(SDL_Surface& pixels, const SDL_Rect& part) {
    Uint8* first = FirstPixelOf(pixels, part);
    SDL_PremultiplyAlpha(part.w, part.h, SDL_PIXELFORMAT_ARGB8888, first, pixels.pitch, SDL_PIXELFORMAT_ARGB8888, first,
                         pixels.pitch);
}

// Premultiplied, with alpha in the top byte; null stays null. A decoded picture keeps its order of colours, which the
// renderer takes as it is: turning it over would cost a pass over every pixel of the page.
Surface Premultiplied(Surface pixels) {
    if (pixels && pixels->format->format != SDL_PIXELFORMAT_ARGB8888 &&
        pixels->format->format != SDL_PIXELFORMAT_ABGR8888) {
        pixels.reset(SDL_ConvertSurfaceFormat(pixels.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    if (pixels) Premultiply(*pixels, {0, 0, pixels->w, pixels->h});
    return pixels;
}

// Halving weighs the four pixels down and the four across around each pair by -1, 3, 3, -1. A mean of the pair alone,
// as mipmaps are made, softens every edge that falls inside one; leaning against the outer two keeps the page as crisp
// as when the window sampled it two to one, with no ringing that shows. Weighed both ways, a pixel counts 16 times.
constexpr int HALVING_SCALE = 16;

// Row `y` of the half page weighed down, its first and last pixel repeated beyond its ends.
void WeighDown(const SDL_Surface& page, int y, std::vector<std::int16_t>& weighed) {
    const auto row = [&page](int at) {
        return static_cast<const Uint8*>(page.pixels) + std::ptrdiff_t{std::clamp(at, 0, page.h - 1)} * page.pitch;
    };
    const Uint8* above = row(2 * y - 1);
    const Uint8* top = row(2 * y);
    const Uint8* bottom = row(2 * y + 1);
    const Uint8* below = row(2 * y + 2);
    const std::size_t values = std::size_t(page.w) * 4;
    weighed.resize(values + 8);
    std::int16_t* out = weighed.data() + 4;
    for (std::size_t i = 0; i < values; ++i) {
        out[i] = static_cast<std::int16_t>(3 * (top[i] + bottom[i]) - above[i] - below[i]);
    }
    std::copy_n(out, 4, weighed.data());
    std::copy_n(out + values - 4, 4, out + values);
}

// Half the size, in the order of colours of the picture; an odd last row or column is left out. Colours stay within
// their alpha, as premultiplied pixels must. Null stays null.
Surface HalfSize(Surface pixels) {
    if (!pixels || pixels->w < 2 || pixels->h < 2) return pixels;
    Surface half(SDL_CreateRGBSurfaceWithFormat(0, pixels->w / 2, pixels->h / 2, 32, pixels->format->format));
    if (!half) return pixels;
    std::vector<std::int16_t> weighed;
    for (int y = 0; y < half->h; ++y) {
        WeighDown(*pixels, y, weighed);
        const std::int16_t* around = weighed.data();
        auto* out = static_cast<Uint8*>(half->pixels) + std::ptrdiff_t{y} * half->pitch;
        for (int x = 0; x < half->w; ++x, around += 8, out += 4) {
            std::array<int, 4> pixel{};
            for (int channel = 0; channel < 4; ++channel) {
                const int sum =
                    3 * (around[4 + channel] + around[8 + channel]) - around[channel] - around[12 + channel];
                pixel[channel] = std::clamp((sum + HALVING_SCALE / 2) / HALVING_SCALE, 0, 255);
            }
            for (int colour = 0; colour < 3; ++colour) {
                out[colour] = static_cast<Uint8>(std::min(pixel[colour], pixel[3]));
            }
            out[3] = static_cast<Uint8>(pixel[3]);
        }
    }
    return half;
}

// Each pixel pushed away from the mean of its four neighbours, in place; the edges of the picture stay as they are.
void Sharpen(SDL_Surface& pixels) {
    const std::size_t values = std::size_t(pixels.w) * 4;
    std::vector<Uint8> above(values);
    std::vector<Uint8> here(values);
    const auto row = [&pixels](int y) { return static_cast<Uint8*>(pixels.pixels) + std::ptrdiff_t{y} * pixels.pitch; };
    std::copy_n(row(0), values, here.begin());
    for (int y = 1; y + 1 < pixels.h; ++y) {
        std::swap(above, here);
        std::copy_n(row(y), values, here.begin());
        const Uint8* below = row(y + 1);
        Uint8* out = row(y);
        for (std::size_t i = 4; i + 4 < values; ++i) {
            const float around = (above[i] + below[i] + here[i - 4] + here[i + 4]) / 4.f;
            out[i] =
                static_cast<Uint8>(std::clamp(here[i] + STRETCH_SHARPENING * (here[i] - around) + 0.5f, 0.f, 255.f));
        }
        for (std::size_t i = 0; i < values; i += 4) {
            for (int colour = 0; colour < 3; ++colour) out[i + colour] = std::min(out[i + colour], out[i + 3]);
        }
    }
}

// So many eighths of the size: a half halved, others stretched and sharpened. Null stays null.
Surface Scaled(Surface pixels, int eighths) {
    if (!pixels || eighths >= 8) return pixels;
    if (eighths <= 4) return HalfSize(std::move(pixels));
    Surface scaled(SDL_CreateRGBSurfaceWithFormat(0, std::max(pixels->w * eighths / 8, 1),
                                                  std::max(pixels->h * eighths / 8, 1), 32, pixels->format->format));
    if (!scaled || SDL_SoftStretchLinear(pixels.get(), nullptr, scaled.get(), nullptr) != 0) return pixels;
    Sharpen(*scaled);
    return scaled;
}

}  // namespace

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

Texture::Texture(Surface pixels) : m_pixels(Premultiplied(std::move(pixels))) {}

Texture::Texture(Vec2i size, std::function<void()> redraw) : m_size(size), m_redraw(std::move(redraw)) {}

Texture::~Texture() {
    if (m_uploaded && m_renderer == g_renderer) SDL_DestroyTexture(m_uploaded);
}

void Texture::ForgetUploads() { ++g_renderer; }

int Texture::Renderer() { return g_renderer; }
int Texture::Frame() { return g_frame; }

void Texture::SetPixelsPerUnit(float pixels) { g_pixelsPerUnit = pixels; }

int Texture::EighthsDecoded() const {
    const float needed = 8 * g_pixelsPerUnit * LEAST_PIXELS_SHOWN / m_leastRes;
    return std::clamp(static_cast<int>(std::ceil(needed)), 4, 8);
}

void Texture::StartFrame(bool makesAllMipmaps) {
    ++g_frame;
    g_makesAllMipmaps = makesAllMipmaps;
    g_hasMadeMipmaps = false;
}

void Texture::Stamp(SDL_Surface& source, Vec2i from, Vec2i size, Vec2i to) {
    if (!IsUploaded()) return;
    const SDL_Rect part{from.x, from.y, size.x, size.y};
    Premultiply(source, part);
    const SDL_Rect target{to.x, to.y, size.x, size.y};
    SDL_UpdateTexture(m_uploaded, &target, FirstPixelOf(source, part), source.pitch);
}

SDL_Texture* Texture::Upload(SDL_Renderer* renderer, bool waits) {
    m_drawnFrame = g_frame;
    if (std::exchange(m_renderer, g_renderer) != g_renderer) {
        m_uploaded = m_pixels ? SDL_CreateTextureFromSurface(renderer, m_pixels.get()) : nullptr;
        ++m_version;
        if (m_redraw) UploadDrawing(renderer);
        Prefetch();
    }
    // A window that has changed size may want the picture at another size: the old one shows until it is decoded.
    if (IsFromFile() && m_uploaded && !m_decoding.valid() && m_eighths != EighthsDecoded()) Decode();
    if (m_decoding.valid() && (waits || m_decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
        UploadDecoded(renderer);
    }
    if (m_uploaded && m_mipmapsFrom &&
        (g_makesAllMipmaps || (*m_mipmapsFrom < g_frame && !std::exchange(g_hasMadeMipmaps, true)))) {
        AddMipmaps(renderer, m_uploaded);
        m_mipmapsFrom.reset();
        ++m_version;
    }
    return m_uploaded;
}

void Texture::Prefetch() {
    if (IsFromFile() && !IsHeld()) Decode();
}

void Texture::Decode() {
    m_eighths = EighthsDecoded();
    m_decoding = Workers::Shared().Run([file = m_file, eighths = m_eighths] {
        return Scaled(Premultiplied(Surface(IMG_Load(file.c_str()))), eighths);
    });
}

void Texture::Release() {
    if (!IsFromFile()) return;
    if (m_uploaded && m_renderer == g_renderer) SDL_DestroyTexture(m_uploaded);
    m_uploaded = nullptr;
    m_renderer = -1;
    m_drawnFrame = -1;
    m_decoding = {};
    m_mipmapsFrom.reset();
}

bool Texture::IsDecoding() const {
    return m_decoding.valid() && m_decoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void Texture::UploadDecoded(SDL_Renderer* renderer) {
    const Surface pixels = m_decoding.get();
    if (m_uploaded) SDL_DestroyTexture(m_uploaded);
    m_uploaded = pixels ? SDL_CreateTextureFromSurface(renderer, pixels.get()) : nullptr;
    if (!m_uploaded) return spdlog::error("{} cannot be read", m_file.string());
    ++m_version;
    if (m_wantsMipmaps) m_mipmapsFrom = g_frame;
}

// A new texture's pixels are whatever the driver had there, and stay so where nothing is stamped.
void Texture::UploadDrawing(SDL_Renderer* renderer) {
    m_uploaded = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, m_size.x, m_size.y);
    if (!m_uploaded) return spdlog::error("No room for a picture of {} by {}: {}", m_size.x, m_size.y, SDL_GetError());
    m_redraw();
}

}  // namespace mv
