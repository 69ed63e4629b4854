#include "engine/text/Fonts.h"

#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <unordered_map>

#include "engine/platform/Resources.h"
#include "engine/render/Texture.h"

namespace mv {
namespace {

constexpr const char* CJK_FILE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
// Each glyph is rendered at its own size; this is only where a face starts.
constexpr int FIRST_SIZE = 36;
constexpr int PAGE_SIZE = 2048;
constexpr int GAP = 2;
// Past this many pages, those that frames have stopped drawing make way for new glyphs: one screen's glyphs fit in
// fewer.
constexpr std::size_t MOST_PAGES = 3;
// A page that no frame has drawn for this many is given back, so that what a closed screen showed costs nothing.
constexpr int IDLE_FRAMES = 60;
// A page that a frame drew this lately stays: the window may still hold on to what it showed.
constexpr int RECENT_FRAMES = 8;
using Clock = std::chrono::steady_clock;
using Fonts::RENDERING_PER_FRAME;

// Reads the fonts' tables, where the advances lie in the font's own units, the same at every size.
FT_Library FreeType() {
    static const FT_Library library = [] {
        FT_Library started = nullptr;
        if (FT_Init_FreeType(&started) != 0) spdlog::error("The fonts cannot be read: FreeType does not start");
        return started;
    }();
    return library;
}

class Face {
public:
    Face(const std::filesystem::path& file, int index)
        : m_font(nullptr, &TTF_CloseFont), m_tables(nullptr, &FT_Done_Face) {
        if (!TTF_WasInit()) TTF_Init();
        m_font.reset(TTF_OpenFontIndex(file.c_str(), FIRST_SIZE, index));
        FT_Face tables = nullptr;
        if (m_font && FreeType() && FT_New_Face(FreeType(), file.c_str(), index, &tables) == 0) m_tables.reset(tables);
        if (!m_tables) {
            m_font.reset();
            spdlog::error("The font {} cannot be read", file.string());
            return;
        }
        TTF_SetFontHinting(m_font.get(), TTF_HINTING_NONE);
    }

    bool Has(char32_t character) const { return m_tables && FT_Get_Char_Index(m_tables.get(), character) != 0; }

    // In font sizes, from the table of advances: no outline is loaded, so a character never met costs little.
    float Advance(char32_t character) const {
        FT_Fixed advance = 0;
        FT_Get_Advance(m_tables.get(), FT_Get_Char_Index(m_tables.get(), character), FT_LOAD_NO_SCALE, &advance);
        return static_cast<float>(advance) / m_tables->units_per_EM;
    }

    // In font sizes, from the outline's points: nothing is rendered.
    Fonts::InkSpan InkAcross(char32_t character) const {
        FT_Face tables = m_tables.get();
        if (FT_Load_Glyph(tables, FT_Get_Char_Index(tables, character), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
            return {};
        const FT_Glyph_Metrics& metrics = tables->glyph->metrics;
        const auto inFontSizes = [tables](FT_Pos units) { return static_cast<float>(units) / tables->units_per_EM; };
        return {inFontSizes(metrics.horiBearingX), inFontSizes(metrics.horiBearingX + metrics.width)};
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
    std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)> m_tables;
    int m_size = FIRST_SIZE;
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

// A glyph's ink with GAP clear pixels all round, as it goes on a page: a page is never cleared, and one taken back for
// new glyphs shows nothing of the old around them, as far as the window's smoothing reaches.
Surface Padded(SDL_Surface& picture, const Rect& ink) {
    const Vec2i size = Vec2i(ink.Size()) + 2 * GAP;
    // New surfaces are clear.
    Surface padded(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, picture.format->format));
    if (!padded) return padded;
    SDL_Rect from{static_cast<int>(ink.min.x), static_cast<int>(ink.min.y), size.x - 2 * GAP, size.y - 2 * GAP};
    SDL_Rect to{GAP, GAP, from.w, from.h};
    SDL_SetSurfaceBlendMode(&picture, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(&picture, &from, padded.get(), &to);
    return padded;
}

// A glyph's face, or with an outline above 0 the stroke around it.
struct GlyphKey {
    Face* face;
    char32_t code;
    int fontSize;
    int outline;

    auto operator<=>(const GlyphKey&) const = default;
};

// Glyph pictures, packed in shelves on pages. Only the graphics driver keeps their pixels: a glyph that comes before
// its page has reached the driver waits on the page, and a page that the driver takes anew renders its glyphs again.
// What frames stop drawing goes a page at a time, its glyphs with it, so the cache holds about what the screen shows:
// an idle page is given back, and past the most pages the one drawn least lately is taken for new glyphs.
class GlyphCache {
public:
    // Null when the frame has spent its time for new glyphs.
    const Glyph* Get(const GlyphKey& key) {
        auto entry = m_glyphs.find(key);
        if (entry == m_glyphs.end()) {
            if (m_renderingEnds && Clock::now() > *m_renderingEnds) return nullptr;
            entry = m_glyphs.emplace(key, Make(key)).first;
        }
        if (entry->second.page) entry->second.page->Keep();
        return &entry->second.glyph;
    }

    // A frame renders glyphs for a while only, so that however many new characters come into sight, the text is
    // whole a few frames later and no frame waits for it; a still picture waits.
    void StartFrame(bool rendersAll) {
        m_renderingEnds.reset();
        if (!rendersAll) m_renderingEnds = Clock::now() + RENDERING_PER_FRAME;
    }

    void Keep(const Texture& texture) {
        const auto page = std::ranges::find(m_pages, &texture, [](const auto& held) { return &held->texture; });
        if (page != m_pages.end()) (*page)->Keep();
    }

    // Between frames, since a page given back takes its glyphs with it.
    void GiveBackIdle() {
        for (std::size_t i = m_pages.size(); i-- > 0;) {
            if (m_pages[i]->Idle() > IDLE_FRAMES) GiveBack(i);
        }
        while (const std::optional<std::size_t> spare = SpareBeyond(MOST_PAGES)) GiveBack(*spare);
    }

    std::size_t PageCount() const { return m_pages.size(); }
    // Counts the pages that glyphs fetched earlier may have lain on and no longer do.
    int TakenBack() const { return m_takenBack; }

private:
    struct Placed {
        GlyphKey key;
        // Of its ink, which has GAP clear pixels all round.
        Vec2i place;
        // The padded picture, until the page reaches the driver.
        Surface waiting;
    };

    struct Page {
        Page() : texture(Vec2i(PAGE_SIZE), [this] { Redraw(); }) {}
        Page(const Page&) = delete;
        Page& operator=(const Page&) = delete;
        ~Page() = default;

        void Put(const GlyphKey& key, Vec2i place, Surface padded) {
            if (texture.IsUploaded()) {
                Stamp(*padded, place);
                padded.reset();
            }
            placed.push_back({key, place, std::move(padded)});
        }

        void Redraw() {
            for (Placed& glyph : placed) {
                if (!glyph.waiting) {
                    const Surface picture =
                        glyph.key.face->Render(glyph.key.code, glyph.key.fontSize, glyph.key.outline).first;
                    if (picture) glyph.waiting = Padded(*picture, InkOf(*picture));
                }
                if (glyph.waiting) Stamp(*glyph.waiting, glyph.place);
                glyph.waiting.reset();
            }
        }

        void Stamp(SDL_Surface& padded, Vec2i place) {
            texture.Stamp(padded, {0, 0}, {padded.w, padded.h}, place - GAP);
        }

        // Empty for new glyphs; its pixels stay until they are stamped over.
        void Clear() {
            placed.clear();
            cursor = {GAP, GAP};
            nextShelf = GAP;
        }

        // A label drew it in the frame under way.
        void Keep() { keptFrame = Texture::Frame(); }
        // In frames drawn since one drew it.
        int Idle() const { return Texture::Frame() - std::max(keptFrame, texture.DrawnFrame()); }

        Texture texture;
        // What lies on it, to render it again.
        std::vector<Placed> placed;
        Vec2i cursor{GAP, GAP};
        int nextShelf = GAP;
        int keptFrame = Texture::Frame();
    };

    struct Cached {
        Glyph glyph;
        // Null for a blank.
        Page* page = nullptr;
    };

    Cached Make(const GlyphKey& key) {
        const auto [picture, pen] = key.face->Render(key.code, key.fontSize, key.outline);
        if (!picture) return {};
        const Rect ink = InkOf(*picture);
        if (ink.IsEmpty()) return {};
        Surface padded = Padded(*picture, ink);
        if (!padded) return {};
        Page& page = PageWithRoom(ink.Size());
        const Vec2i place = page.cursor;
        page.cursor.x += static_cast<int>(ink.Size().x) + GAP;
        page.nextShelf = std::max(page.nextShelf, place.y + static_cast<int>(ink.Size().y) + GAP);
        page.Put(key, place, std::move(padded));
        // One clear pixel all round lets the edge fade out instead of being cut.
        const Rect uv{Vec2(place - 1) / float{PAGE_SIZE}, (Vec2(place + 1) + ink.Size()) / float{PAGE_SIZE}};
        const Rect around{ink.min - Vec2(pen + 1), ink.max - Vec2(pen - 1)};
        const auto size = static_cast<float>(key.fontSize);
        return {
            {&page.texture, uv, {Vec2(around.min.x, -around.max.y) / size, Vec2(around.max.x, -around.min.y) / size}},
            &page};
    }

    // The last page, on a new shelf when the glyph does not fit on the one it fills; or else, past the most pages, the
    // one drawn least lately if no frame has drawn it for a while; or a new page.
    Page& PageWithRoom(Vec2i size) {
        if (!m_pages.empty()) {
            Page& last = *m_pages.back();
            if (last.cursor.x + size.x + GAP > PAGE_SIZE) last.cursor = {GAP, last.nextShelf};
            if (last.cursor.y + size.y + GAP <= PAGE_SIZE) return last;
        }
        if (const std::optional<std::size_t> spare = SpareBeyond(MOST_PAGES - 1)) return TakeBack(*spare);
        return *m_pages.emplace_back(std::make_unique<Page>());
    }

    // With more than `kept` pages, the one that a frame drew least lately, if none has drawn it for a while.
    std::optional<std::size_t> SpareBeyond(std::size_t kept) const {
        if (m_pages.size() <= kept) return std::nullopt;
        const auto least = std::ranges::max_element(m_pages, {}, [](const auto& page) { return page->Idle(); });
        if ((*least)->Idle() < RECENT_FRAMES) return std::nullopt;
        return static_cast<std::size_t>(least - m_pages.begin());
    }

    void Forget(const Page& page) {
        for (const Placed& glyph : page.placed) m_glyphs.erase(glyph.key);
        ++m_takenBack;
    }

    void GiveBack(std::size_t index) {
        Forget(*m_pages[index]);
        m_pages.erase(m_pages.begin() + static_cast<std::ptrdiff_t>(index));
    }

    // Cleared, and last: its texture stays with the driver, which spares the frame a page's worth of new pixels.
    Page& TakeBack(std::size_t index) {
        Forget(*m_pages[index]);
        m_pages[index]->Clear();
        std::rotate(m_pages.begin() + static_cast<std::ptrdiff_t>(index),
                    m_pages.begin() + static_cast<std::ptrdiff_t>(index) + 1, m_pages.end());
        return *m_pages.back();
    }

    std::map<GlyphKey, Cached> m_glyphs;
    std::optional<Clock::time_point> m_renderingEnds;
    int m_takenBack = 0;
    // Glyphs go on the last.
    std::vector<std::unique_ptr<Page>> m_pages;
};

struct Character {
    // Null when no font has it.
    Face* face = nullptr;
    float advance = 0.5f;
    // Looked up when first asked for, as few characters need it.
    std::optional<Fonts::InkSpan> ink;
};

class Library {
public:
    static Library& Get() {
        static Library library;
        return library;
    }

    // Past the most kept, those met before are forgotten, to be looked up again when they come back.
    Character& Find(Font font, char32_t code) {
        const char32_t key = code << 1 | static_cast<char32_t>(font);
        if (const auto known = m_characters.find(key); known != m_characters.end()) return known->second;
        if (m_characters.size() >= Fonts::MOST_CHARACTERS) m_characters.clear();
        Character& found = m_characters[key];
        if (Face* face = ChooseFace(font, code)) found = {face, face->Advance(code)};
        return found;
    }

    // Of the glyph drawn for it: '?' where no font has it.
    Fonts::InkSpan InkAcross(Font font, char32_t code) {
        Character& character = Find(font, code);
        if (!character.face) return code == '?' ? Fonts::InkSpan{} : InkAcross(font, '?');
        if (!character.ink) character.ink = character.face->InkAcross(code);
        return *character.ink;
    }

    const Glyph* GetGlyph(Font font, char32_t code, float size, float outline) {
        Face* face = Find(font, code).face;
        if (!face && code != '?') return GetGlyph(font, '?', size, outline);
        if (!face) return &NO_GLYPH;
        // Sizes come in steps, so that labels of nearly one size share their glyphs.
        const int pixels = std::clamp(CeilToInt(size * m_rasterScale / 6) * 6, 12, 240);
        const int stroke = outline > 0 ? std::max(1, RoundToInt(outline * static_cast<float>(pixels) / size)) : 0;
        return m_glyphs.Get({face, code, pixels, stroke});
    }

    void KeepPage(const Texture& page) { m_glyphs.Keep(page); }

    void StartFrame(bool rendersAll) {
        m_glyphs.GiveBackIdle();
        m_glyphs.StartFrame(rendersAll);
    }

    std::size_t PageCount() const { return m_glyphs.PageCount(); }
    std::size_t CharacterCount() const { return m_characters.size(); }

    void SetScript(CjkScript script) {
        if (std::exchange(m_script, script) == script) return;
        m_characters.clear();
        ++m_revision;
    }

    void SetRasterScale(float scale) { m_revision += std::exchange(m_rasterScale, scale) != scale; }
    int Revision() const { return m_revision + m_glyphs.TakenBack(); }

private:
    static constexpr Glyph NO_GLYPH{};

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
    GlyphCache m_glyphs;
    float m_rasterScale = 1.5f;
    int m_revision = 0;
};

}  // namespace

void SetCjkScript(CjkScript script) { Library::Get().SetScript(script); }

float Fonts::Advance(Font font, char32_t character) { return Library::Get().Find(font, character).advance; }
Fonts::InkSpan Fonts::InkAcross(Font font, char32_t character) { return Library::Get().InkAcross(font, character); }
bool Fonts::HasGlyph(Font font, char32_t character) { return Library::Get().Find(font, character).face != nullptr; }

const Glyph* Fonts::GetGlyph(Font font, char32_t character, float size, float outline) {
    return Library::Get().GetGlyph(font, character, size, outline);
}

void Fonts::KeepPage(const Texture& page) { Library::Get().KeepPage(page); }
void Fonts::StartFrame(bool rendersAll) { Library::Get().StartFrame(rendersAll); }
std::size_t Fonts::PageCount() { return Library::Get().PageCount(); }
std::size_t Fonts::CharacterCount() { return Library::Get().CharacterCount(); }

// Glyphs are drawn somewhat larger than they are shown, which keeps them crisp between pixels and when scaled up.
void Fonts::SetPixelsPerUnit(float pixels) { Library::Get().SetRasterScale(std::ceil(pixels * 1.4f * 2) / 2); }
int Fonts::Revision() { return Library::Get().Revision(); }

}  // namespace mv
