#include "world/tutorial/TutorialMenuManager.h"

namespace mv {

MV_NODE_TYPE(TutorialMenuManager);

// No scene has tutorial sets yet, so there is never a step to show.
void TutorialMenuManager::InitTutorialMenuManager() {}
void TutorialMenuManager::UpdateMenuTutorialScript() {}
bool TutorialMenuManager::ActivateMenuTutorial(TUTORIAL_MENU_STATE, bool, bool) { return false; }
void TutorialMenuManager::ShowNextEvent() {}
void TutorialMenuManager::HideMenuTutorial() {}
bool TutorialMenuManager::HasTutorial() const { return false; }
std::string TutorialMenuManager::GetCurrentTutorialScriptKey() const { return {}; }

}  // namespace mv
