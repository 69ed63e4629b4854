// Sending and claiming the spirit that friends give each other once a day.
#pragma once

#include "data/items/ShopNoticeData.h"
#include "engine/core/Routine.h"
#include "parse/Object.h"

namespace mv::SpiritGifts {

bool CanSendTo(const parse::ObjectPtr& user);
// Both end once the player's record is saved.
Routine Send(parse::ObjectList friends);
// Credits the gifts into `credited` and takes them off the gift list.
Routine Claim(parse::ObjectList gifts, std::shared_ptr<ShopNoticeData> credited);

}  // namespace mv::SpiritGifts
