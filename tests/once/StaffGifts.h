// Staff gifts come from the operator's staff, here for the game's player.
#pragma once

#include <string>

#include "backend/ParseManager.h"
#include "driver/Backend.h"
#include "driver/OtherPlayer.h"
#include "parse/Query.h"
#include "support/Requests.h"

namespace mv {

// Registers a staff account under a random name and password through the backend's operator
// command, then sends gifts to the current player by logging in as that account. AreAllClaimed
// asks the server for the player's unclaimed gift requests and holds only when the query succeeded
// and came back empty, so a failed query counts as unclaimed.
class StaffGifts {
public:
    explicit StaffGifts(const Backend& backend) : m_password(parse::NewGuid()) {
        backend.Operate({"staff", "--user", m_name}, m_password + "\n");
    }
    void Send(int gems) const {
        OtherPlayer::LogIn(m_name, m_password).SendStaffGift(ParseManager::Instance().GetUserId(), gems);
    }
    static bool AreAllClaimed() {
        const auto open = Finished(parse::Query("GMGiftRequest")
                                       .WhereContains("ReceiverId", ParseManager::Instance().GetUserId())
                                       .WhereEqualTo("IsClaimed", false)
                                       .Find());
        return open.Succeeded() && open.Result().empty();
    }

private:
    std::string m_name = "staff-" + parse::NewGuid();
    std::string m_password;
};

}  // namespace mv
