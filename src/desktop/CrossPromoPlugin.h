// The desktop's side of the cross-promotion plugin: the consent dialog, and placeholders for the promotions.
#pragma once

#include "foundation/native/NativeBridge.h"

namespace mv {

// There is an announcement only while the player's folder holds its text as "announcement.txt".
class CrossPromoPlugin : public NativePlugin {
public:
    // Logged at info level in the frame after the one that first drew the consent dialog, so once it is on the screen.
    static constexpr const char* CONSENT_SHOWN_LOG = "The consent dialog is on the screen";

    CrossPromoPlugin();

private:
    void AskForConsent(const std::string& privacyPolicyUrl, bool showsAddress = false);
    bool ShowInterstitial(const std::string& location);
    bool ShowAnnouncement(const std::string& location);

    std::string m_deepLink;
};

}  // namespace mv
