// One cell of an alien grid: the alien's picture, level and stars, and a badge while it is away or in use.
#pragma once

#include <optional>

#include "data/enums/WorldEnums.h"
#include "data/units/AlienData.h"
#include "engine/widgets/Button.h"

namespace mv {

// Its layout is "collection/AlienPieces#Slot". It starts empty.
class AlienSlot : public Button {
public:
    // Puts the player's hatched aliens into the first slots, in roster order.
    static void FillWithHatchedAliens(const std::vector<AlienSlot*>& slots);

    // Shows that alien with the level and stars that the player's record holds now.
    void SetAlien(const std::string& alienId);
    void SetIsSelected(bool selected) { Child("Selected").SetActive(selected); }
    void SetAlienMissionState(ALIEN_MISSION_STATE state, bool isSelectable);
    void PlayStarAnimation() { Start(ShowNewStar()); }

    bool HasAlien() const { return m_alienData.has_value(); }
    // These two need an alien.
    const AlienData& GetAlienData() const { return m_alienData.value(); }
    const std::string& AlienId() const { return GetAlienData().m_alienId; }
    int AlienLevel() const { return m_level; }
    int AlienStar() const { return m_star; }
    ALIEN_MISSION_STATE MissionState() const { return m_state; }
    // Below the highest level that its stars allow.
    bool CanUpgrade() const;

protected:
    void OnCreate() override;

private:
    void SetSlotEnabled(bool enabled);
    Routine ShowNewStar();

    std::optional<AlienData> m_alienData;
    int m_level = 0;
    int m_star = 0;
    ALIEN_MISSION_STATE m_state = ALIEN_MISSION_STATE::NONE;
};

// Like "Lv. 12".
std::string ShortLevelText(int level);
// The badge of the first expedition that has the alien on board, or NONE.
ALIEN_MISSION_STATE CraftCarrying(const std::string& alienId);

}  // namespace mv
