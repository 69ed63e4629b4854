// What the popup stack and the toolbars ask of the shop popups, without knowing their classes.
#pragma once

namespace mv {

// The popup of the kind `GOLD_SHOP`.
class CurrencyShop {
public:
    virtual ~CurrencyShop() = default;
    virtual void SetValueNeeded(int value) = 0;
};

// The popup of the kind `SHOP_ALL`.
class MainShop {
public:
    virtual ~MainShop() = default;
    virtual void JumpToGold() = 0;
    virtual void JumpToGem() = 0;
};

}  // namespace mv
