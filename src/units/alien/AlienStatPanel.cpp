/*
 * Puts the alien's stats on screen from the values it is handed, and keeps no copy of the unit's
 * state. OnCreate finds the parts of both bars and must run before hit points or mana are shown,
 * since Bar::Show uses those pointers unchecked. The stat chips are looked up by name on each call
 * instead.
 */
#include "units/alien/AlienStatPanel.h"

#include "engine/render/Sprite.h"
#include "game/effects/NumberLabelEffect.h"

namespace mv {
namespace {

constexpr float BAR_DURATION = 0.15f;
constexpr Color RAISED_COLOR{0, 1, 0, 1};
constexpr Color EMPTY_COLOR{1, 0, 0, 1};

void ShowStat(Node& chip, int value, bool isRaised) {
    auto& label = chip.Child<Label>("Value");
    label.SetText(std::to_string(value));
    label.SetColor(isRaised ? RAISED_COLOR : Color::White());
}

}  // namespace

MV_NODE_TYPE(AlienStatPanel);

void AlienStatPanel::OnCreate() {
    m_hp.fill = &Child<Sprite>("HP/Fill");
    m_hp.count = &Child<NumberLabelEffect>("HP/Count");
    m_mana.fill = &Child<Sprite>("Mana/Fill");
    m_mana.count = &Child<NumberLabelEffect>("Mana/Count");
    // The colour follows the number as the label counts, so mana turns red when the shown value
    // reaches 0.
    m_mana.count->OnNumberLabelEffectUpdateCallback.Subscribe(
        this, [](NumberLabelEffect& count) { count.SetColor(count.GetValue() > 0 ? Color::White() : EMPTY_COLOR); });
}

void AlienStatPanel::Bar::Show(const MinMax& value, bool animated) {
    // An older tween left running would overwrite the fill set below.
    tween.Kill();
    if (!animated) {
        fill->SetFill(value.GetPercent());
        count->SetValue(value.GetMin(), value.m_max);
        return;
    }
    tween = Tweens::Value(*fill, fill->Fill(), value.GetPercent(), BAR_DURATION, [this](float fraction) {
                fill->SetFill(fraction);
            }).SetEase(Ease::Linear);
    // Only the current value is passed here; a changed maximum reaches the label through the path
    // without animation.
    count->UpdateValue(value.m_min);
}

void AlienStatPanel::ShowMeleeDamage(int damage, int modifier, bool isRaised) {
    ShowStat(Child("Melee"), damage, isRaised);
    auto& extra = Child<Label>("ExtraAttack");
    // A zero or negative modifier is hidden.
    extra.SetActive(modifier > 0);
    extra.SetText("+ " + std::to_string(modifier));
}

void AlienStatPanel::ShowWeaponDamage(int damage, bool isRaised) { ShowStat(Child("Weapon"), damage, isRaised); }

void AlienStatPanel::ShowArrowDamage(int damage, bool isRaised) { ShowStat(Child("Arrow"), damage, isRaised); }

void AlienStatPanel::ShowPickupValues(int potion, int crystal) {
    ShowStat(Child("Potion"), potion, false);
    ShowStat(Child("Crystal"), crystal, false);
}

}  // namespace mv
