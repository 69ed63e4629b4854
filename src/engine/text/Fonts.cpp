#include "engine/text/Fonts.h"

#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <map>
#include <unordered_map>

#include "engine/platform/Resources.h"
#include "engine/render/Texture.h"

namespace mv {
namespace {

constexpr const char* CJK_FILE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr int MEASURING_SIZE = 256;
constexpr int PAGE_SIZE = 2048;
constexpr int GAP = 2;

class Face {
public:
    Face(const std::filesystem::path& file, int index) : m_font(nullptr, &TTF_CloseFont) {
        if (!TTF_WasInit()) TTF_Init();
        m_font.reset(TTF_OpenFontIndex(file.c_str(), MEASURING_SIZE, index));
        if (!m_font) {
            spdlog::error("The font {} cannot be read", file.string());
            return;
        }
        TTF_SetFontHinting(m_font.get(), TTF_HINTING_NONE);
    }

    bool Has(char32_t character) const { return m_font && TTF_GlyphIsProvided32(m_font.get(), character); }

    float Advance(char32_t character) {
        int advance = 0;
        TTF_GlyphMetrics32(Sized(MEASURING_SIZE, 0), character, nullptr, nullptr, nullptr, nullptr, &advance);
        return static_cast<float>(advance) / MEASURING_SIZE;
    }

    // The picture, and where the pen stands in it.
    std::pair<Surface, Vec2i> Render(char32_t character, int size, int outline) {
        int left = 0;
        int top = 0;
        TTF_GlyphMetrics32(Sized(size, 0), character, &left, nullptr, nullptr, &top, nullptr);
        const Vec2i pen(std::max(0, -left), std::max(top, TTF_FontAscent(m_font.get())));
        return {Surface(TTF_RenderGlyph32_Blended(Sized(size, outline), character, {255, 255, 255, 255})),
                pen + outline};
    }

private:
    TTF_Font* Sized(int size, int outline) {
        if (std::exchange(m_size, size) != size) TTF_SetFontSize(m_font.get(), size);
        if (std::exchange(m_outline, outline) != outline) TTF_SetFontOutline(m_font.get(), outline);
        return m_font.get();
    }

    std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> m_font;
    int m_size = MEASURING_SIZE;
    int m_outline = 0;
};

// The smallest pixel rectangle around everything that is not transparent.
Rect InkOf(const SDL_Surface& picture) {
    Rect ink{Vec2(picture.w, picture.h), {0, 0}};
    for (int y = 0; y < picture.h; ++y) {
        const auto* row = static_cast<const Uint32*>(picture.pixels) + std::ptrdiff_t{y} * picture.pitch / 4;
        int first = 0;
        int last = picture.w;
        while (first < last && row[first] >> 24 == 0) ++first;
        while (first < last && row[last - 1] >> 24 == 0) --last;
        if (first < last) ink = ink.Union({Vec2(first, y), Vec2(last, y + 1)});
    }
    return ink;
}

// Glyph pictures, packed in shelves. Only the graphics driver keeps their pixels: a page that it takes anew renders the
// glyphs on it again.
class GlyphPages {
public:
    // The glyph's face, or with an outline above 0 the stroke around it; none for a blank.
    Glyph Add(Face& face, char32_t code, int fontSize, int outline) {
        const auto [picture, pen] = face.Render(code, fontSize, outline);
        if (!picture) return {};
        const Rect ink = InkOf(*picture);
        if (ink.IsEmpty()) return {};
        const Vec2i place = Reserve(ink.Size());
        m_placed.back().push_back({&face, code, fontSize, outline, place});
        m_pages.back()->Stamp(*picture, ink.min, ink.Size(), place);
        // One clear pixel all round lets the edge fade out instead of being cut.
        const Rect uv{Vec2(place - 1) / float{PAGE_SIZE}, (Vec2(place + 1) + ink.Size()) / float{PAGE_SIZE}};
        const Rect around{ink.min - Vec2(pen + 1), ink.max - Vec2(pen - 1)};
        const auto size = static_cast<float>(fontSize);
        return {m_pages.back().get(),
                uv,
                {Vec2(around.min.x, -around.max.y) / size, Vec2(around.max.x, -around.min.y) / size}};
    }

private:
    struct Placed {
        Face* face;
        char32_t code;
        int fontSize;
        int outline;
        Vec2i place;
    };

    void Redraw(std::size_t page) {
        for (const Placed& glyph : m_placed[page]) {
            const Surface picture = glyph.face->Render(glyph.code, glyph.fontSize, glyph.outline).first;
            if (!picture) continue;
            const Rect ink = InkOf(*picture);
            m_pages[page]->Stamp(*picture, ink.min, ink.Size(), glyph.place);
        }
    }

    Vec2i Reserve(Vec2i size) {
        if (m_cursor.x + size.x + GAP > PAGE_SIZE) m_cursor = {GAP, m_nextShelf};
        if (m_pages.empty() || m_cursor.y + size.y + GAP > PAGE_SIZE) AddPage();
        const Vec2i place = m_cursor;
        m_cursor.x += size.x + GAP;
        m_nextShelf = std::max(m_nextShelf, place.y + size.y + GAP);
        return place;
    }

    void AddPage() {
        m_pages.push_back(std::make_unique<Texture>(Vec2i(PAGE_SIZE), [this, page = m_pages.size()] { Redraw(page); }));
        m_placed.emplace_back();
        m_cursor = {GAP, GAP};
        m_nextShelf = GAP;
    }

    std::vector<std::unique_ptr<Texture>> m_pages;
    // What lies on each page, to render it again.
    std::vector<std::vector<Placed>> m_placed;
    Vec2i m_cursor{GAP, GAP};
    int m_nextShelf = GAP;
};

struct Character {
    // Null when no font has it.
    Face* face = nullptr;
    float advance = 0.5f;
};

class Library {
public:
    static Library& Get() {
        static Library library;
        return library;
    }

    const Character& Find(Font font, char32_t code) {
        const auto [entry, isNew] = m_characters.try_emplace(code << 1 | static_cast<char32_t>(font));
        if (Face* face = isNew ? ChooseFace(font, code) : nullptr) entry->second = {face, face->Advance(code)};
        return entry->second;
    }

    const Glyph& GetGlyph(Font font, char32_t code, float size, float outline) {
        Face* face = Find(font, code).face;
        if (!face && code != '?') return GetGlyph(font, '?', size, outline);
        // Sizes come in steps, so that labels of nearly one size share their glyphs.
        const int pixels = std::clamp(CeilToInt(size * m_rasterScale / 6) * 6, 12, 240);
        const int stroke = outline > 0 ? std::max(1, RoundToInt(outline * static_cast<float>(pixels) / size)) : 0;
        const auto [entry, isNew] = m_glyphs.try_emplace({face, code, pixels, stroke});
        if (isNew && face) entry->second = m_pages.Add(*face, code, pixels, stroke);
        return entry->second;
    }

    void SetScript(CjkScript script) {
        if (std::exchange(m_script, script) == script) return;
        m_characters.clear();
        ++m_revision;
    }

    void SetRasterScale(float scale) { m_revision += std::exchange(m_rasterScale, scale) != scale; }
    int Revision() const { return m_revision; }

private:
    static Face BuiltFace(const char* name) { return {Resources::Find(name).value_or(name), 0}; }

    Face* ChooseFace(Font font, char32_t code) {
        if (font == Font::Title && m_title.Has(code)) return &m_title;
        if (m_body.Has(code)) return &m_body;
        // The collection's faces lie in the order of the scripts.
        Face& cjk = m_cjk.try_emplace(m_script, CJK_FILE, static_cast<int>(m_script)).first->second;
        return cjk.Has(code) ? &cjk : nullptr;
    }

    Face m_title = BuiltFace("fonts/title.ttf");
    Face m_body = BuiltFace("fonts/body.ttf");
    std::map<CjkScript, Face> m_cjk;
    CjkScript m_script = CjkScript::Japanese;
    std::unordered_map<char32_t, Character> m_characters;
    std::map<std::tuple<const Face*, char32_t, int, int>, Glyph> m_glyphs;
    GlyphPages m_pages;
    float m_rasterScale = 1.5f;
    int m_revision = 0;
};

}  // namespace

void SetCjkScript(CjkScript script) { Library::Get().SetScript(script); }

float Fonts::Advance(Font font, char32_t character) { return Library::Get().Find(font, character).advance; }
bool Fonts::HasGlyph(Font font, char32_t character) { return Library::Get().Find(font, character).face != nullptr; }

const Glyph& Fonts::GetGlyph(Font font, char32_t character, float size, float outline) {
    return Library::Get().GetGlyph(font, character, size, outline);
}

// Glyphs are drawn somewhat larger than they are shown, which keeps them crisp between pixels and when scaled up.
void Fonts::SetPixelsPerUnit(float pixels) { Library::Get().SetRasterScale(std::ceil(pixels * 1.4f * 2) / 2); }
int Fonts::Revision() { return Library::Get().Revision(); }

}  // namespace mv
