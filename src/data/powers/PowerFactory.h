#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/enums/PowerEnums.h"

namespace mv {

class Power;
class PowerCardData;
struct PowerInfo;

// The way to the power table. Lookups answer null for a void card or an unknown index.
class PowerFactory {
public:
    static int TotalPowers();
    // The powers up to and including that tier, in table order.
    static std::vector<const Power*> GetPowerListByTier(POWER_TIER tier);
    static const Power* GetPower(int index);
    static const PowerInfo* GetPowerInfo(int index);

    // A copy for one power slot, so that two cards of one power keep their own costs.
    static std::shared_ptr<Power> CreatePower(int index);
    static std::shared_ptr<Power> CreatePower(const PowerCardData& data);

    static std::string GetPowerName(int index);
    static std::string GetPowerDescription(int index);
};

}  // namespace mv
