// Claims that the server takes before the record credits them, such as staff gifts and event boxes. Each is noted on
// the device before it is sent, and forgotten once the record lists it (PlayerRecord::HoldsClaim) or the server is
// seen not to have taken it. A look at the server credits a noted claim that it took and that the record does not
// list, so that a claim whose answer was lost, or whose game ended before the credit, is received once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mv::ClaimsUnderWay {

inline constexpr std::string_view STAFF_GIFTS = "StaffGifts";
inline constexpr std::string_view EVENT_BOXES = "EventBoxes";

std::vector<std::string> Of(std::string_view kind);
// On the disk at once, so that it outlives the game.
void Note(std::string_view kind, const std::string& claimId);
void Forget(std::string_view kind, const std::string& claimId);

}  // namespace mv::ClaimsUnderWay
