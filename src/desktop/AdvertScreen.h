// The placeholder that stands where a phone would play an advert. It runs on real time, as the game's clock is stopped.
#pragma once

#include "ui/UIBase.h"

namespace mv {

class AdvertScreen : public UIBase {
public:
    // `textKey` is in the sheet "System". `onEnd` comes once, and is told whether the advert ran to its end.
    static void Show(const std::string& textKey, float seconds, std::function<void(bool)> onEnd);

private:
    void End(bool wasWatched);

    std::function<void(bool)> m_onEnd;
};

}  // namespace mv
