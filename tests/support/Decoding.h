// Pictures caught while they decode, for the tests of what a screen shows before it can draw them.
#pragma once

#include <string>
#include <vector>

namespace mv {

class Node;
class Texture;

// The atlas pages that the node and its active descendants may draw.
std::vector<Texture*> PagesBelow(Node& node);
// They give up their pixels and start decoding anew, as the first time a window draws them; while `HeldWorkers`
// lives, they stay decoding.
void DecodeAnew(const std::vector<Texture*>& pages);
// Decoding runs on its own threads, in real time, which stepped frames do not wait for: this does, for a while.
void WaitUntilDecoded(const std::vector<Texture*>& pages);
// The same for every page: a decode that a test started and left running would hold back what the next test shows.
void WaitUntilNoneDecodes();
// The names of the labels below the node whose texts can be seen: some of their opacity is left on screen.
std::vector<std::string> SeenTexts(Node& node);

}  // namespace mv
