// The logged-in player's row itself, past the record's checked writes, for a test that lays out what the present game
// never writes: an older layout, an entry that declares no rule, a statistic set whatever its rule.
#pragma once

#include "parse/Object.h"
#include "parse/Users.h"

namespace mv {

inline parse::Object& RawRecord() { return *parse::Users::Current(); }

}  // namespace mv
