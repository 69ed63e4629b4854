// Introduces the robots that the player meets for the first time, one after the other.
#pragma once

#include <vector>

#include "ui/popup/PopupUIBase.h"

namespace mv {

class TileMonster;

class PopupNewMonsterUI : public PopupUIBase {
public:
    // The list is not empty.
    void SetMonsterData(std::vector<TileMonster*> monsters);

protected:
    void OnCreate() override;

private:
    void ShowMonster(int index);

    std::vector<TileMonster*> m_monsterList;
    int m_index = 0;
};

}  // namespace mv
