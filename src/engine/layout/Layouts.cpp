/*
 * Loads layout files and works them into plain entries that need no further lookups of prefabs or
 * styles. Get asks Load on the first request, which reads the file, lets Expand and Overlay merge
 * "use", children and "set", and then fills in styles. Helpers throw on bad input and Load turns
 * that into one logged error and a null entry. Parsed files, the theme and finished entries sit in
 * static stores for the life of the process, which the pointers inside Props depend on.
 */
#include "engine/layout/Layouts.h"

#include <spdlog/spdlog.h>

#include <deque>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/layout/Theme.h"
#include "engine/platform/Resources.h"

namespace mv {
namespace {

using Json = nlohmann::json;

constexpr const char* THEME_FILE = "Prefabs/theme.json";
constexpr int MAX_USE_DEPTH = 16;

const Json& ReadFile(const std::string& file) {
    static std::map<std::string, Json> files;
    if (const auto found = files.find(file); found != files.end()) return found->second;
    const std::optional<std::string> text = Resources::ReadText(file);
    if (!text) throw std::runtime_error(file + " does not exist");
    try {
        // Parsing comes before the map slot is made, so a broken file leaves no null entry behind.
        // References to stored files stay valid as the map grows.
        return files[file] = Json::parse(*text);
    } catch (const Json::exception& error) {
        throw std::runtime_error(file + " is not JSON: " + error.what());
    }
}

const Json* FindInTheme(const char* section, std::string_view name) {
    // Read once: if the theme is broken, one error is logged and each later lookup finds nothing.
    static const Json theme = [] {
        try {
            return ReadFile(THEME_FILE);
        } catch (const std::runtime_error& error) {
            spdlog::error("{}", error.what());
            return Json::object();
        }
    }();
    const auto entries = theme.find(section);
    return entries != theme.end() && entries->contains(name) ? &entries->at(name) : nullptr;
}

std::string FileOf(std::string_view folder, std::string_view reference) {
    // Without a '#', the whole reference is the file's name; "menu#button" in "Prefabs" gives
    // "Prefabs/menu.json".
    return fmt::format("{}/{}.json", folder, reference.substr(0, reference.find('#')));
}

const Json& ReadEntry(std::string_view folder, std::string_view reference) {
    const Json& file = ReadFile(FileOf(folder, reference));
    const std::size_t hash = reference.find('#');
    if (hash == std::string_view::npos) return file;
    const auto piece = file.find(reference.substr(hash + 1));
    if (piece == file.end()) throw std::runtime_error(fmt::format("there is no piece \"{}\"", reference));
    return *piece;
}

Json* FindDescendant(Json& entry, std::string_view path) {
    const std::size_t slash = path.find('/');
    // Searches level by level, so the node nearest the top wins among equal names. For
    // "panel/title" it finds the first "panel" at whatever depth, then looks for "title" anywhere
    // below it; another "panel" is not tried if that fails.
    for (std::deque<Json*> queue{&entry}; !queue.empty(); queue.pop_front()) {
        if (!queue.front()->contains("children")) continue;
        for (Json& child : queue.front()->at("children")) {
            if (child.value("name", "") == path.substr(0, slash)) {
                return slash == std::string_view::npos ? &child : FindDescendant(child, path.substr(slash + 1));
            }
            queue.push_back(&child);
        }
    }
    return nullptr;
}

void AddRepeated(Json& children, Json child) {
    if (!child.contains("repeat")) return children.push_back(std::move(child));
    // A copy, because the key is erased next so that the repeated nodes do not carry it.
    const Json repeat = child.at("repeat");
    child.erase("repeat");
    const auto step = repeat.value("step", std::array{0.f, 0.f});
    const auto first = child.value("pos", std::array{0.f, 0.f});
    const int columns = repeat.value("columns", 0);
    for (int i = 0, count = repeat.at("count"); i < count; ++i) {
        // With 3 columns, copy 4 lands in column 1, row 1. Without columns, both parts equal the
        // index, so a step of [10, 0] makes a row and [10, 10] a diagonal.
        const Vec2 cell = columns > 0 ? Vec2i(i % columns, i / columns) : Vec2i(i);
        Json& copy = children.emplace_back(child);
        // Numbers start at 0, and "set" can reach a copy by this name, such as "coin4".
        copy["name"] = child.value("name", "") + std::to_string(i);
        copy["pos"] = {first[0] + step[0] * cell.x, first[1] + step[1] * cell.y};
    }
}

Json Expand(const Json& entry, int depth);

// Lays an entry over what is already in the target. Plain keys replace, children are appended to
// those inherited, and "set" comes last so that it can reach both kinds.
void Overlay(Json& target, const Json& entry, int depth) {
    if (!entry.is_object()) throw std::runtime_error("a node must be an object, not " + entry.dump());
    for (const auto& item : entry.items()) {
        if (item.key() != "children" && item.key() != "set" && item.key() != "use") target[item.key()] = item.value();
    }
    // A text and a key are two ways to say one thing, so either replaces both.
    if (entry.contains("text") != entry.contains("key")) target.erase(entry.contains("text") ? "key" : "text");
    for (const Json& child : entry.value("children", Json::array())) {
        AddRepeated(target["children"], Expand(child, depth));
    }
    const Json settings = entry.value("set", Json::object());
    for (const auto& setting : settings.items()) {
        Json* descendant = FindDescendant(target, setting.key());
        if (!descendant) throw std::runtime_error("\"set\" names no node \"" + setting.key() + "\"");
        Overlay(*descendant, setting.value(), depth);
    }
}

Json Expand(const Json& entry, int depth) {
    // Depth rises with each "use" alone, but children are expanded at the depth of their parent,
    // so a prefab that holds itself as a child is caught as well.
    if (depth > MAX_USE_DEPTH) throw std::runtime_error("\"use\" goes round in a circle");
    Json result = Json::object();
    // The prefab is expanded first and the entry laid over it, so the entry's own keys win.
    if (entry.contains("use")) result = Expand(ReadEntry("Prefabs", entry.at("use").get<std::string>()), depth + 1);
    Overlay(result, entry, depth);
    return result;
}

void ApplyStyle(Json& entry, const std::string& name) {
    const Json* style = FindInTheme("styles", name);
    if (!style) throw std::runtime_error("unknown style \"" + name + "\"");
    // Emplace leaves existing keys alone: the entry beats its style, and a style beats the one it
    // is based on.
    for (const auto& item : style->items()) entry.emplace(item.key(), item.value());
    if (style->contains("style")) ApplyStyle(entry, style->at("style"));
}

void ApplyStyles(Json& entry) {
    if (entry.contains("style")) ApplyStyle(entry, entry.at("style"));
    if (!entry.contains("children")) return;
    for (Json& child : entry.at("children")) ApplyStyles(child);
}

struct Loaded {
    Json entry;
    std::string file;
};

Loaded Load(std::string_view folder, std::string_view reference) {
    const std::string file = FileOf(folder, reference);
    try {
        const Json& source = ReadEntry(folder, reference);
        Json entry = Expand(source, 0);
        // Styles wait until all overlays are done, since a "use" or "set" may still change the
        // style's name or the keys that take precedence over it.
        ApplyStyles(entry);
        // Looks at the source rather than the result, so a name inherited through "use" gives way
        // to the last part of the reference: "ui/menu#ok" becomes "ok".
        if (!source.contains("name")) entry["name"] = reference.substr(reference.find_last_of("/#") + 1);
        return {std::move(entry), file};
    } catch (const std::exception& error) {
        spdlog::error("{}: {}", file, error.what());
        // The null is cached too, so a broken entry is reported once and not at each request.
        return {nullptr, file};
    }
}

}  // namespace

Props Layouts::Get(std::string_view folder, std::string_view reference) {
    static std::map<std::string, Loaded> cache;
    const std::string key = fmt::format("{}/{}", folder, reference);
    auto found = cache.find(key);
    if (found == cache.end()) found = cache.emplace(key, Load(folder, reference)).first;
    // The Props point into the cache, whose map entries do not move when others are added.
    return found->second.entry.is_null() ? Props() : Props(found->second.entry, found->second.file);
}

std::optional<Color> Layouts::FindColor(std::string_view nameOrHex) {
    if (nameOrHex.starts_with('#')) return Color::FromHex(nameOrHex);
    const Json* named = FindInTheme("colors", nameOrHex);
    // A theme colour is read as hex and is not looked up as the name of another colour.
    return named && named->is_string() ? Color::FromHex(named->get<std::string>()) : std::nullopt;
}

Color Theme::GetColor(std::string_view name) {
    const std::optional<Color> color = Layouts::FindColor(name);
    if (!color) spdlog::error("{} has no colour \"{}\"", THEME_FILE, name);
    return color.value_or(Color::White());
}

int Theme::GetLayer(std::string_view name) {
    const Json* layer = FindInTheme("layers", name);
    if (layer && layer->is_number()) return layer->get<int>();
    spdlog::error("{} has no layer \"{}\"", THEME_FILE, name);
    return 0;
}

}  // namespace mv
