// An alien's picture, level, stars, ability and seven stats; in a level also what the cards add to each.
#pragma once

#include "ui/popup/PopupUIBase.h"

namespace mv {

struct AlienData;

class PopupAlienInfoUI : public PopupUIBase {
public:
    void SetAlienInfo(const AlienData& alienData, bool inGame);
};

}  // namespace mv
