// How far the player is with a mission or quest. Progress is never stored: it is read from the player's statistics.
#pragma once

namespace mv {

class AchievementBase;

int GetCurrentProgress(const AchievementBase& mission);

}  // namespace mv
