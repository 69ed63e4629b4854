// The alien's numbers above the board: its five stats, and the bars of hit points and mana.
#pragma once

#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "foundation/MinMax.h"

namespace mv {

class Label;
class NumberLabelEffect;
class Sprite;

class AlienStatPanel : public Node {
public:
    void ShowHP(const MinMax& hp, bool animated) { m_hp.Show(hp, animated); }
    void ShowMana(const MinMax& mana, bool animated) { m_mana.Show(mana, animated); }
    // A raised stat is shown in green.
    void ShowMeleeDamage(int damage, int modifier, bool isRaised);
    void ShowWeaponDamage(int damage, bool isRaised);
    void ShowArrowDamage(int damage, bool isRaised);
    void ShowPickupValues(int potion, int crystal);

protected:
    void OnCreate() override;

private:
    struct Bar {
        void Show(const MinMax& value, bool animated);

        Sprite* fill = nullptr;
        NumberLabelEffect* count = nullptr;
        Tween tween;
    };

    Bar m_hp;
    Bar m_mana;
};

}  // namespace mv
