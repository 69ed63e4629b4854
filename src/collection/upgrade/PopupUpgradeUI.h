// Raises a card by one level. The player stops the sweeping bars, and so decides how much each stat grows.
#pragma once

#include "data/cards/PowerCardData.h"
#include "ui/popup/PopupUIBase.h"

namespace mv {

class CardSlotGlowEffect;
class PowerCard;
class UpgradeBarUI;
class UpgradeBonusContentUI;
struct LevelUpResources;

class PopupUpgradeUI : public PopupUIBase {
public:
    // For a card below the top level that is not waiting to be evolved. Call it before showing the popup.
    void SetTargetCard(PowerCardPtr card);

    void ConfirmButtonClicked() override;
    void CancelButtonClicked() override;

protected:
    void OnCreate() override;
    void PopupAboutToShow() override;

private:
    int ShownLevel() const { return m_targetCardData->m_level + 1; }
    bool CanGoOn() const;

    // What is shown
    void UpdateStatSlots();
    void UpdateBonusContentType();
    void UpdateEvolvedContents();
    void UpdateRequirementLabels();
    void UpdateNewCardStatContent();
    void ShowConfirmButton(bool shown);
    void UpdateBoltSparkSelection(bool selected);
    Routine ShowTrails(int count);
    Routine ChangeLevel();

    // The upgrade
    void BoltSparkButtonClicked();
    void NextLevelButtonClicked();
    bool CanPay(const LevelUpResources& cost) const;
    void Pay(const LevelUpResources& cost) const;
    Routine Upgrade();
    // How many stats grew.
    int StopBars();
    void GrantLevelBonuses();
    void ShowSelectRunePopup();

    PowerCard* m_previewCard = nullptr;
    CardSlotGlowEffect* m_cardSlotGlow = nullptr;
    Sprite* m_toLevelGlow = nullptr;
    std::vector<UpgradeBarUI*> m_upgradeBars;
    std::vector<UpgradeBonusContentUI*> m_bonusContents;
    std::vector<UpgradeBonusContentUI*> m_evolveContents;
    PowerCardPtr m_targetCardData;
    std::vector<RuneData> m_runeList;
    int m_runeIndex = -1;
    bool m_animating = false;
    bool m_isBoltSparkSelected = false;
};

}  // namespace mv
