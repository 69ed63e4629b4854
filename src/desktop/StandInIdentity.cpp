#include "desktop/StandInIdentity.h"

#include <fmt/format.h>

#include <random>

#include "desktop/SystemDialog.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyValueStore.h"
#include "foundation/Language.h"
#include "foundation/UIUtils.h"

namespace mv::StandInIdentity {
namespace {

constexpr int IDENTITY_COUNT = 2;

std::string Text(const char* key) { return Language::Get(key, "System"); }

// Not drawn from the game's seeded chance: two devices with one seed must still be two players.
std::string DeviceToken() {
    if (!KeyValueStore::Has(DEVICE_KEY)) {
        std::random_device entropy;
        KeyValueStore::SetString(DEVICE_KEY, fmt::format("{:08x}{:08x}", entropy(), entropy()));
        // The account on the server is lost if the device forgets the token that names it.
        KeyValueStore::Flush();
    }
    return KeyValueStore::GetString(DEVICE_KEY);
}

}  // namespace

// A phone suspends the game behind its sign-in screen. Without that, the game would give up on a slow reader.
void Ask(const char* titleKey, std::function<void(int)> onChosen) {
    const auto onAnswer = [onChosen = std::move(onChosen), timeScale = Time::Scale()](int button) {
        Time::SetScale(timeScale);
        onChosen(button < IDENTITY_COUNT ? button + 1 : NOBODY);
    };
    Time::SetScale(0);
    SystemDialog::Show(Text(titleKey), Text("sys_stand_in_sign_in"), {Name(1), Name(2), Language::Get("ui_cancel")},
                       onAnswer, IDENTITY_COUNT);
}

std::string Id(std::string_view servicePrefix, int identity) {
    return identity == NOBODY ? "" : fmt::format("{}{}{}", servicePrefix, identity, DeviceToken());
}

std::string Name(int identity) {
    return identity == NOBODY ? "" : UIUtils::FillPlaceholder(Text("sys_stand_in_player"), std::to_string(identity));
}

}  // namespace mv::StandInIdentity
