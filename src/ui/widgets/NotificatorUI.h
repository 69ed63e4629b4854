// The red badge on a menu button.
#pragma once

#include "ui/widgets/NotificationManager.h"

namespace mv {

// Its layout is "theme/Widgets#Badge". With the key "m_notifType" it follows that count; without, its owner sets it.
class NotificatorUI : public Node {
public:
    NOTIF_TYPE NotifType() const { return static_cast<NOTIF_TYPE>(Layout().Int("m_notifType")); }
    // Hidden at 0 or less.
    virtual void UpdateCountLabel(int count);

protected:
    void OnCreate() override;
    void ShowBadge(bool shown, std::string_view text);
};

// Shows "!" while the player owns a full set of DNA. Its layout is "theme/Widgets#HatchBadge".
class NotificatorHatchUI : public NotificatorUI {
public:
    void UpdateCountLabel(int count) override { ShowBadge(count > 0, "!"); }

protected:
    void OnCreate() override;
};

}  // namespace mv
