/*
 * Fills the popup in one call from the alien's data and the player's record of that alien. The
 * stats come from a table that pairs the name of a row's node with a pointer to a stat member, so
 * a single loop writes every base value and its bonus.
 */
#include "game/popups/PopupAlienInfoUI.h"

#include "account/session/UserPlayer.h"
#include "backend/ParseManager.h"

namespace mv {

MV_NODE_TYPE(PopupAlienInfoUI);

namespace {

constexpr std::array STAT_ROWS{
    std::pair{"Hp", &PlayerUnitStat::m_hp},
    std::pair{"Energy", &PlayerUnitStat::m_mana},
    std::pair{"Attack", &PlayerUnitStat::m_baseDamage},
    std::pair{"Weapon", &PlayerUnitStat::m_weaponDamage},
    std::pair{"Arrow", &PlayerUnitStat::m_arrowDamage},
    std::pair{"Potion", &PlayerUnitStat::m_hpPotionValue},
    std::pair{"Crystal", &PlayerUnitStat::m_manaPotionValue},
};

}  // namespace

void PopupAlienInfoUI::SetAlienInfo(const AlienData& alienData, bool inGame) {
    const AlienLevelInfo rank = ParseManager::Instance().GetAlienLevelInfo(alienData.m_alienId);
    SetTitle(alienData.GetAlienName());
    Child<Sprite>("Picture").SetSprite(alienData.GetAlienSpriteName());
    Child<Label>("Level/Label").SetText(std::to_string(rank.level));
    Child<Label>("Stars/Label").SetText(std::to_string(rank.star));
    Child<Label>("Description").SetText(alienData.GetDescription());

    const PlayerUnitStat added = PlayerUnitStat::Subtraction(UserPlayer::Instance().UnitStat(), alienData.m_baseStat);
    for (const auto& [name, stat] : STAT_ROWS) {
        Node& row = Child(name);
        row.Child<Label>("Value").SetText(std::to_string(alienData.m_baseStat.*stat));
        auto& bonus = row.Child<Label>("Bonus");
        bonus.SetActive(inGame);
        // A base of 10 raised to 13 reads "+3"; no gain, or a loss, reads "-". The text is set
        // even where `inGame` is false and the label hidden.
        bonus.SetText(added.*stat > 0 ? "+" + std::to_string(added.*stat) : "-");
    }
}

}  // namespace mv
