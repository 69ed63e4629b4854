/*
 * Finds the atlas pages that a node tree draws, makes them decode afresh, waits in real time until
 * decoding ends, and tells which labels show any text.
 */
#include "support/Decoding.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/render/Atlas.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace mv {

std::vector<Texture*> PagesBelow(Node& node) {
    std::vector<const Texture*> listed;
    node.Walk([&listed](const Node& each) { each.ListPages(listed); });
    std::vector<Texture*> pages;
    for (const auto& page : Atlas::Pages()) {
        // Nodes list their pages as const, so the mutable pointer comes from the atlas's own list,
        // in the atlas's order.
        if (std::ranges::find(listed, page.get()) != listed.end()) pages.push_back(page.get());
    }
    return pages;
}

void DecodeAnew(const std::vector<Texture*>& pages) {
    for (Texture* page : pages) {
        page->Release();
        page->Prefetch();
    }
}

void WaitUntilDecoded(const std::vector<Texture*>& pages) {
    for (const Texture* page : pages) {
        // Each page gets up to 1,000 waits of 10 ms, about ten seconds; after that the loop moves
        // on without an error.
        for (int waits = 0; page->IsDecoding() && waits < 1000; ++waits) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

void WaitUntilNoneDecodes() {
    std::vector<Texture*> pages;
    for (const auto& page : Atlas::Pages()) pages.push_back(page.get());
    WaitUntilDecoded(pages);
}

std::vector<std::string> SeenTexts(Node& node) {
    std::vector<std::string> seen;
    for (const Label* label : node.FindAll<Label>()) {
        float opacity = label->Alpha();
        // One ancestor at 0 hides the label: 1 × 0.5 × 0 = 0.
        for (const Node* each = label; each != nullptr; each = each->Parent()) opacity *= each->Opacity();
        if (!label->Text().empty() && opacity > 0) seen.push_back(label->Name());
    }
    return seen;
}

}  // namespace mv
