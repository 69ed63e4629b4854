// The logged-in player's row itself, past the record's checked writes, for a test that lays out what the present game
// never writes: an older layout, an entry that declares no rule, a statistic set whatever its rule.
#pragma once

#include "parse/Object.h"
#include "parse/Users.h"

namespace mv {

// The one holder of the key that opens the player's row to writes of any name, besides the record's own road.
struct RawRecordRoad {
    static parse::Object& Row() { return *parse::Users::CurrentToWrite({}); }
};

inline parse::Object& RawRecord() { return RawRecordRoad::Row(); }

}  // namespace mv
