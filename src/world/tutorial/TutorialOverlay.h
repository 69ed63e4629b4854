// The tutorial's dark cover. It shades its whole box except where its active cut-outs lie, so that a step can leave
// the board cells or the part of the display that it speaks about in the light.
#pragma once

#include <vector>

#include "engine/render/Visual.h"

namespace mv {

// A clear box in the overlay above it. It draws nothing itself.
class OverlayCutout : public Node {};

class TutorialOverlay : public Visual {
public:
    // The shaded parts, in the overlay's own space: its box cut along the edges of the cut-outs.
    std::vector<Rect> ShadedAreas() const;

private:
    void Draw(Painter& painter) override;
};

}  // namespace mv
