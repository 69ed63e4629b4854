// The stand-ins for the phone's services, reached through the game's agents.
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/text/Label.h"
#include "engine/text/TextBlock.h"
#include "engine/text/Utf8.h"
#include "foundation/Language.h"
#include "foundation/LanguageCode.h"
#include "services/crosspromo/CrossPromoAgent.h"
#include "services/gameservice/GameAgent.h"
#include "services/gameservice/SiwaAgent.h"
#include "services/notification/NotificationAgent.h"
#include "support/GameTest.h"

namespace mv {
namespace {

using StandInTest = GameTest;

TEST_F(StandInTest, ReadingThePolicyIsNotConsent) {
    // Filled by the subscription below, so it shows whether the address was handed over to be
    // opened.
    std::string opened;
    Application::UrlOpened().Subscribe(&Scenes::Active(), [&](const std::string& url) { opened = url; });
    CrossPromoAgent& agent = CrossPromoAgent::Instance();
    agent.showConsent("https://example.com/privacy");
    // Cancel is the button that opens the policy, and Confirm the one that consents. The step lets
    // the game handle the tap before the result is read.
    device.Tap("SystemDialog/Cancel");
    device.Step();
    EXPECT_EQ(opened, "https://example.com/privacy");
    EXPECT_FALSE(agent.isConsentGiven());
    // No program opens it without a window: the dialog says so, with the address.
    device.ExpectText("SystemDialog", "https://example.com/privacy");
    device.Tap("SystemDialog/Confirm");
    device.Step();
    EXPECT_TRUE(agent.isConsentGiven());
}

// The lines of a label's text as it is drawn.
std::vector<std::u32string> DrawnLines(const Label& label) {
    TextBlock block;
    // Lays the text out again with the label's own style and size, so the lines break where they
    // do on the screen. Colour codes are taken out first, as they are not drawn.
    block.Arrange(TextBlock::ReadColorCodes(label.Text()), label.Style(), label.Size());
    std::vector<std::u32string> lines;
    std::optional<float> lineY;
    for (const TextBlock::Letter& letter : block.letters) {
        // Letters carry a position but no line number, so a new height means a new line. The empty
        // optional differs from any height, so the first letter opens a line and back() has one to
        // add to.
        if (letter.pen.y != lineY) lines.emplace_back();
        lineY = letter.pen.y;
        // A line end counts for the position but is left out of the text, so a blank line comes
        // out empty.
        if (letter.character != '\n') lines.back() += letter.character;
    }
    return lines;
}

// In every language, the address shown where no program opens it starts a line, and whatever is too long for one line
// goes on at the next after its own punctuation.
TEST_F(StandInTest, ThePolicysAddressStartsALineAndBreaksOnlyAfterItsPunctuation) {
    const std::vector<std::string> addresses{"https://example.com/privacy",
                                             "https://www.example.com/legal/privacy-policy/mirthvane-games?lang=ja"};
    for (const LanguageCode code : Language::GetLanguages()) {
        ASSERT_TRUE(Language::SwitchLanguage(code));
        for (const std::string& address : addresses) {
            SCOPED_TRACE(fmt::format("{} {}", LanguageName(code), address));
            CrossPromoAgent::Instance().showConsent(address);
            device.Tap("SystemDialog/Cancel");
            device.Step();
            const auto& body = dynamic_cast<const Label&>(device.WaitFor("SystemDialog/DialogBody"));
            const std::vector<std::u32string> lines = DrawnLines(body);
            const std::u32string wanted = Utf8::Decode(address);
            // Looks for a line that the address begins with. Blank lines are excluded because any
            // text starts with an empty one. If the address began in the middle of a line, nothing
            // would be found and shown would stay empty.
            const auto first = std::ranges::find_if(
                lines, [&](const std::u32string& line) { return !line.empty() && wanted.starts_with(line); });
            std::u32string shown;
            for (auto line = first; line != lines.end() && shown.size() < wanted.size(); ++line) {
                // Checked before the next line is added, so back() is the last letter before the
                // break. An address that fits on one line skips this.
                if (!shown.empty()) EXPECT_NE(std::u32string_view(U"/.-?&=").find(shown.back()), std::u32string::npos);
                shown += *line;
            }
            std::string drawn;
            for (const std::u32string& line : lines) drawn += Utf8::Encode(line) + " | ";
            EXPECT_EQ(Utf8::Encode(shown), address) << "in the lines " << drawn;
            device.Tap("SystemDialog/Confirm");
            // The next round opens a dialog of the same name, so this one has to be gone before
            // its body is looked up.
            device.WaitForGone("SystemDialog");
        }
    }
    // The language is shared by the whole program, so it is set back for whatever runs next.
    Language::SwitchLanguage(LanguageCode::EN);
}

TEST_F(StandInTest, SigningInCanBeCancelledAndGivesEachIdentityItsOwnId) {
    GameAgent& agent = GameAgent::Instance();
    std::vector<std::string> ids;
    // Here Other is the button that cancels, while Confirm and Cancel choose two different
    // identities. Confirm comes twice to show that an identity keeps its id.
    for (const char* button : {"Other", "Confirm", "Cancel", "Confirm"}) {
        // The answer is called on cancelling too, with an empty id, so four rounds give four
        // entries.
        agent.connect([&](GSCode) { ids.push_back(agent.getAccountId()); });
        device.Tap(std::string("SystemDialog/") + button);
        device.Step(2);
        // The dialog must not leave the game's clock slowed or stopped.
        EXPECT_EQ(Time::Scale(), 1);
        // Signs out so that the next round asks again.
        agent.logout();
    }
    // Stops here if an answer is missing, before the entries are read by index.
    ASSERT_EQ(ids.size(), 4);
    EXPECT_EQ(ids[0], "");
    EXPECT_NE(ids[1], ids[2]);
    EXPECT_EQ(ids[1], ids[3]);
}

TEST_F(StandInTest, AppleVouchesOnlyForThisDevicesIdentities) {
    SiwaAgent& agent = SiwaAgent::Instance();
    agent.Login({});
    device.Tap("SystemDialog/Confirm");
    device.Step(2);
    std::vector<UserCredentialState> states;
    // The first id comes from the login above and the second was never given out here.
    for (const std::string& id : {agent.GetUserId(), std::string("stranger")}) {
        agent.CheckCredential(id, [&](UserCredentialState state) { states.push_back(state); });
        // The answer arrives through the callback after some frames. Waiting in each round keeps
        // the states in the order of the ids.
        device.Step(2);
    }
    EXPECT_EQ(states, (std::vector{UserCredentialState::Authorized, UserCredentialState::NotFound}));
}

TEST_F(StandInTest, AnAnnouncementShowsOnlyWhenThereIsOneAndMayLinkToTheShop) {
    CrossPromoAgent& agent = CrossPromoAgent::Instance();
    EXPECT_FALSE(agent.showInterstitial("Announcement"));
    // The text of this file in the home folder is the announcement. Without it the call above had
    // nothing to show.
    Files::WriteAtomically(device.Home() / "announcement.txt", "Half price today");
    std::string link;
    // The link is read inside the callback, which runs once the dialog is confirmed.
    EXPECT_TRUE(agent.showInterstitial("Announcement", [&] { link = agent.getDeepLinkData(); }));
    device.Tap("SystemDialog/Confirm");
    device.Step(2);
    EXPECT_EQ(link, R"({"host":"shop"})");
}

TEST_F(StandInTest, OnlyTheNotificationsThatFellDueShowOnReturning) {
    NotificationAgent& agent = NotificationAgent::Instance();
    agent.scheduleLocalNotification("Game", "soon", DateTime::Now() + TimeSpan::FromHours(1), {}, 100, "", "");
    agent.scheduleLocalNotification("Game", "late", DateTime::Now() + TimeSpan::FromHours(3), {}, 101, "", "");
    // Two hours in seconds: the first notification is now an hour overdue and the second still has
    // an hour to go.
    Time::ShiftDeviceClock(2 * 3600);
    // Cancelling is also the moment when those already due are shown, so the clock has to move
    // first.
    agent.cancelAllScheduledLocalNotifications();
    EXPECT_EQ(Scenes::Persistent().Child<Label>("ToastText").Text(), "Game: soon");
}

}  // namespace
}  // namespace mv
