/*
 * Plays the part of the Play Games service with a picked identity and the key-value store.
 * m_identity is the current player, 0 while signed out; ids, names and credentials are derived
 * from it when asked for. Both ways of signing in end in FinishSignIn, which also remembers the
 * identity for a later silent sign-in. Achievement progress and saved data are written and read
 * back through OwnKey, and the achievement screen reads the same progress as getAchievements.
 */
#include "desktop/PlayGamesPlugin.h"

#include <fmt/format.h>

#include "data/missions/AchievementBase.h"
#include "desktop/StandInIdentity.h"
#include "desktop/SystemDialog.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/widgets/ScrollArea.h"
#include "foundation/AndroidInputHandler.h"
#include "foundation/Global.h"
#include "foundation/Language.h"
#include "services/gameservice/GServiceAndroid.h"

namespace mv {
namespace {

constexpr const char* LAST_IDENTITY_KEY = "StandInPlayGamesIdentity";
constexpr float COMPLETE = 100;
constexpr float ROW_STEP = 84;

std::string Text(const char* key) { return Language::Get(key, "System"); }

// The pointers are borrowed from Global::QuestList, so they are good while its quests live;
// callers gather them afresh and drop them after use.
std::vector<const AchievementBase*> OnlineQuests() {
    std::vector<const AchievementBase*> quests;
    for (const auto& quest : Global::QuestList) {
        if (quest->GetIsOnlineAchievement()) quests.push_back(quest.get());
    }
    return quests;
}

}  // namespace

PlayGamesPlugin::PlayGamesPlugin() : NativePlugin(GServiceAndroid::GPG_PLUGIN) {
    for (const char* method :
         {"buildLibrary", "setAccessTypeOffline", "configure", "setRequestServerAuthCode", "submitScore"}) {
        Offer(method, [](const NativeArgs&) {});
    }
    OfferAccount();
    OfferProgress();
}

void PlayGamesPlugin::OfferAccount() {
    Offer("signInSilently", [this](const NativeArgs& args) {
        // With false as the argument the identity is 0, and the sign-in fails without a look at
        // the stored one.
        FinishSignIn(NativeArg<bool>(args, 0) ? KeyValueStore::GetInt(LAST_IDENTITY_KEY) : 0);
    });
    Offer("signIn", [this](const NativeArgs&) {
        StandInIdentity::Ask("sys_stand_in_sign_in_title", [this](int identity) { FinishSignIn(identity); });
    });
    Offer("signOut", [this](const NativeArgs&) {
        m_identity = 0;
        // With the stored identity gone, the next silent sign-in does not bring this player back.
        KeyValueStore::Remove(LAST_IDENTITY_KEY);
        Answer("onSignOutResult", {true});
    });
    OfferQuery("isSignedIn", [this](const NativeArgs&) { return m_identity != 0; });
    OfferQuery("getPlayerId", [this](const NativeArgs&) { return PlayerId(); });
    OfferQuery("getGoogleId", [this](const NativeArgs&) { return PlayerId(); });
    OfferQuery("getPlayerName", [this](const NativeArgs&) { return PlayerName(); });
    OfferQuery("getIdToken", [this](const NativeArgs&) { return StandInIdentity::Credential(PlayerId()); });
    Offer("getServerAuthCode", [this](const NativeArgs&) {
        Answer("onRequestAuthCodeResult", {true, StandInIdentity::Credential(PlayerId())});
    });
}

void PlayGamesPlugin::OfferProgress() {
    Offer("submitAchievement", [this](const NativeArgs& args) {
        // Replaces the earlier value, even a higher one; COMPLETE or more counts as done.
        KeyValueStore::SetFloat(OwnKey(NativeArg<std::string>(args, 0)),
                                static_cast<float>(NativeArg<double>(args, 1)));
    });
    Offer("getAchievements", [this](const NativeArgs&) {
        std::vector<std::string> groups;
        for (const AchievementBase* quest : OnlineQuests()) {
            const float progress = Progress(quest->m_onlineId);
            // Four fields for each quest, and the quests are joined by commas too, so the text is
            // one flat list to be read in fours: two quests give eight fields. The time is that of
            // the query, since none is stored, and its parts are split by spaces so as to add no
            // commas.
            groups.push_back(fmt::format("{},{},{},{}", quest->m_onlineId, progress, progress >= COMPLETE,
                                         DateTime::Now().FormatLocal("%Y %m %d %H %M %S")));
        }
        Answer("onGetAchievementResult", {fmt::format("{}", fmt::join(groups, ","))});
    });
    Offer("showAchievement", [this](const NativeArgs&) { ShowAchievements(); });
    Offer("showLeaderboard", [](const NativeArgs&) { SystemDialog::ShowToast(Text("sys_stand_in_leaderboard")); });
    Offer("writeData", [this](const NativeArgs& args) {
        // The prefix keeps saved data apart from progress: a save named "a" is passed to OwnKey as
        // "data/a", an achievement "a" as plain "a". readData must use the same prefix.
        KeyValueStore::SetString(OwnKey("data/" + NativeArg<std::string>(args, 0)), NativeArg<std::string>(args, 1));
        Answer("onWriteDataResult", {true});
    });
    Offer("readData", [this](const NativeArgs& args) {
        Answer("onReadDataResult", {true, KeyValueStore::GetString(OwnKey("data/" + NativeArg<std::string>(args, 0)))});
    });
}

void PlayGamesPlugin::FinishSignIn(int identity) {
    m_identity = identity;
    // A failed or cancelled sign-in clears m_identity but leaves the stored one, so a later silent
    // sign-in can still use it.
    if (identity != 0) {
        KeyValueStore::SetInt(LAST_IDENTITY_KEY, identity);
        KeyValueStore::Flush();
    }
    Answer("onSignInResult", {identity != 0, "stand-in"});
}

void PlayGamesPlugin::ShowAchievements() const {
    auto& screen = Scenes::Persistent().Instantiate("desktop/Services#Achievements");
    screen.Child<Label>("Player").SetText(PlayerName());
    const auto close = [&screen] { screen.Destroy(); };
    screen.Child<Button>("CloseAchievements").Clicked.Subscribe(&screen, close);
    AndroidInputHandler::Instance().SystemBackButtonClicked.Subscribe(&screen, close);

    auto& list = screen.Child<ScrollArea>("List");
    float length = 0;
    for (const AchievementBase* quest : OnlineQuests()) {
        Node& row = list.Content().Instantiate("desktop/Services#Achievement");
        // Half a step down into the row's own slot: the first row is at -42, the second at -126,
        // and so on by 84.
        row.SetY(-length - ROW_STEP / 2);
        row.Child<Label>("Title").SetText(quest->GetTitle());
        row.Child<Sprite>("Star").SetSprite(Progress(quest->m_onlineId) >= COMPLETE ? "ui_star_on" : "ui_star_off");
        length += ROW_STEP;
    }
    // The sum of the steps: 252 for three quests, 0 for none.
    list.SetContentLength(length);
}

std::string PlayGamesPlugin::PlayerId() const { return StandInIdentity::Id("gp", m_identity); }

std::string PlayGamesPlugin::PlayerName() const { return StandInIdentity::Name(m_identity); }

float PlayGamesPlugin::Progress(const std::string& achievementId) const {
    return KeyValueStore::GetFloat(OwnKey(achievementId));
}

}  // namespace mv
