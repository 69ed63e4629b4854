// Whether the two supply ships, on the planets and on a zone's map, are due. Each pays for a watched video, and comes
// back once its own cool-down has passed on the device's clock.
#pragma once

#include "foundation/Singleton.h"

namespace mv {

class SupplyShips : public Singleton<SupplyShips> {
public:
    // A ship is due when its video is ready and its cool-down has passed.
    void Refresh();
    bool IsPlanetShipDue() const { return m_isPlanetShipDue; }
    bool IsMapShipDue() const { return m_isMapShipDue; }
    // These start the cool-down. The time travels with the record's next save.
    void SendPlanetShipAway();
    void SendMapShipAway();
    void Reset() override { m_isPlanetShipDue = m_isMapShipDue = false; }

private:
    bool m_isPlanetShipDue = false;
    bool m_isMapShipDue = false;
};

}  // namespace mv
