/*
 * Reads the index of sprites and clips once, on the first lookup, and answers from memory after
 * that. Pages become textures first, sprites then share those textures, and clips point at the
 * sprites, so the order of reading matters. The pointers handed out last as long as the static
 * catalogue. DecodePicture stands apart: its frame gets a texture of its own and does not enter
 * the catalogue.
 */
#include "engine/render/Atlas.h"

#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/platform/Resources.h"
#include "engine/render/Texture.h"

namespace mv::Atlas {
namespace {

using Json = nlohmann::json;

constexpr const char* INDEX_FILE = "atlas/index.json";

// The keys point into the values' own names.
template <class T>
using ByName = std::unordered_map<std::string_view, std::unique_ptr<T>>;

template <class T>
const T* Lookup(const ByName<T>& map, std::string_view name) {
    const auto found = map.find(name);
    return found == map.end() ? nullptr : found->second.get();
}

template <class T>
void Insert(ByName<T>& map, T value) {
    // The value moves to the heap before its name is viewed, as a view of a short name would
    // dangle if the string moved afterwards. A name already in the map keeps its first value.
    auto owned = std::make_unique<T>(std::move(value));
    const std::string_view name = owned->name;
    map.emplace(name, std::move(owned));
}

Vec2 Pair(const Json& list, int first = 0) { return {list.at(first).get<float>(), list.at(first + 1).get<float>()}; }

// A rectangle of pixels, [x, y, width, height], in fractions of the page.
Rect PartOfPage(const Json& rect, Vec2 pageSize) {
    // On a page of 512 by 256, [64, 32, 128, 64] becomes (0.125, 0.125) to (0.375, 0.375).
    const Vec2 corner = Pair(rect);
    return {corner / pageSize, (corner + Pair(rect, 2)) / pageSize};
}

struct Catalogue {
    Catalogue() {
        try {
            const Json index = Json::parse(Resources::ReadText(INDEX_FILE).value_or(""));
            ReadSprites(index);
            for (const auto& clip : index.at("clips").items()) ReadClip(clip.key(), clip.value());
        } catch (const std::exception& error) {
            // What was read before the error stays and can be found; the rest is left out, and no
            // later lookup tries again.
            spdlog::error("{} cannot be read: {}", INDEX_FILE, error.what());
        }
    }

    void ReadSprites(const Json& index) {
        const Json& pages = index.at("pages");
        // Sprites refer to a page by its place in this list, so the textures keep the same order.
        for (const Json& page : pages) {
            const std::string file = "atlas/" + page.at("file").get<std::string>();
            textures.push_back(std::make_shared<Texture>(Resources::Find(file).value_or(file),
                                                         page.value("mipmaps", true), page.value("leastRes", 1.f)));
        }
        for (const auto& item : index.at("sprites").items()) {
            const Json& sprite = item.value();
            const int page = sprite.at("page");
            const Vec2 pageSize(pages.at(page).at("width").get<float>(), pages.at(page).at("height").get<float>());
            SpriteFrame frame{item.key(), textures.at(page), PartOfPage(sprite.at("rect"), pageSize),
                              Pair(sprite.at("size"))};
            if (sprite.contains("pivot")) frame.pivot = Pair(sprite.at("pivot"));
            if (sprite.contains("slice")) frame.slice = {Pair(sprite.at("slice")), Pair(sprite.at("slice"), 2)};
            if (sprite.contains("opaque")) frame.opaque = PartOfPage(sprite.at("opaque"), pageSize);
            Insert(sprites, std::move(frame));
        }
    }

    void ReadClip(const std::string& name, const Json& entry) {
        AnimationClip clip{.name = name, .fps = entry.value("fps", 12.f), .loops = entry.value("loop", false)};
        // A name that is no sprite throws here, which drops this clip and those still to come.
        for (const Json& frame : entry.at("frames")) clip.frames.push_back(sprites.at(frame.get<std::string>()).get());
        // Held in a local because items() only refers to it and must not outlive it. Keys are text
        // in JSON: {"3": 7} raises 7 at frame 3.
        const Json events = entry.value("events", Json::object());
        for (const auto& event : events.items()) clip.events[std::stoi(event.key())] = event.value();
        Insert(clips, std::move(clip));
    }

    std::vector<std::shared_ptr<Texture>> textures;
    ByName<SpriteFrame> sprites;
    ByName<AnimationClip> clips;
};

const Catalogue& Loaded() {
    static const Catalogue catalogue;
    return catalogue;
}

}  // namespace

const SpriteFrame* Find(std::string_view name) { return Lookup(Loaded().sprites, name); }
const AnimationClip* FindClip(std::string_view name) { return Lookup(Loaded().clips, name); }
std::span<const std::shared_ptr<Texture>> Pages() { return Loaded().textures; }

std::shared_ptr<const SpriteFrame> DecodePicture(std::string_view bytes) {
    if (bytes.empty()) return nullptr;
    // The stream reads the caller's bytes in place, and SDL closes it even when decoding fails.
    Surface pixels(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), /*freesrc=*/1));
    if (!pixels) return nullptr;
    // Read before the surface is moved into the texture.
    const Vec2 size(pixels->w, pixels->h);
    return std::make_shared<SpriteFrame>(
        SpriteFrame{"", std::make_shared<Texture>(std::move(pixels)), {{0, 0}, {1, 1}}, size});
}

}  // namespace mv::Atlas
