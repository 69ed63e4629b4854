// Spends a supreme spark and gold to raise one stat of a card.
#pragma once

#include "collection/workshop/WorkshopPopup.h"
#include "engine/widgets/Button.h"

namespace mv {

class CardSlotGlowEffect;

// One kind of supreme spark: the player's stock, and what it adds.
class EnchantContentUI : public Button {
public:
    void SetSupremeType(SUPREME_SPARK_TYPE type);
    SUPREME_SPARK_TYPE SupremeType() const { return m_supremeType; }
    void UpdateCountLabel();
    void SetIsEnabled(bool value);

private:
    SUPREME_SPARK_TYPE m_supremeType = SUPREME_SPARK_TYPE::HP_SPARK;
};

// Lies over a small card's stats, and shows how often each was enchanted.
class EnchantStatToggleUI : public Node {
public:
    void UpdateStatUI(const PowerCardData& card);
};

class PopupEnchantUI : public WorkshopPopup {
public:
    // A kind of spark was chosen.
    Event<PopupEnchantUI&> OnSupremeButtonClicked;

    void SetTargetCard(PowerCardPtr card) override;
    void ConfirmButtonClicked() override;

protected:
    void OnCreate() override;
    void PopupAboutToShow() override;

private:
    void UpdateEnchantUI();
    void UpdateImbueCountLabel(bool animated);
    void UpdateConfirmButton();
    void ShowSupremeStats(bool shown);
    void Select(EnchantContentUI* content);
    bool CanEnchant(SUPREME_SPARK_TYPE type) const;
    void Enchant(SUPREME_SPARK_TYPE type);
    Routine PlayEnchantAnimation();

    std::vector<EnchantContentUI*> m_enchantContents;
    EnchantStatToggleUI* m_enchantStatToggleUI = nullptr;
    CardSlotGlowEffect* m_cardSlotGlow = nullptr;
    EnchantContentUI* m_selectedContent = nullptr;
    Tween m_imbueBarTweener;
};

}  // namespace mv
