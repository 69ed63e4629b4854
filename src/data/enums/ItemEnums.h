#pragma once

// The vocabulary of rewards, shops and promotions. The numbers are stored in tables and gifts.

namespace mv {

enum class SHOP_ITEM_TYPE {
    GEM,
    GOLD,
    COLOR_SPARK,
    SUPREME_SPARK,
    DNA_SET,
    POWER_CARD,
    SPIRIT,
    STAMINA,
    DNA_X,
    DNA_Y,
    DNA_Z,
    SMALL_SPARK,
    BIG_SPARK,
    DNA_SINGLE,
    BOLT_SPARK,
    GUILD_COIN,
    MYSTERIOUS_POUCH,
    EVENT_BOX
};

enum class SHOP_CURRENCY_TYPE { MONEY, GEM, GUILD_COIN };

enum class SHOP_ITEM_STATUS { NONE, POPULAR, POPULAR_2, BEST_DEAL, RECOMMENDED };

enum class IAP_ITEM_TYPE { NORMAL_ITEM, UNIQUE_ITEM };

enum class UNIQUE_ITEM_TYPE { ALIEN_POWER_SUIT };

enum class PROMOTION_TYPE { IAP, VIP, FREE_GEM, EVENT_IAP };

enum class FOLLOW_US_TYPE { NONE = -1, FACEBOOK, YOUTUBE, INSTAGRAM, TWITTER };

}  // namespace mv
