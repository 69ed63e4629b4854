#include "backend/agent/ParseSetting.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "backend/DeploymentSettings.h"

namespace mv {

const ParseSetting& ParseSetting::Instance() { return DeploymentSettings::Current().parseSettings; }

ParseServerSet ParseSetting::CurrentServerSet() const {
#ifdef NDEBUG
    return getServerSetByName(releaseServerSet);
#else
    return getServerSetByName(debugServerSet);
#endif
}

ParseServerSet ParseSetting::getServerSetByName(const std::string& name) const {
    const auto set = std::ranges::find(serverSets, name, &ParseServerSet::name);
    if (set != serverSets.end()) return *set;
    spdlog::warn("[ParseAgent]Parse Server Set not found!");
    return {};
}

}  // namespace mv
