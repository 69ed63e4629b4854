// Opens the game's pages on the social networks.
#pragma once

#include "ui/popup/PopupUIBase.h"

namespace mv {

class PopupFollowUsUI : public PopupUIBase {
protected:
    void OnCreate() override;
};

}  // namespace mv
