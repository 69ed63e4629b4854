/*
 * Shows seven stats of the player's unit and lets a caller move their labels up or down. The label
 * list built in OnCreate is shared by all the methods, and its order is what links a stat to its
 * label.
 */
#include "ui/toolbars/StatToolbar.h"

#include "account/session/UserPlayer.h"
#include "engine/text/Label.h"
#include "foundation/Enum.h"

namespace mv {

MV_NODE_TYPE(StatToolbar);

void StatToolbar::OnCreate() {
    // Must keep the order of CARD_STAT_TYPE and of the values in UpdateStatToolbar, where labels
    // are matched by position alone.
    for (const char* stat : {"Health", "Energy", "Attack", "Weapon", "Arrow", "Potion", "Crystal"}) {
        m_labels.push_back(&Child(stat).Child<Label>("Value"));
    }
}

void StatToolbar::UpdateStatToolbar() {
    // Recalculates the stats first, so the values read below are current.
    UserPlayer::Instance().UpdatePlayerStat();
    const PlayerUnitStat& stat = UserPlayer::Instance().UnitStat();
    auto label = m_labels.begin();
    for (const int value : {stat.m_hp, stat.m_mana, stat.m_baseDamage, stat.m_weaponDamage, stat.m_arrowDamage,
                            stat.m_hpPotionValue, stat.m_manaPotionValue}) {
        (*label++)->SetText(std::to_string(value));
    }
}

void StatToolbar::SetStatLabelPosition(CARD_STAT_TYPE type, float posY) {
    // Types past the last label are ignored.
    if (ToIndex(type) < m_labels.size()) m_labels[ToIndex(type)]->SetY(posY);
}

void StatToolbar::SetStatLabelsPosition(float posY) {
    for (Label* label : m_labels) label->SetY(posY);
}

}  // namespace mv
