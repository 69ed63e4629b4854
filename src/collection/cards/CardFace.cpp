/*
 * Fills the parts shared by both card sizes, then works frame by frame: Update pulses the glows
 * and keeps the card hidden until its pictures can be drawn. A derived card must set m_cardData
 * before it calls ShowCard, which dereferences it, collects the glows and starts the wait for
 * pictures.
 */
#include "collection/cards/CardFace.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "collection/cards/PowerCardStat.h"
#include "data/cards/PowerCardFactory.h"
#include "engine/core/Time.h"
#include "engine/render/Pictures.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace mv {
namespace {
constexpr float GLOW_FADE = 1.25f;
constexpr float GLOW_PAUSE = 0.2f;
}  // namespace

void CardFace::ShowCard(char size, bool shines) {
    const PowerCardData& card = *m_cardData;
    const std::string color = PowerCardFactory::GetColorName(card.m_color);
    const char* grade = card.m_rarity == POWER_CARD_RARITY::LEGENDARY ? "legen_" : "";
    // A small legendary card gets "card_legen_s_" plus the color, any other small one "card_s_"
    // plus the color.
    Child<Sprite>("Frame").SetSprite(fmt::format("card_{}{}_{}", grade, size, color));
    // Levels count from 0 in the data and from 1 on the card.
    Child<Label>("Level").SetText(std::to_string(card.m_level + 1));
    Child<Label>("Mana").SetText(card.GetPowerInfo() != nullptr ? std::to_string(card.GetManaCost()) : "X");

    const std::string emblem = PowerCardFactory::GetRaritySpriteName(card.m_rarity, card.m_color);
    const std::string light = fmt::format("card_legen_{}_{}_glow", size, color);
    m_glows = {&Child<Sprite>("RarityGlow"), &Child<Sprite>("LightGlow")};
    Child<Sprite>("Rarity").SetSprite(emblem);
    Child<Sprite>("Light").SetSprite(shines ? light : "");
    m_glows[0]->SetSprite(shines ? emblem + "_glowing" : "");
    m_glows[1]->SetSprite(shines ? light + "_glowing" : "");
    // An empty list leaves Update nothing to pulse.
    if (!shines) m_glows.clear();

    UpdateRuneSlot();
    UpdateCardStatList();
    m_awaitsPictures = true;
}

// By the clock, so that pooled cards need no tweens and all pulse together.
void CardFace::Update() {
    if (m_awaitsPictures) AppearWhenDrawable();
    // The phase runs from -1.45 to 1.45 over a period of 2.9 s. The glow is dark while its
    // absolute value is below 0.2, then rises to full at 1.45 and falls back; at 0.825 the alpha
    // is 0.625 / 1.25 = 0.5.
    const auto phase = static_cast<float>(std::remainder(Time::Elapsed(), 2 * (GLOW_FADE + GLOW_PAUSE)));
    for (Sprite* glow : m_glows) glow->SetAlpha(Clamp01((std::abs(phase) - GLOW_PAUSE) / GLOW_FADE));
}

void CardFace::AppearWhenDrawable() {
    if (!Pictures::PrepareBelow(*this)) {
        // Stored on the first hidden frame only; later frames would read back the 0 set below.
        if (!m_opacityWhenDrawable) m_opacityWhenDrawable = Opacity();
        SetOpacity(0);
        return;
    }
    m_awaitsPictures = false;
    if (m_opacityWhenDrawable) SetOpacity(*std::exchange(m_opacityWhenDrawable, std::nullopt));
}

void CardFace::UpdateRuneSlot() {
    if (!m_cardData) return;
    // A card without runes is treated as having only empty slots, so a reused card loses its old
    // icons.
    const auto runes = m_cardData->Runes().value_or(PowerCardData::RuneSlots{});
    Node& row = Child("Runes");
    row.SetActive(m_cardData->GetIsCardEvolved());
    const auto icons = row.NumberedChildren<Sprite>("Rune");
    for (std::size_t i = 0; i < runes.size(); ++i) {
        icons.at(i)->SetSprite(runes[i] ? runes[i]->GetMiniIconName() : "ui_runemini_z");
    }
}

void CardFace::UpdateCardStatList() {
    if (m_cardData) PowerCardStat::ShowAll(Child("Stats"), *m_cardData);
}

}  // namespace mv
