/*
 * Shows a rune's icon and its stat lines, judged against the card it is meant for, and plays a
 * short pop with sparkles on the icon.
 */
#include "collection/cards/RuneContentUI.h"

#include <fmt/format.h>

#include "engine/particles/Particles.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "foundation/UIUtils.h"

namespace mv {

MV_NODE_TYPE(RuneContentUI);

void RuneContentUI::SetRuneData(const std::optional<RuneData>& data, const PowerCardData& card) {
    m_runeData = data;
    Child<Sprite>("RuneIcon").SetSprite(data ? data->GetIconName() : "");
    const auto lines = NumberedChildren("Line");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Without a rune every line is hidden, and the rest of the loop is skipped before the data
        // is touched.
        lines[i]->SetActive(data && i < data->m_statList.size());
        if (!lines[i]->IsActive()) continue;
        const CARD_STAT_TYPE type = data->m_statList[i];
        lines[i]->Child<Sprite>("Icon").SetSprite(CardStatData::GetSpriteName(type));
        auto& value = lines[i]->Child<Label>("Value");
        // Values are paired with stats by position; at() throws if the rune has fewer values than
        // shown stats.
        value.SetText(fmt::format("{}%", data->m_valueList.at(i)));
        value.SetColor(card.HasCardStatType(type) ? Color::White() : UIUtils::WARNING_COLOR);
    }
}

void RuneContentUI::ResetRuneIcon() {
    Child("Sparkles").SetActive(false);
    Child<Sprite>("RuneIcon").SetAlpha(1);
}

void RuneContentUI::PlayRuneIconAnimation() {
    auto& sparkles = Child<Particles>("Sparkles");
    sparkles.SetActive(true);
    sparkles.Play();
    Node& icon = Child("RuneIcon");
    // Stops a pop still running, so that a repeated call starts cleanly from 0.9 and springs past
    // full size before settling.
    Tweens::Kill(icon);
    icon.SetScale(0.9f);
    Tweens::Scale(icon, 1, 0.2f).SetEase(Ease::OutBack, 30);
}

}  // namespace mv
