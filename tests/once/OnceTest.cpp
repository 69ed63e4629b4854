// Every write counts once and every claim is credited once, whatever becomes of the answers: played through a proxy
// that drops, cuts or holds an answer after the server has carried the request out.
#include "data/cards/PowerCardFactory.h"
#include "driver/Guilds.h"
#include "guild/service/GuildManager.h"
#include "guild/service/GuildUtils.h"
#include "support/FaultProxy.h"
#include "support/OnlineTest.h"
#include "support/Requests.h"

namespace mv {
namespace {

using Spoil = FaultProxy::Spoil;

// The game gives up on an answer after this, and a late one comes after that.
constexpr std::chrono::seconds PATIENCE{3};
constexpr std::chrono::seconds LATENESS{5};

// An answer lost after the server carried the request out: dropped (and repeated by the transport when the connection
// had served before), cut in half, or late.
const std::vector<std::pair<const char*, Spoil>> LOST_ANSWERS{
    {"dropped", Spoil::Drop}, {"cut", Spoil::Cut}, {"late", Spoil::Hold}};

GuildManager& Guilds() { return GuildManager::Instance(); }

// The player's game, through the proxy before the backend.
class ProxiedTest : public GameTest {
protected:
    explicit ProxiedTest(const Backend& backend) : m_backend(backend), proxy(backend.SettingsFile()) {}

    void SetUp() override {
        StartAsVeteran(device, "Nova", m_backend);
        device.RelaunchWith(proxy.SettingsFile());
        WaitForScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
        parse::Http::Instance().SetTimeout(PATIENCE);
    }
    void TearDown() override {
        parse::Http::Instance().SetTimeout(parse::Http::DEFAULT_TIMEOUT);
        GameTest::TearDown();
    }

    static ParseManager& Player() { return ParseManager::Instance(); }

    void SpoilNext(const std::string& part, Spoil spoil) { proxy.SpoilNext(part, spoil, 1, LATENESS); }

    void Await(const std::shared_ptr<ParseResult>& result, const char* what) {
        device.WaitUntil([&] { return result->IsCompleted; }, what);
    }
    void Run(Routine routine) {
        const RoutineHandle running = Guilds().Start(std::move(routine));
        device.WaitUntil([&] { return !running.IsRunning(); }, "the guild's answer");
    }
    // A purchase of one gem's worth, which saves the whole record's counters.
    void Purchase() {
        Player().SetGem(-1, /*relative=*/true);
        const auto saved = std::make_shared<ParseResult>();
        Player().Start(Player().SaveUser(saved));
        Await(saved, "the purchase");
        EXPECT_TRUE(saved->Success);
    }
    void CloseEveryPopup() {
        for (device.Wait(1); PopupManager::Current().PopupCount() > 0; device.Wait(1)) device.Back();
    }

    const Backend& m_backend;
    FaultProxy proxy;
};

class Once : public ProxiedTest {
protected:
    Once() : ProxiedTest(Backend::Shared()) {}
};

// A new week is everybody's, so these have a backend of their own.
class OnceWeekly : public ProxiedTest {
protected:
    OnceWeekly() : ProxiedTest(OwnBackend()) {}
    static Backend& OwnBackend() {
        static Backend backend;
        return backend;
    }
};

TEST_F(Once, ACardPackWhoseAnswerIsLostAddsItsCardOnce) {
    for (const auto& [name, spoil] : LOST_ANSWERS) {
        SCOPED_TRACE(name);
        const size_t cards = StoredUser()->Get("CardInventory").size();
        const int sent = proxy.Reached("PUT /parse/users");
        SpoilNext("PUT /parse/users", spoil);
        const auto purchase = std::make_shared<ParseResult>();
        const PowerCardPtr card =
            PowerCardFactory::CreateNewPowerCardData(POWER_CARD_RARITY::RARE, POWER_CARD_COLOR::RED);
        Player().Start(Player().GainPowerCards({card}, 30, /*isSpirit=*/true, purchase));
        if (spoil == Spoil::Drop) {
            Await(purchase, "the purchase");
            EXPECT_GT(proxy.Reached("PUT /parse/users"), sent + 1) << "The transport did not repeat the request";
        } else {
            // Whether it was saved is not known, so the game offers to save again.
            device.WaitFor("MESSAGE_BOX");
            device.Tap("MESSAGE_BOX/Confirm");
            Await(purchase, "the purchase again");
        }
        EXPECT_TRUE(purchase->Success);
        EXPECT_EQ(StoredUser()->Get("CardInventory").size(), cards + 1);
    }
}

TEST_F(Once, AGuildRewardWhoseAnswerIsLostIsShownAndKept) {
    const OtherPlayer leader("Orion");
    Run(GuildManager::JoinGuild(std::make_shared<ParseGuildResult>(), FoundGuild(leader, "Keepers")));
    Run(Guilds().InitGuildManager());
    for (const auto& [name, spoil] : LOST_ANSWERS) {
        SCOPED_TRACE(name);
        WinForGuild(OtherPlayer::Me(), Guilds().Constants().killMissionRequirement, 0);
        const int sparks = Player().GetBoltSpark();
        OpenGuildPopup(device);
        device.Tap("RewardButton");
        device.WaitFor("GUILD_REWARD/List/Entry0");
        SpoilNext("functions/claimRewards", spoil);
        device.Tap("GUILD_REWARD/ClaimAll");
        device.WaitFor("REWARD");
        const int paid = sparks + Guilds().Constants().killRewardCount;
        EXPECT_EQ(Player().GetBoltSpark(), paid);
        CloseEveryPopup();
        Purchase();
        EXPECT_EQ(StoredUser()->GetInt("BoltSpark"), paid);
    }
}

TEST_F(OnceWeekly, AChestWhoseAnswerIsLostIsShownAndKept) {
    OpenGuildPopup(device);
    FoundOwnGuild(device, "Skylarks");
    const OtherPlayer member("Mira");
    member.Call("joinGuild", {{"GuildId", Guilds().Guild()->ObjectId()}});
    for (const auto& [name, spoil] : LOST_ANSWERS) {
        SCOPED_TRACE(name);
        BuyCardsForGuild(member, Guilds().GetChestRequirement(1));
        PassWeek(device);
        OpenGuildPopup(device);
        CloseEveryPopup();
        OpenGuildPopup(device);
        device.Tap("GUILD/Tab3");
        device.WaitFor("ClaimChest");
        const int gold = Player().GetGold();
        SpoilNext("functions/claimChest", spoil);
        device.Tap("ClaimChest");
        device.WaitFor("REWARD");
        const int paid = gold + Guilds().GetChestReward(GUILD_CHEST_TYPE::LUCKY, 2).gold;
        EXPECT_EQ(Player().GetGold(), paid);
        CloseEveryPopup();
        Purchase();
        EXPECT_EQ(StoredUser()->GetInt("Gold"), paid);
    }
}

}  // namespace
}  // namespace mv
