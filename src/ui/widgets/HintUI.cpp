/*
 * Shows a hint by its zero-based index into the layout's list "m_hintIconList". The list gives the
 * picture, while the language keys count from 1, so index 0 takes the text "hint_1".
 */
#include "ui/widgets/HintUI.h"

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "foundation/Language.h"
#include "foundation/MultiLanguageSetting.h"

namespace mv {

MV_NODE_TYPE(HintUI);

void HintUI::SetHint(int index) {
    ToolkitExtension::SetLocalizedSprite(Child<Sprite>("Icon"), Layout().Texts("m_hintIconList").at(index));
    Child<Label>("Text").SetText(Language::Get("hint_" + std::to_string(index + 1), "Hint"));
}

void HintUI::SetRandomHint() {
    SetHint(Random::Cosmetic().Range(0, static_cast<int>(Layout().Texts("m_hintIconList").size())));
}

void HintUI::SetLoseHint() { SetHint(Layout().Int("m_loseHintIndex")); }

}  // namespace mv
