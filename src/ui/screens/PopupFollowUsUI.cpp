/*
 * Gives each social network a button that records the visit as in progress and then opens the
 * network's page.
 */
#include "ui/screens/PopupFollowUsUI.h"

#include "backend/ParseManager.h"
#include "engine/platform/Application.h"
#include "foundation/Global.h"

namespace mv {
namespace {

// The status travels with the record's next save.
void LaunchURL(FOLLOW_US_TYPE type, const std::string& url) {
    auto& player = ParseManager::Instance();
    // A network that already counts as followed keeps that status, so a repeat visit does not put
    // it back to PROCESSING. The page opens in both cases.
    if (player.GetFollowUsStatus(type) != FOLLOW_US_STATUS::FOLLOWED) {
        player.SetFollowUsStatus(type, FOLLOW_US_STATUS::PROCESSING);
    }
    Application::OpenUrl(url);
}

}  // namespace

MV_NODE_TYPE(PopupFollowUsUI);

void PopupFollowUsUI::OnCreate() {
    PopupUIBase::OnCreate();
    // The link is read at the tap, not when the popup is created.
    BindButton("Facebook", [] { LaunchURL(FOLLOW_US_TYPE::FACEBOOK, Global::Links.facebook); });
    BindButton("Youtube", [] { LaunchURL(FOLLOW_US_TYPE::YOUTUBE, Global::Links.youtube); });
    BindButton("Instagram", [] { LaunchURL(FOLLOW_US_TYPE::INSTAGRAM, Global::Links.instagram); });
    BindButton("Twitter", [] { LaunchURL(FOLLOW_US_TYPE::TWITTER, Global::Links.twitter); });
}

}  // namespace mv
