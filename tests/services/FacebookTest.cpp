/*
 * Checks that fetching the player's profile picture is retried up to three times and that
 * subscribers hear of each try. Spoiled answers stand in for the network, and stepping the device
 * lets the tries run.
 */
#include "desktop/DesktopSignIns.h"
#include "services/facebook/FBManager.h"
#include "support/GameTest.h"
#include "support/Requests.h"

namespace mv {
namespace {

using namespace std::string_literals;

// The s suffix takes the length from the literal. Without it the string would end at the first
// zero byte and the picture would be cut short.
const std::string ONE_PIXEL_PNG =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01"
    "\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\x60\x60\x60\x00"
    "\x00\x00\x04\x00\x01\xf6\x17\x38\x55\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82"s;

class SdkWithPictures : public DesktopFacebookSdk {
    std::optional<FacebookAccessToken> CurrentAccessToken() const override {
        return FacebookAccessToken{"me", "token"};
    }
    // The address ends in the user's id, "me", so the answers spoiled for "/me" below meet the
    // request for the picture.
    std::string PictureUrl(const std::string& userId) const override { return "http://pictures.example/" + userId; }
};

TEST_F(GameTest, AProfilePictureIsTriedThreeTimesAndEveryTryIsReported) {
    FBManager& facebook = FBManager::Instance();
    facebook.SetSdk(std::make_shared<SdkWithPictures>());
    facebook.Start(facebook.InitFB(std::make_shared<FBRequestResult>()));
    device.Step(2);
    std::vector<bool> answers;
    facebook.FBManagerSelfPictureCallback.Subscribe(
        &Scenes::Active(), [&](const FBManager::Picture& picture) { answers.push_back(picture != nullptr); });

    Spoil("GET", "/me", Rubbish());
    facebook.FetchUserProfilePicture();
    device.Step(10);
    // Three failed tries, then no more. The exchange also empties answers for the second half of
    // the test.
    EXPECT_EQ(std::exchange(answers, {}), std::vector(3, false));

    Spoil("GET", "/me", ServerError());
    facebook.FetchUserProfilePicture();
    // This has to follow the fetch: the first try meets the server error, and the changed answer
    // is in place before the device steps on to the second, hence one false and one true.
    Spoil("GET", "/me", {.answer = parse::HttpResponse{200, ONE_PIXEL_PNG}});
    device.Step(10);
    EXPECT_EQ(answers, (std::vector{false, true}));
    EXPECT_TRUE(facebook.UserPicTexture());
}

}  // namespace
}  // namespace mv
