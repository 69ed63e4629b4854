// The last stop before a level: it fetches the level, shows its cost, lets the player pick a page of cards, and starts
// it.
#pragma once

#include <memory>
#include <vector>

#include "data/enums/CardEnums.h"
#include "data/enums/WorldEnums.h"
#include "ui/popup/PopupUIBase.h"

namespace mv {

class GuildDeckTimerOverlay;
class PowerSlot;
struct LevelData;

class PopupLevelUI : public PopupUIBase {
public:
    Event<> PopupLevelDataFetchedCallback;

    // A daily level's cost is a percentage of the maximum.
    static int GetStaminaCost(const LevelData& level, int maxStamina);
    // The token that a level's start takes, which lets its win count: for the player's guild, with the missions
    // running, and for the event. A level without one is played all the same; its win counts for neither.
    static Routine FetchLevelToken(LEVEL_TYPE type);

    // The index counts only on the main world's planets.
    void SetLevelInfoUI(int index, WORLD_TYPE world);
    void SetEventLevelInfoUI(std::shared_ptr<LevelData> data);

    void ConfirmButtonClicked() override;
    void CancelButtonClicked() override;

protected:
    void OnCreate() override;
    void PopupAboutToShow() override;
    void PopupAboutToHide() override;

private:
    Routine LoadLevelData();
    Routine StartLevel(std::shared_ptr<LevelData> level, int staminaCost);

    void UpdateAlien();
    void UpdateLevelInfoLabel();
    void UpdateRewardContent();
    void UpdateSideLights();
    void TurnPage(int step);
    void UpdatePowerSlotsPage(int page);
    void UpdatePowerSlotsColorMatching();
    void UpdateConfirmButton();
    void ShowCardPreview(PowerSlot& slot, bool show);

    std::vector<PowerSlot*> m_powerSlots;
    GuildDeckTimerOverlay* m_guildDeckOverlay = nullptr;
    Node* m_rewardContent = nullptr;
    float m_defaultRewardPosY = 0;
    WORLD_TYPE m_worldType = WORLD_TYPE::NONE;
    int m_levelIndex = 0;
    // Null until it is fetched, and again once the popup hides.
    std::shared_ptr<LevelData> m_levelData;
};

}  // namespace mv
