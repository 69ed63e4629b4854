/*
 * Fills the large card: first the shared face, then the power's texts and preview, the passive and
 * the imbue bar. The passive decides both whether the card shines and where the description sits.
 */
#include "collection/cards/PowerCardDetail.h"

#include "data/cards/PowerCardFactory.h"
#include "data/powers/PowerFactory.h"
#include "engine/text/Label.h"
#include "foundation/FileUtils.h"
#include "foundation/MultiLanguageSetting.h"
#include "ui/widgets/ProgressBar.h"

namespace mv {

MV_NODE_TYPE(PowerCardDetail);

void PowerCardDetail::SetDetails(PowerCardPtr card) {
    m_cardData = std::move(card);
    // The card must not be null here, unlike in the small card's setter.
    const PowerCardData& data = *m_cardData;
    ShowCard('b', /*shines=*/data.HasCardPassive());
    Child<Label>("PowerName").SetText(PowerFactory::GetPowerName(data.m_powerIndex));
    Child<Label>("PowerDescription").SetText(PowerFactory::GetPowerDescription(data.m_powerIndex));
    Child<Sprite>("Power").SetSprite(FileUtils::LoadCardPreviewSprite(data.m_powerIndex, data.m_rarity));
    ToolkitExtension::SetLocalizedSprite(Child<Sprite>("RarityTitle"),
                                         PowerCardFactory::GetRarityTitleSpriteName(data.m_rarity));

    auto& passive = Child<Sprite>("Passive");
    passive.SetActive(data.HasCardPassive());
    if (passive.IsActive()) {
        passive.SetSprite("ui_overlay_" + PowerCardFactory::GetColorName(data.m_color));
        auto& text = passive.Child<Label>("Text");
        text.SetText(data.GetCardPassiveDescription());
        text.SetColor(PowerCardFactory::GetPowerPassiveLabelColor(data.m_color));
    }
    // Without a passive the description has its room too.
    auto& description = Child("PowerDescription");
    // Both heights come from the layout, so a card reused after one without a passive gets its
    // normal position back.
    description.SetY(passive.IsActive() ? description.Layout().Vector("pos").y : description.Layout().Float("aloneY"));
    UpdateEnchantBar(data.GetImbueCount());
}

void PowerCardDetail::UpdateEnchantBar(int count) {
    const int maximum = m_cardData->GetMaxImbueCount();
    auto& bar = Child<ProgressBar>("ImbueBar");
    // Sets the text from the card's own count; the next call then moves only the fill, so this
    // order matters.
    bar.SetProgress(m_cardData->GetImbueCount(), maximum);
    // A count of 3 with a maximum of 12 fills 0.25. The casts prevent an integer division, which
    // would give 0 there, and a maximum of 0 is never divided by.
    if (maximum > 0) bar.SetProgress(static_cast<float>(count) / static_cast<float>(maximum));
}

}  // namespace mv
