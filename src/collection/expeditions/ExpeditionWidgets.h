// The small parts of the craft and assign popups.
#pragma once

#include <string>

#include "engine/render/Sprite.h"

namespace mv {

class ShopItem;

// A seat in a craft. Its layout is "collection/ExpeditionPieces#Seat".
class AlienCargoUI : public Sprite {
public:
    // Without a level, the picture alone.
    void SetAlienCargoUI(const std::string& alienId, std::optional<int> level = std::nullopt);
    void SetAsEmptyCargo();
    void SetCargoAsGold(bool isGold) { SetSprite(isGold ? "ui_plate_frm_19_b" : "ui_plate_frm_19_a"); }
};

// One kind of loot, with its name. Its layout is "collection/ExpeditionPieces#Loot".
class LootIcon : public Node {
public:
    void SetLootIcon(const ShopItem& item);
};

// The plate that tells of the bonus aliens. Its layout is "collection/ExpeditionPieces#Bonus".
class BonusPlateUI : public Sprite {
public:
    // It turns gold once the bonus is earned.
    void SetIsEarned(bool isEarned);

protected:
    void OnCreate() override;
};

}  // namespace mv
