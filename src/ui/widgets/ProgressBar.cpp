/*
 * Keeps no value of its own: the progress lives in the fill of the child "Fill", and is read back
 * from there.
 */
#include "ui/widgets/ProgressBar.h"

#include <fmt/format.h>

#include "engine/text/Label.h"

namespace mv {

MV_NODE_TYPE(ProgressBar);

float ProgressBar::Progress() const { return FindChild<Sprite>("Fill")->Fill(); }

void ProgressBar::SetProgress(float fraction) { Child<Sprite>("Fill").SetFill(Clamp01(fraction)); }

void ProgressBar::SetProgress(int value, int maximum) {
    // A maximum of 0 or less counts as full, which also avoids the division.
    SetProgress(maximum > 0 ? static_cast<float>(value) / static_cast<float>(maximum) : 1);
    SetText(fmt::format("{}/{}", value, maximum));
}

void ProgressBar::SetText(std::string_view text) { Child<Label>("Label").SetText(text); }

}  // namespace mv
