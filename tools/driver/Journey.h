// A new player's way through the tutorials, by touches: whatever a tutorial step asks for is done, levels are played
// by the bot, and where nothing guides, the player goes on to the next level of the campaign.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "data/enums/WorldEnums.h"
#include "driver/Device.h"
#include "driver/Faults.h"

namespace mv {

class PopupTutorialControlUI;
class PopupUIBase;

class Journey {
public:
    // With `shots`, a picture of every tutorial step goes there.
    Journey(Device& device, std::optional<std::filesystem::path> shots = std::nullopt);
    // The player quits the game when every `every`-th kind of step, counted from `offset`, first comes on screen, and
    // starts it again: the way on must not depend on finishing a step before the game closes.
    void QuitAtSteps(int every, int offset) {
        m_quitEvery = every;
        m_quitOffset = offset;
    }

    // Strikes after each thing the player does.
    void BringBadLuck(Faults& faults) { m_faults = &faults; }

    // Where no step guides, the player plays the next level of the campaign.
    void PlayOnUntil(std::string_view tutorialKey);
    void PlayNextLevel();
    // Goes on as the tutorials say, with `fallback` for the moments at which none says anything.
    void FollowUntil(const std::function<bool()>& isDone, const std::function<void()>& fallback, std::string_view what);
    // One touch for the tutorial step on screen; false when none is on screen.
    bool DoTutorialStep();
    // Touches the button once it can be touched, unless a tutorial step comes first; that step is taken instead, and
    // the answer is false.
    bool TapUnlessGuided(std::string_view button);
    void ReturnToMap();
    // Saves the record and waits until that is done, through any offers to try again.
    void SaveRecord();
    int StepsShown() const { return m_steps; }
    int Quits() const { return m_quits; }

private:
    bool DoOneThing(const std::function<void()>& fallback);
    bool TakeRetry();
    bool PlayLevelTurn();
    bool DismissPopup();
    bool GoThroughCards();
    void OpenLevel(ZONE_TYPE zone, int levelIndex);
    void Shoot();
    void CheckLayout(PopupTutorialControlUI& popup);
    bool QuitHere(PopupTutorialControlUI& popup);

    Device& m_device;
    Faults* m_faults = nullptr;
    std::optional<std::filesystem::path> m_shots;
    int m_steps = 0;
    std::set<std::string> m_stepsSeen;
    std::set<std::string> m_stepsChecked;
    int m_quitEvery = 0;
    int m_quitOffset = 0;
    int m_quits = 0;
    const PopupUIBase* m_popupSeen = nullptr;
    int m_popupFrames = 0;
};

// Whether the player has that tutorial behind them.
bool IsTutorialDone(std::string_view key);

}  // namespace mv
