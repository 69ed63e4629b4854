// Somebody else who plays on the same backend. The game's single instances allow only one device, so this player speaks
// the REST protocol directly.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace mv {

// Needs a launched device. A request that the backend refuses throws.
class OtherPlayer {
public:
    // Signs up as a guest, with the first alien unless another's id is given.
    explicit OtherPlayer(const std::string& name, int level = 12, const std::string& alien = "alien_1");
    static OtherPlayer LogIn(const std::string& username, const std::string& password);
    // The game's own player, for requests in its name.
    static OtherPlayer Me();

    const std::string& Id() const { return m_id; }
    // The id of the alien at that place of the roster, counted round it, so that any number of players have aliens
    // of the tables.
    static std::string RosterAlien(int place);
    static nlohmann::json PointerTo(const std::string& userId);

    nlohmann::json Request(const std::string& method, const std::string& path,
                           const nlohmann::json& body = nullptr) const;
    // Gives the cloud function's result.
    nlohmann::json Call(const std::string& function, const nlohmann::json& parameters = nlohmann::json::object()) const;
    // The rows of a class that this player may read.
    nlohmann::json Find(const std::string& className, const nlohmann::json& where) const;

    void Invite(const std::string& userId) const;
    // Counts that player among this one's friends, as the game does on accepting their request.
    void AddFriend(const std::string& userId) const;
    // Accepts a friend request that `asker` sends, so that the server counts this player among the asker's friends
    // at once; the asker's game adds them to its list when it next looks at its friends.
    void AcceptRequestOf(const OtherPlayer& asker) const;
    // The server takes spirit only from a friend.
    void SendSpirit(const std::string& userId) const;
    // A gift of gems from the staff, as the support tool sends it; this player must be staff.
    void SendStaffGift(const std::string& userId, int gems) const;

private:
    OtherPlayer() = default;

    std::string m_id;
    std::string m_sessionToken;
};

}  // namespace mv
