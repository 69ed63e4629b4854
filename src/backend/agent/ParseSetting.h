// The named server sets among which ParseAgent picks its backend. The game itself uses ParseServerInitializer.
#pragma once

#include <string>
#include <vector>

namespace mv {

struct ParseServerSet {
    std::string name;
    std::string server;
    std::string appId;
    std::string dotNetKey;
    std::string liveQueryUrl;
};

struct ParseSetting {
    // Its key in the settings file.
    static constexpr const char* settingAssetsName = "parseSettings";

    static const ParseSetting& Instance();

    // Both warn and give an empty set when no name matches.
    ParseServerSet CurrentServerSet() const;
    ParseServerSet getServerSetByName(const std::string& name) const;
    bool isLogging() const { return finalLogEnabled; }

    std::vector<ParseServerSet> serverSets;
    std::string debugServerSet;
    std::string releaseServerSet;
    bool finalLogEnabled = false;
    std::string version;
};

}  // namespace mv
