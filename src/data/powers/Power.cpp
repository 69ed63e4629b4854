/*
 * Holds the tile filter of ranges, the check that an aimed power has something to hit, and the
 * copying of each kind of power record.
 */
#include "data/powers/Power.h"

#include <algorithm>

namespace mv {

// ALL_TILES is a wildcard only inside the list: asking for ALL_TILES itself matches just a list
// that contains it.
bool RangeExtend::IsTileInAffectedList(TILE_TYPE type) const {
    return std::ranges::any_of(m_affectedTileTypeList,
                               [type](TILE_TYPE listed) { return listed == type || listed == TILE_TYPE::ALL_TILES; });
}

// These selection types depend on chosen cells, so an empty m_gridList means no effect; the others
// need none.
bool PowerTarget::HasTarget() const {
    switch (m_type) {
        case POWER_SELECTION_TYPE::ENTIRE_WITH_SPECIFIC:
        case POWER_SELECTION_TYPE::SINGLE_WITH_RANDOM:
        case POWER_SELECTION_TYPE::SINGLE_SPECIFIC_TARGET:
        case POWER_SELECTION_TYPE::SINGLE_AREA_SPECIFIC: return !m_gridList.empty();
        default: return true;
    }
}

// Each kind copies itself as its own type, so no subclass field is cut off. The copy also takes
// over m_powerSource, which the caller must set anew.
std::shared_ptr<PowerAttBase> BoardPowerAtt::Clone() const { return std::make_shared<BoardPowerAtt>(*this); }
std::shared_ptr<PowerAttBase> WallPowerAtt::Clone() const { return std::make_shared<WallPowerAtt>(*this); }
std::shared_ptr<PowerAttBase> TransformPowerAtt::Clone() const { return std::make_shared<TransformPowerAtt>(*this); }
std::shared_ptr<PowerAttBase> RobotPowerAtt::Clone() const { return std::make_shared<RobotPowerAtt>(*this); }
std::shared_ptr<PowerAttBase> ModifyPowerAtt::Clone() const { return std::make_shared<ModifyPowerAtt>(*this); }
std::shared_ptr<PowerAttBase> AlienPowerAtt::Clone() const { return std::make_shared<AlienPowerAtt>(*this); }
std::shared_ptr<PowerAttBase> AlienShellAtt::Clone() const { return std::make_shared<AlienShellAtt>(*this); }
std::shared_ptr<PowerAttBase> ReinforcementPowerAtt::Clone() const {
    return std::make_shared<ReinforcementPowerAtt>(*this);
}

}  // namespace mv
