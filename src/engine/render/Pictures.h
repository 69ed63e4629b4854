// Which atlas pages stay decoded. The loaded scenes hold the pages that their active nodes may draw, and those that
// came later on their last visit, which covers what their popups and effects bring; a scene change frees the rest. What
// the nodes listed as a scene loaded, a level's backdrop, its next visit lists again if it still shows it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

class Node;
class Texture;

namespace Pictures {

// The scenes below `root` have changed; `left` names those loaded until now, and `loaded` those loaded from now on.
// With a window on screen, the held pages that are not decoded start decoding in the background.
void ChangeScenes(Node& root, const std::vector<std::string>& left, const std::vector<std::string>& loaded);
// With a window on screen, starts decoding the pages that the scene of that name drew on its last visit, as while a
// loading screen shows before it.
void Prepare(std::string_view scene);
// Frees those of `pages` that no active node below `root` lists, as when a screen that showed large pictures once
// closes, and forgets that they were drawn, so that its scene does not hold them on its next visit.
void Release(Node& root, std::span<const Texture* const> pages);
// Whether a held page is still decoding, so that a scene can wait for its pictures before it shows.
bool AreDecoding();
// With a window on screen, starts decoding the pages that the active nodes below `root` draw; and says whether all of
// them can be drawn now, that is none is still decoding in the background. Without a window a page is decoded as it is
// drawn, and drawing waits for it.
bool PrepareBelow(Node& root);

}  // namespace Pictures
}  // namespace mv
