/*
 * Puts up a timed advert screen that three things can end: the skip button, the system's back
 * button, or the progress bar running full. They all lead to End, which reports true only for the
 * full bar.
 */
#include "desktop/AdvertScreen.h"

#include "foundation/AndroidInputHandler.h"
#include "foundation/Language.h"
#include "foundation/TweenUtils.h"
#include "ui/widgets/ProgressBar.h"

namespace mv {

MV_NODE_TYPE(AdvertScreen);

void AdvertScreen::Show(const std::string& textKey, float seconds, std::function<void(bool)> onEnd) {
    auto& screen = Scenes::Persistent().Instantiate<AdvertScreen>("desktop/Services#Advert");
    screen.m_onEnd = std::move(onEnd);
    screen.Child<Label>("AdvertText").SetText(Language::Get(textKey, "System"));
    screen.BindButton("SkipAdvert", [&screen] { screen.End(false); });
    AndroidInputHandler::Instance().SystemBackButtonClicked.Subscribe(&screen, [&screen] { screen.End(false); });

    TweenUtils::CreateRotation(screen.Child("Rays"), -30, 1).SetRealTime();
    TweenUtils::MoveBackForth(screen.Child("Star"), {0, 36}, 0.4f).SetRealTime();
    auto& bar = screen.Child<ProgressBar>("Progress");
    bar.SetProgress(0);
    // Linear, so the bar shows the time elapsed: 0.4 after 2 of 5 seconds.
    Tweens::Value(screen, 0.f, 1, seconds, [&bar](float share) { bar.SetProgress(share); })
        .SetEase(Ease::Linear)
        .SetRealTime()
        .OnComplete([&screen] { screen.End(true); });
}

void AdvertScreen::End(bool wasWatched) {
    Destroy();
    // Emptied as it is taken, so a second End, such as a skip just as the time runs out, reports
    // nothing.
    if (const auto onEnd = std::exchange(m_onEnd, {})) onEnd(wasWatched);
}

}  // namespace mv
