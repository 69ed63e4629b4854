// A gameplay hint with its picture, for the loading screen.
#pragma once

#include "engine/scene/Node.h"

namespace mv {

// Its layout is "ui/HintUI".
class HintUI : public Node {
public:
    void SetHint(int index);
    void SetRandomHint();
    void SetLoseHint();
};

}  // namespace mv
