#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>
#include <png.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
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

// The four rows of a page around a pair that makes one row of its half: the one above the pair, the pair, and the one
// below; at the page's top and bottom the pair's own row stands in for the one missing.
using RowsAround = std::array<const Uint8*, 4>;

// The rows around row `y` of the half page, weighed down, the first and last pixel repeated beyond their ends.
void WeighDown(const RowsAround& rows, int width, std::vector<std::int16_t>& weighed) {
    const auto [above, top, bottom, below] = rows;
    const std::size_t values = std::size_t(width) * 4;
    weighed.resize(values + 8);
    std::int16_t* out = weighed.data() + 4;
    for (std::size_t i = 0; i < values; ++i) {
        out[i] = static_cast<std::int16_t>(3 * (top[i] + bottom[i]) - above[i] - below[i]);
    }
    std::copy_n(out, 4, weighed.data());
    std::copy_n(out + values - 4, 4, out + values);
}

// One row of the half, `width / 2` pixels, from the rows around it. Colours stay within their alpha, as premultiplied
// pixels must.
void HalveRows(const RowsAround& rows, int width, Uint8* out, std::vector<std::int16_t>& weighed) {
    WeighDown(rows, width, weighed);
    const std::int16_t* around = weighed.data();
    for (int x = 0; x < width / 2; ++x, around += 8, out += 4) {
        std::array<int, 4> pixel{};
        for (int channel = 0; channel < 4; ++channel) {
            const int sum = 3 * (around[4 + channel] + around[8 + channel]) - around[channel] - around[12 + channel];
            pixel[channel] = std::clamp((sum + HALVING_SCALE / 2) / HALVING_SCALE, 0, 255);
        }
        for (int colour = 0; colour < 3; ++colour) out[colour] = static_cast<Uint8>(std::min(pixel[colour], pixel[3]));
        out[3] = static_cast<Uint8>(pixel[3]);
    }
}

// The page's rows `2y - 1` to `2y + 2`, which make row `y` of its half, within the page's `height`.
std::array<int, 4> RowNumbersAround(int y, int height) {
    return {std::max(2 * y - 1, 0), 2 * y, 2 * y + 1, std::min(2 * y + 2, height - 1)};
}

// Half the size, in the order of colours of the picture; an odd last row or column is left out. Null stays null.
Surface HalfSize(Surface pixels) {
    if (!pixels || pixels->w < 2 || pixels->h < 2) return pixels;
    Surface half(SDL_CreateRGBSurfaceWithFormat(0, pixels->w / 2, pixels->h / 2, 32, pixels->format->format));
    if (!half) return pixels;
    std::vector<std::int16_t> weighed;
    for (int y = 0; y < half->h; ++y) {
        RowsAround rows{};
        std::ranges::transform(RowNumbersAround(y, pixels->h), rows.begin(), [&pixels](int row) {
            return static_cast<const Uint8*>(pixels->pixels) + std::ptrdiff_t{row} * pixels->pitch;
        });
        HalveRows(rows, pixels->w, static_cast<Uint8*>(half->pixels) + std::ptrdiff_t{y} * half->pitch, weighed);
    }
    return half;
}

// What libpng reads a page with, closed however the reading ends.
struct PngReading {
    PngReading(const PngReading&) = delete;
    PngReading& operator=(const PngReading&) = delete;
    explicit PngReading(const std::filesystem::path& path) : file(std::fopen(path.c_str(), "rb")) {
        std::array<png_byte, 8> signature{};
        if (!file || std::fread(signature.data(), 1, signature.size(), file) != signature.size() ||
            png_sig_cmp(signature.data(), 0, signature.size()) != 0) {
            return;
        }
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        if (png) info = png_create_info_struct(png);
    }
    ~PngReading() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (file) std::fclose(file);
    }

    std::FILE* file;
    png_structp png = nullptr;
    png_infop info = nullptr;
};

// Sets libpng to hand over rows of 8-bit RGBA, and gives the page's size; false for a page that cannot be read a row
// at a time in order (an interlaced one) or not at all. libpng leaves by a long jump on an error, so nothing here owns
// anything.
bool ReadHeader(PngReading& reading, Vec2i& size) {
    if (setjmp(png_jmpbuf(reading.png))) return false;
    png_init_io(reading.png, reading.file);
    png_set_sig_bytes(reading.png, 8);
    png_read_info(reading.png, reading.info);
    if (png_get_interlace_type(reading.png, reading.info) != PNG_INTERLACE_NONE) return false;
    png_set_expand(reading.png);
    png_set_strip_16(reading.png);
    png_set_gray_to_rgb(reading.png);
    png_set_add_alpha(reading.png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(reading.png, reading.info);
    size = {static_cast<int>(png_get_image_width(reading.png, reading.info)),
            static_cast<int>(png_get_image_height(reading.png, reading.info))};
    return png_get_rowbytes(reading.png, reading.info) == std::size_t(size.x) * 4;
}

// Reads the page's rows in order, four at a time in `window`, premultiplying each, and makes each row of `half` once
// the rows around it are in. False when the file ends short or is spoilt.
bool ReadHalved(PngReading& reading, Vec2i size, Uint8* window, std::vector<std::int16_t>& weighed, SDL_Surface& half) {
    if (setjmp(png_jmpbuf(reading.png))) return false;
    const std::ptrdiff_t rowBytes = std::ptrdiff_t{size.x} * 4;
    const auto row = [&](int number) { return window + (number % 4) * rowBytes; };
    for (int y = 0, read = 0; y < half.h; ++y) {
        const std::array<int, 4> numbers = RowNumbersAround(y, size.y);
        for (; read <= numbers.back(); ++read) {
            png_read_row(reading.png, row(read), nullptr);
            SDL_PremultiplyAlpha(size.x, 1, SDL_PIXELFORMAT_ARGB8888, row(read), static_cast<int>(rowBytes),
                                 SDL_PIXELFORMAT_ARGB8888, row(read), static_cast<int>(rowBytes));
        }
        RowsAround rows{};
        std::ranges::transform(numbers, rows.begin(), row);
        HalveRows(rows, size.x, static_cast<Uint8*>(half.pixels) + std::ptrdiff_t{y} * half.pitch, weighed);
    }
    return true;
}

// A PNG page at half its size, made as its rows are read: only four rows of the whole page are ever in memory, where
// a page decoded whole holds four times the pixels of its half until it is halved, and the workers decode several at
// once. The same pixels as HalfSize of the whole page, in the order of colours that SDL_image gives a PNG. Null for a
// page that this cannot read, which is then decoded whole.
Surface HalfOfPng(const std::filesystem::path& file) {
    PngReading reading(file);
    Vec2i size;
    if (!reading.info || !ReadHeader(reading, size) || size.x < 2 || size.y < 2) return nullptr;
    Surface half(SDL_CreateRGBSurfaceWithFormat(0, size.x / 2, size.y / 2, 32, SDL_PIXELFORMAT_ABGR8888));
    std::vector<Uint8> window(std::size_t(size.x) * 4 * 4);
    std::vector<std::int16_t> weighed;
    if (!half || !ReadHalved(reading, size, window.data(), weighed, *half)) return nullptr;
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

// The page at so many eighths of its size; a PNG's half is made as it is read.
Surface Decoded(const std::filesystem::path& file, int eighths) {
    if (eighths <= 4) {
        if (Surface half = HalfOfPng(file)) return half;
    }
    return Scaled(Premultiplied(Surface(IMG_Load(file.c_str()))), eighths);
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
    m_decoding = Workers::Shared().Run([file = m_file, eighths = m_eighths] { return Decoded(file, eighths); });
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
