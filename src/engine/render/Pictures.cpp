#include "engine/render/Pictures.h"

#include <algorithm>
#include <map>
#include <set>

#include "engine/platform/Window.h"
#include "engine/render/Atlas.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace mv::Pictures {
namespace {

using PageSet = std::set<const Texture*>;

// The pages drawn while each scene was last loaded.
std::map<std::string, PageSet, std::less<>> g_drawnBy;
// The frame of the last change.
int g_changeFrame = 0;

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
    const PageSet drawn = DrawnSinceTheLastChange();
    for (const std::string& scene : left) g_drawnBy[scene] = drawn;
    g_changeFrame = Texture::Frame() + 1;

    PageSet held = ListedBelow(root);
    for (const std::string& scene : loaded) {
        if (const auto earlier = g_drawnBy.find(scene); earlier != g_drawnBy.end())
            held.merge(PageSet(earlier->second));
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
    const auto earlier = g_drawnBy.find(scene);
    if (earlier == g_drawnBy.end() || !Window::IsOnScreen()) return;
    for (const auto& page : Atlas::Pages()) {
        if (earlier->second.contains(page.get())) page->Prefetch();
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

}  // namespace mv::Pictures
