// Sending and claiming the spirit that friends give each other once a day.
#pragma once

#include "data/items/ShopNoticeData.h"
#include "engine/core/Routine.h"
#include "parse/Object.h"

namespace mv::SpiritGifts {

bool CanSendTo(const parse::ObjectPtr& user);
// Each ends once the player's record is saved.
Routine Send(parse::ObjectList friends);
// Credits the gifts into `credited` and takes them off the gift list.
Routine Claim(parse::ObjectList gifts, std::shared_ptr<ShopNoticeData> credited);
// Empties the gift list, and uses up the non-player friend's gift of the day whether it was listed or not. A gift that
// is no spirit stays on the server for a single claim.
Routine ClaimAll(std::shared_ptr<ShopNoticeData> credited);

}  // namespace mv::SpiritGifts
