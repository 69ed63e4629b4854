/*
 * Fills grid cells from the player's record and shows where each alien is engaged. `SetAlien`
 * takes a snapshot of level, stars and alien data, which the accessors then return, so it has to
 * be called again after the record changes. The mission state is set separately by the owner of
 * the grid, usually with the result of `CraftCarrying`.
 */
#include "collection/aliens/AlienSlot.h"

#include <fmt/format.h>

#include "backend/ParseManager.h"
#include "data/missions/ExpeditionCollectionData.h"
#include "data/units/AlienCollectionData.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "foundation/AudioManager.h"
#include "foundation/Enum.h"
#include "foundation/Global.h"
#include "foundation/Language.h"

namespace mv {
namespace {

constexpr float PRESSED_SCALE = 0.9f;
constexpr float SCALE_DURATION = 0.2f;
constexpr Color UNSELECTABLE{0.5f, 0.5f, 0.5f, 1};

std::string BadgeSprite(ALIEN_MISSION_STATE state) {
    if (state == ALIEN_MISSION_STATE::NONE) return {};
    // IN_USE has an icon of its own; the other states pick theirs by the enum's number, so
    // renumbering the enum changes the icons.
    return state == ALIEN_MISSION_STATE::IN_USE ? "icon_alien_inuse" : fmt::format("ui_icon_expe_{}", ToInt(state));
}

}  // namespace

MV_NODE_TYPE(AlienSlot);

std::string ShortLevelText(int level) { return fmt::format("{} {}", Language::Get("ui_level_short"), level); }

// Searches the crew of each expedition in list order and stops at the first match. The state comes
// from the craft's type, not from the alien.
ALIEN_MISSION_STATE CraftCarrying(const std::string& alienId) {
    for (const ExpeditionData& expedition : Global::ExpeditionCollectionData->m_dataList) {
        for (const ExpeditionAlien& alien :
             ParseManager::Instance().GetExpeditionAlienDict(expedition.m_expeditionId)) {
            if (alien.id == alienId) return ExpeditionCollectionData::GetAlienMissionState(expedition.m_craftType);
        }
    }
    return ALIEN_MISSION_STATE::NONE;
}

void AlienSlot::FillWithHatchedAliens(const std::vector<AlienSlot*>& slots) {
    auto next = slots.begin();
    for (const AlienData& alien : Global::AlienCollectionData->m_alienList) {
        // Level 0 means not hatched. Slots left over keep their content, and aliens beyond the
        // last slot are passed over.
        const bool isHatched = ParseManager::Instance().GetAlienLevelInfo(alien.m_alienId).level > 0;
        if (isHatched && next != slots.end()) (*next++)->SetAlien(alien.m_alienId);
    }
}

void AlienSlot::OnCreate() {
    Pressed.Subscribe(this, [this] { Tweens::Scale(*this, PRESSED_SCALE, SCALE_DURATION); });
    Released.Subscribe(this, [this] { Tweens::Scale(*this, 1, SCALE_DURATION); });
    // Shows the cell as empty until `SetAlien` finds an alien for it.
    SetSlotEnabled(false);
}

void AlienSlot::SetAlien(const std::string& alienId) {
    const AlienLevelInfo info = ParseManager::Instance().GetAlienLevelInfo(alienId);
    m_level = info.level;
    m_star = info.star;
    m_alienData = Global::AlienCollectionData->CreateAlien(alienId, m_level, m_star);
    SetSlotEnabled(HasAlien() && m_level > 0 && m_star > 0);
    // `GetAlienData` throws without an alien, so an empty cell has to stop here.
    if (!HasAlien()) return;
    Child<Sprite>("Alien").SetSprite(GetAlienData().GetBigAlienSpriteName());
    Child<Label>("Level").SetText(ShortLevelText(m_level));
    Child<Label>("StarCount").SetText(std::to_string(m_star));
}

bool AlienSlot::CanUpgrade() const { return m_level < Global::GetMaxAlienUpgrade(m_star); }

// Changes only the look. Whoever handles the clicks has to test `HasAlien` itself, as
// `EvolveMenuController` does.
void AlienSlot::SetSlotEnabled(bool enabled) {
    Child("Occupant").SetActive(enabled);
    SetAlpha(enabled ? 1 : 0.5f);
}

void AlienSlot::SetAlienMissionState(ALIEN_MISSION_STATE state, bool isSelectable) {
    m_state = state;
    Child<Sprite>("Badge").SetSprite(BadgeSprite(state));
    // Grey needs both a state other than NONE and `isSelectable` false; an idle alien stays white
    // either way.
    const Color tint = isSelectable || state == ALIEN_MISSION_STATE::NONE ? Color::White() : UNSELECTABLE;
    SetColor(tint);
    Child<Sprite>("Alien").SetColor(tint);
}

Routine AlienSlot::ShowNewStar() {
    Node& star = Child("Star");
    Node& burst = Child("StarBurst");
    burst.SetActive(true);
    Tweens::Scale(star, 2, SCALE_DURATION).SetEase(Ease::OutBack, 10);
    PlaySound(Audio::UI_HATCH_COMPLETE);
    // Longer than the 0.2 s growth, so the star rests at double size for about half a second
    // before it shrinks.
    co_await WaitSeconds(0.7f);
    Tweens::Scale(star, 1, SCALE_DURATION);
    burst.SetActive(false);
}

}  // namespace mv
