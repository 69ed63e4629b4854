// What a tutorial step on screen must leave in sight: its arrow stays whole on the screen and off every text but the
// tutorial's own, its hand off the texts of the button it taps and the pictures of other widgets' texts, the icon that
// asks for a tap off the message's words, and its message covers neither what the step waits on, nor what its words
// are about, nor the display around a level's board, nor any text in sight.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

class Device;
class PopupTutorialControlUI;

std::vector<std::string> TutorialStepProblems(const PopupTutorialControlUI& step);

// The tutorial step that shows now, if any.
PopupTutorialControlUI* TutorialStepOnScreen();

// Pages through the story until a tutorial step shows that `isAwaited`.
void WaitPastTheStoryFor(Device& device, const std::function<bool(const PopupTutorialControlUI&)>& isAwaited,
                         std::string_view what);

// A player on the world map, with the tutorials behind them but those of `pending`, whose steps the map then shows;
// `reach` first brings the player to where those tutorials come.
void ComeBackBefore(Device& device, const std::vector<std::string_view>& pending,
                    const std::function<void()>& reach = {});

}  // namespace mv
