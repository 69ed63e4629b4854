#include "engine/render/Pictures.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <utility>

#include "engine/platform/Window.h"
#include "engine/render/Atlas.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace mv::Pictures {
namespace {

using PageSet = std::set<const Texture*>;

// What a scene drew while it was last loaded, and what the nodes listed at the last change before it left: the pages
// that it chose as it loaded, a level's backdrop and alien, which its next visit lists again if it still wants them.
struct Visit {
    PageSet drawn;
    PageSet listed;

    // What came and went: its popups and effects.
    PageSet DrawnLater() const {
        PageSet later;
        std::ranges::set_difference(drawn, listed, std::inserter(later, later.end()));
        return later;
    }
};

std::map<std::string, Visit, std::less<>> g_visits;
// The frame of the last change, and the pages listed then.
int g_changeFrame = 0;
PageSet g_listedAtChange;

PageSet ListedBelow(Node& root) {
    std::vector<const Texture*> pages;
    root.Walk([&pages](const Node& node) { node.ListPages(pages); });
    return {pages.begin(), pages.end()};
}

PageSet DrawnSinceTheLastChange() {
    PageSet drawn;
    for (const auto& page : Atlas::Pages()) {
        if (page->DrawnFrame() >= g_changeFrame) drawn.insert(page.get());
    }
    return drawn;
}

}  // namespace

void ChangeScenes(Node& root, const std::vector<std::string>& left, const std::vector<std::string>& loaded) {
    const Visit visit{DrawnSinceTheLastChange(), std::exchange(g_listedAtChange, ListedBelow(root))};
    for (const std::string& scene : left) g_visits[scene] = visit;
    g_changeFrame = Texture::Frame() + 1;

    PageSet held = g_listedAtChange;
    for (const std::string& scene : loaded) {
        if (const auto earlier = g_visits.find(scene); earlier != g_visits.end())
            held.merge(earlier->second.DrawnLater());
    }
    for (const auto& page : Atlas::Pages()) {
        if (!held.contains(page.get())) {
            page->Release();
        } else if (Window::IsOnScreen()) {
            page->Prefetch();
        }
    }
}

void Prepare(std::string_view scene) {
    const auto earlier = g_visits.find(scene);
    if (earlier == g_visits.end() || !Window::IsOnScreen()) return;
    for (const auto& page : Atlas::Pages()) {
        if (earlier->second.drawn.contains(page.get())) page->Prefetch();
    }
}

void Release(Node& root, std::span<const Texture* const> pages) {
    const PageSet listed = ListedBelow(root);
    for (const auto& page : Atlas::Pages()) {
        if (std::ranges::find(pages, page.get()) != pages.end() && !listed.contains(page.get())) page->Release();
    }
}

bool AreDecoding() {
    return std::ranges::any_of(Atlas::Pages(), [](const auto& page) { return page->IsDecoding(); });
}

bool PrepareBelow(Node& root) {
    const PageSet listed = ListedBelow(root);
    bool isReady = true;
    for (const auto& page : Atlas::Pages()) {
        if (!listed.contains(page.get())) continue;
        if (Window::IsOnScreen()) page->Prefetch();
        isReady = isReady && !page->IsDecoding();
    }
    return isReady;
}

}  // namespace mv::Pictures
