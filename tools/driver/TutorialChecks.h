// What a tutorial step on screen must leave in sight: its arrow stays whole on the screen and off every text but the
// tutorial's own, its hand off the texts of the button it taps, the icon that asks for a tap off the message's words,
// and its message covers neither what the step waits on, nor what its words are about, nor the display around a
// level's board.
#pragma once

#include <string>
#include <vector>

namespace mv {

class PopupTutorialControlUI;

std::vector<std::string> TutorialStepProblems(const PopupTutorialControlUI& step);

// The tutorial step that shows now, if any.
PopupTutorialControlUI* TutorialStepOnScreen();

}  // namespace mv
