// Makes nodes from layout entries. The nodes are not yet part of the tree.
#pragma once

#include "engine/scene/Node.h"

namespace mv {

class LayoutBuilder {
public:
    // Null when the file is broken, which has then been reported.
    static std::unique_ptr<Node> BuildScene(std::string_view name);
    static std::unique_ptr<Node> BuildPrefab(std::string_view reference, const Node& parent);
    // "align" and "stretch" refer to the box of `parent`.
    static std::unique_ptr<Node> Build(const Props& props, const Node* parent);

private:
    static void ReadCommonKeys(Node& node, const Props& props);
    static void FollowScreen(Node& node, const Props& props);
    static void Stretch(Node& node, const Props& props, const Node& parent);
    static void Align(Node& node, const Props& props, const Node& parent);
};

}  // namespace mv
