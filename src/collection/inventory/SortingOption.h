// The orders in which the inventory can list its cards. The numbers are stored on the device.
#pragma once

namespace mv {

enum class SORTING_OPTION { BY_COLOR, BY_POWER, BY_ENERGY, BY_LEVEL, BY_RARITY, BY_DATE, BY_IN_USE, TOTAL };

}  // namespace mv
