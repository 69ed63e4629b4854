// The addresses, keys and cipher passwords of the backend that this run plays against, read from the settings file.
#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "backend/agent/ParseSetting.h"
#include "foundation/GlobalLinks.h"

namespace mv {

struct ServerAccess {
    std::string url;
    std::string appId;
    std::string clientKey;
};

struct DeploymentSettings {
    // Empty until the start-up assigns what `Load` gave.
    static DeploymentSettings& Current();
    // Throws std::runtime_error, naming the file and what is wrong with it, such as an address that is none.
    static DeploymentSettings Load(const std::filesystem::path& file);
    static DeploymentSettings FromJson(const nlohmann::json& document);

    std::filesystem::path file;  // where they were read from, for the player to be told
    ServerAccess production;
    ServerAccess internal;  // for a client newer than the published one
    std::string statusUrl;
    std::string privacyPolicyUrl;
    GlobalLinks links;
    std::string accountCipher;  // opens the account status
    std::string gameServiceCipher;
    ParseSetting parseSettings;
};

}  // namespace mv
