// The boxes that saving and logging in show over the current scene. The popup stack lies above the backend, so the
// application fills these in; left as they are, they only log what a player would have been told.
#pragma once

#include <spdlog/spdlog.h>

#include <functional>
#include <string>

namespace mv {

struct BackendBoxes {
    static BackendBoxes& Instance();

    // A message of the sheet "Message".
    std::function<void(const std::string& key)> ShowMessage = [](const std::string& key) {
        spdlog::error("No box for the message {}", key);
    };
    // An error that only a restart of the game gets past.
    std::function<void(const std::string& text)> ShowQuitBox = [](const std::string& text) {
        spdlog::error("No box for the error: {}", text);
    };
    // A box that tells the player something, after which the game goes on.
    std::function<void(const std::string& text)> ShowNotice = [](const std::string& text) {
        spdlog::error("No box for the notice: {}", text);
    };
    // Offers to save again, with a text of the sheet "Message"; `onRetry` runs if the player accepts, `onDecline`
    // before the restart that declining brings, and `onPutAside` where the player puts the box aside with the back key.
    // The answer tells whether the box's scene is still there: a box whose scene went away unanswered is offered again.
    std::function<std::function<bool()>(const std::string& messageKey, std::function<void()> onRetry,
                                        std::function<void()> onDecline, std::function<void()> onPutAside)>
        OfferRetry = [](const auto&, const auto&, const auto&, const auto&) {
            spdlog::error("No box to offer another save");
            return [] { return true; };
        };
};

inline BackendBoxes& BackendBoxes::Instance() {
    static BackendBoxes boxes;
    return boxes;
}

}  // namespace mv
