// What a long press tells about a robot: its health, attack, power and statuses.
#pragma once

#include "ui/popup/PopupUIBase.h"

namespace mv {

class TileMonster;
class TileUnit;

class PopupMonsterInfoUI : public PopupUIBase {
public:
    // `extraInfo` adds the tutorial's arrow, which points at the robot's power.
    void SetUnitInfo(const TileUnit& unit, bool extraInfo);

protected:
    void PopupAboutToHide() override;

private:
    void ShowStatuses(const TileMonster& monster);
};

}  // namespace mv
