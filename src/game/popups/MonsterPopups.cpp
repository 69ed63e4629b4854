// The two popups that present a robot. Both show it with the layout piece "game/Pieces#Robot".
#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "data/powers/MonsterPower.h"
#include "foundation/Language.h"
#include "foundation/TweenUtils.h"
#include "game/popups/PopupMonsterInfoUI.h"
#include "game/popups/PopupNewMonsterUI.h"
#include "units/monsters/TileMonster.h"

namespace mv {

MV_NODE_TYPE(PopupMonsterInfoUI);
MV_NODE_TYPE(PopupNewMonsterUI);

namespace {

struct StatusLook {
    STATUS_EFFECT_TYPE type;
    const char* icon;
    const char* wordKey;
};

// Effect types without an entry here are passed over by `ShowStatuses`, so a new status stays off
// the popup until it gets a look.
constexpr std::array STATUS_LOOKS{
    StatusLook{STATUS_EFFECT_TYPE::STUN, "eft_icon_stunner", "ui_status_stunned"},
    StatusLook{STATUS_EFFECT_TYPE::CONFUSE, "eft_icon_hypnotist", "ui_status_confused"},
    StatusLook{STATUS_EFFECT_TYPE::DAMAGE_MODIFIER, "eft_icon_enfeebler", "ui_status_weakened"},
    StatusLook{STATUS_EFFECT_TYPE::TARGETED_BY_WEAPON, "eft_icon_aim", "ui_status_aimed"},
};

Color NameColor(MONSTER_TYPE type) {
    if (type == MONSTER_TYPE::BOSS) return {1, 0.86f, 0, 1};
    if (type == MONSTER_TYPE::ELITE) return {1, 0.24f, 0.96f, 1};
    return {0.86f, 0.86f, 0.86f, 1};
}

// The active power goes first: a robot with both kinds shows the active one's text alone, and the
// "ui_none" word stands in when it has neither.
std::string PowerText(const TileMonster& monster) {
    if (const auto* power = monster.ActivePower()) return power->GetDescription(monster.IsBoss());
    if (const auto* power = monster.PassivePower()) return power->GetDescription(monster.IsBoss());
    return Language::Get("ui_none");
}

void ShowRobot(Node& popup, const TileMonster& monster) {
    // Keeps the picture in step with `PowerText`: an active power takes over the text, so it also
    // hides the blockers of a passive one.
    const bool showsBlockers =
        monster.ActivePower() == nullptr && monster.HasPassivePower(PASSIVE_MONSTER_POWER_TYPE::BLOCK_WEAPON);
    const bool isLarge = monster.SizeX() > 1;
    popup.Child("Figure").SetScale(isLarge ? 1.f : 1.6f);
    popup.Child<Sprite>("Picture").SetSprite(monster.RobotSpriteName());
    popup.Child("Blockers").SetActive(showsBlockers);
    popup.Child("BossShadow").SetActive(isLarge);
    popup.Child("RobotShadow").SetActive(!isLarge);
    popup.Child<Label>("Name").SetText(monster.MonsterName());
    popup.Child<Label>("Power").SetText(PowerText(monster));
}

}  // namespace

void PopupMonsterInfoUI::SetUnitInfo(const TileUnit& unit, bool extraInfo) {
    Node& indicator = Child("Indicator");
    // The tween of an earlier call has to end before y is reset. Left running, it would move the
    // arrow away from 0 again and compete with the one started below.
    Tweens::Kill(indicator);
    indicator.SetY(0);
    indicator.SetActive(extraInfo);
    if (extraInfo) TweenUtils::MoveBackForth(indicator, {0, 30}, 0.5f).SetEase(Ease::Linear);

    const auto* monster = dynamic_cast<const TileMonster*>(&unit);
    if (monster == nullptr) {
        spdlog::error("This unit isn't Robot");
        return;
    }
    ShowRobot(*this, *monster);
    Child<Label>("Name").SetColor(NameColor(monster->MonsterType()));
    Child<Label>("Health/Label").SetText(fmt::format("{}/{}", monster->Health(), monster->MaxHealth()));
    Child<Label>("Attack/Label").SetText(std::to_string(monster->Damage()));
    ShowStatuses(*monster);
}

void PopupMonsterInfoUI::PopupAboutToHide() {
    PopupUIBase::PopupAboutToHide();
    Tweens::Kill(Child("Indicator"));
}

void PopupMonsterInfoUI::ShowStatuses(const TileMonster& monster) {
    // The rows are reused from one robot to the next, so all go dark before the current effects
    // claim theirs.
    const std::vector<Node*> rows = NumberedChildren("Status");
    for (Node* row : rows) row->SetActive(false);
    auto row = rows.begin();
    for (const StatusEffect& effect : monster.StatusEffectList()) {
        const auto* const look = std::ranges::find(STATUS_LOOKS, effect.m_type, &StatusLook::type);
        // A skipped effect uses up no row: a stun, a type without a look and a confusion fill the
        // first two rows with no gap. Once the rows run out, later effects are dropped.
        if (look == STATUS_LOOKS.end() || row == rows.end()) continue;
        Node& status = **row++;
        status.SetActive(true);
        status.Child<Sprite>("Icon").SetSprite(look->icon);
        status.Child<Label>("Word").SetText(Language::Get(look->wordKey));
    }
}

void PopupNewMonsterUI::OnCreate() {
    PopupUIBase::OnCreate();
    BindButton("Previous", [this] { ShowMonster(m_index - 1); });
    BindButton("Next", [this] { ShowMonster(m_index + 1); });
}

// The popup keeps plain pointers and reads them again at each press of a button, so the robots
// must outlive its use of the list.
void PopupNewMonsterUI::SetMonsterData(std::vector<TileMonster*> monsters) {
    m_monsterList = std::move(monsters);
    Child("Navigation").SetActive(m_monsterList.size() > 1);
    ShowMonster(0);
}

void PopupNewMonsterUI::ShowMonster(int index) {
    const int count = static_cast<int>(m_monsterList.size());
    // Wraps at both ends. With 3 robots, Previous at 0 gives (-1 + 3) % 3 = 2, and Next at 2 gives
    // (3 + 3) % 3 = 0. An empty list would make this a remainder by zero.
    m_index = (index + count) % count;
    ShowRobot(*this, *m_monsterList[m_index]);
}

}  // namespace mv
