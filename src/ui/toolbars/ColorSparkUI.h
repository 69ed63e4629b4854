// Lists the player's small and big sparks of each colour.
#pragma once

#include "engine/scene/Node.h"

namespace mv {

// Its layout is "ui/Toolbars#Sparks". It does not follow later changes by itself.
class ColorSparkUI : public Node {
public:
    void UpdateColorSparksLabel();

protected:
    void OnStart() override { UpdateColorSparksLabel(); }
};

}  // namespace mv
