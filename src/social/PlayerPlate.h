// The part of a list row that shows another player, or the non-player friend: alien, name, level and last visit.
#pragma once

#include "engine/scene/Node.h"
#include "parse/Object.h"

namespace mv {

// Its layout is "social/Pieces#Player".
class PlayerPlate : public Node {
public:
    void Show(const parse::ObjectPtr& user);
    // In place of the last visit.
    void SetSecondLine(std::string_view text);
};

}  // namespace mv
