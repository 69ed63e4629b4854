/*
 * Acts as a second user of the backend through plain HTTP requests. The constructor, LogIn and Me
 * each fill in the id and the session token, and the other calls build on these two. Everything
 * sent to the server goes through Request, which adds the headers, waits for the answer and throws
 * on a failure, so a method of several steps stops at the first one refused.
 */
#include "driver/OtherPlayer.h"

#include <fmt/format.h>

#include <random>

#include "backend/DeploymentSettings.h"
#include "backend/ParseUtils.h"
#include "data/GameData.h"
#include "data/units/AlienCollectionData.h"
#include "foundation/Global.h"
#include "parse/Http.h"
#include "parse/Users.h"

namespace mv {

using nlohmann::json;

OtherPlayer::OtherPlayer(const std::string& name, int level, const std::string& alien) {
    std::random_device random;
    // Two random 32-bit values fill the first group and the end of the last, eight hex digits
    // each, so that every guest signs up under a guid of its own.
    const std::string guid = fmt::format("{:08x}-0000-4000-8000-0000{:08x}", random(), random());
    // The function's result is a string that itself holds JSON, hence the second parse. The token
    // is still empty during this call, so it goes out without a session; the requests below need
    // the one it brings.
    m_sessionToken = json::parse(Call("createAnonymous", {{"guid", guid}}).get<std::string>()).at("sessionToken");
    m_id = Request("GET", "users/me").at("objectId");
    Request("PUT", "users/" + m_id,
            {{"PlayerName", name},
             {"PlayerLevel", level},
             {"EquippedAlien", alien},
             {"AliensLevel", {{alien, 5}}},
             {"AliensStar", {{alien, 2}}},
             {"UserVersion", ParseUtils::CURRENT_USER_VERSION}});
}

std::string OtherPlayer::RosterAlien(int place) {
    const AlienCollectionData& roster = *Global::AlienCollectionData;
    // The remainder wraps the place: in a roster of 8, place 10 gives the alien at index 2.
    return roster.FindAlienData(place % roster.GetTotalAliens())->m_alienId;
}

OtherPlayer OtherPlayer::LogIn(const std::string& username, const std::string& password) {
    OtherPlayer player;
    const json user = player.Request("POST", "login", {{"username", username}, {"password", password}});
    player.m_id = user.at("objectId");
    player.m_sessionToken = user.at("sessionToken");
    return player;
}

OtherPlayer OtherPlayer::Me() {
    OtherPlayer me;
    me.m_id = parse::Users::Current()->ObjectId();
    me.m_sessionToken = parse::Users::SessionToken();
    return me;
}

json OtherPlayer::PointerTo(const std::string& userId) {
    return {{"__type", "Pointer"}, {"className", "_User"}, {"objectId", userId}};
}

json OtherPlayer::Request(const std::string& method, const std::string& path, const json& body) const {
    const ServerAccess& server = DeploymentSettings::Current().production;
    parse::HttpRequest request{method,
                               server.url + path,
                               {"Content-Type: application/json", "X-Parse-Application-Id: " + server.appId,
                                "X-Parse-Client-Key: " + server.clientKey},
                               body.is_null() ? "" : body.dump()};
    if (!m_sessionToken.empty()) request.headers.push_back("X-Parse-Session-Token: " + m_sessionToken);
    const auto sent = parse::Http::Instance().Send(request);
    // The answer is read only after this, which lets callers use Request as a plain blocking call.
    parse::Http::Instance().Drain();
    // Integer division accepts 200 to 299: 201 gives 2 and passes, 404 gives 4 and throws with the
    // server's answer in the message.
    if (sent.Result().status / 100 != 2)
        throw std::runtime_error(fmt::format("{} {}: {}", method, path, sent.Result().body));
    return json::parse(sent.Result().body);
}

json OtherPlayer::Call(const std::string& function, const json& parameters) const {
    return Request("POST", "functions/" + function, parameters).at("result");
}

json OtherPlayer::Find(const std::string& className, const json& where) const {
    // The condition is JSON, whose quotes and braces have to be escaped to stand in a URL.
    return Request("GET", fmt::format("classes/{}?where={}", className, parse::Http::EscapeUrlPart(where.dump())))
        .at("results");
}

void OtherPlayer::Invite(const std::string& userId) const {
    Request("POST", "classes/FriendRequest",
            {{"Sender", PointerTo(m_id)}, {"Receiver", PointerTo(userId)}, {"RequestState", 0}});
}

void OtherPlayer::AddFriend(const std::string& userId) const {
    // AddUnique keeps the list free of duplicates when the friend is already in it. Only this
    // player's own list changes.
    Request("PUT", "users/" + m_id, {{"FriendIds", {{"__op", "AddUnique"}, {"objects", json::array({userId})}}}});
}

void OtherPlayer::AcceptRequestOf(const OtherPlayer& asker) const {
    // The asker creates the request under its own session; this player then accepts that same row
    // by the id the server returned, moving RequestState from 0 to 1.
    const json request =
        asker.Request("POST", "classes/FriendRequest",
                      {{"Sender", PointerTo(asker.Id())}, {"Receiver", PointerTo(m_id)}, {"RequestState", 0}});
    Request("PUT", "classes/FriendRequest/" + request.at("objectId").get<std::string>(), {{"RequestState", 1}});
}

void OtherPlayer::SendSpirit(const std::string& userId) const {
    const json item = ParseUtils::CreateNPCGiftRequest(Global::GameData->SEND_SPIRITS_COUNT)->Get("Item");
    Request("POST", "classes/GiftRequest",
            {{"Sender", PointerTo(m_id)}, {"Receiver", PointerTo(userId)}, {"RequestState", 0}, {"Item", item}});
}

void OtherPlayer::SendStaffGift(const std::string& userId, int gems) const {
    // Item is sent as a text holding JSON, not as an object. The doubled braces are fmt's escapes:
    // 50 gems give {"Value":50,"ItemType":0,"Tag":-1}.
    Request("POST", "classes/GMGiftRequest",
            {{"Title", "Sorry"},
             {"ShortMessage", ""},
             {"Message", "For the trouble"},
             {"IsClaimed", false},
             {"ReceiverId", userId},
             {"Item", fmt::format(R"({{"Value":{},"ItemType":0,"Tag":-1}})", gems)}});
}

}  // namespace mv
