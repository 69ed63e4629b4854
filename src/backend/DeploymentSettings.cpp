/*
 * Turns the JSON settings file into a DeploymentSettings, refusing it at the first required value
 * that is missing or address that is malformed. Load reads the text and FromJson builds the result
 * from small readers, one for each group. The readers throw errors that name the key, and Load
 * adds the file name. Nothing here changes Current(); the caller assigns the result.
 */
#include "backend/DeploymentSettings.h"

#include <fmt/format.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>

#include "parse/Value.h"

namespace mv {

namespace {

using parse::At;
using parse::Json;

std::string Optional(const Json& group, const char* key) { return parse::ToString(At(group, key)); }

std::string Required(const Json& group, const char* key, std::string_view groupName = {}) {
    std::string value = Optional(group, key);
    // An empty value counts as missing, so a key that is present but set to "" is refused as well.
    if (value.empty()) throw std::runtime_error(fmt::format("\"{}{}\" is missing", groupName, key));
    return value;
}

// http or https, a host name or address, a port perhaps, and a path without spaces.
std::string WebAddress(std::string url, const std::string& name) {
    // The whole text must match: the scheme is lower case, and whatever follows the host or port
    // must begin with a slash. The pattern is static so that it is built only once.
    static const std::regex ADDRESS(
        R"(https?://(?:[A-Za-z0-9-]+(?:\.[A-Za-z0-9-]+)*|\[[0-9A-Fa-f:.]+\])(?::([0-9]{1,5}))?(?:/\S*)?)");
    constexpr int LAST_PORT = 65535;
    std::smatch parts;
    // The pattern allows at most five digits, so stoi cannot overflow, and the limit then refuses
    // a port such as 70000. An address without a port skips the conversion, which would throw on
    // empty text.
    const bool isAddress =
        std::regex_match(url, parts, ADDRESS) && (!parts[1].matched || std::stoi(parts[1].str()) <= LAST_PORT);
    if (!isAddress) throw std::runtime_error(fmt::format("\"{}\" is not a web address: {}", name, url));
    return url;
}

ServerAccess ReadServer(const Json& servers, const char* name) {
    const Json& server = At(servers, name);
    // The prefix makes errors point at the exact place, such as "servers.production.appId" is
    // missing. Braced values are evaluated in order, so the url is reported before the other two.
    const std::string path = fmt::format("servers.{}.", name);
    return {WebAddress(Required(server, "url", path), path + "url"), Required(server, "appId", path),
            Required(server, "clientKey", path)};
}

// A link that the file leaves out keeps its default.
GlobalLinks ReadLinks(const Json& group) {
    GlobalLinks links;
    // Each pair points at a field of links, which still holds its default when it is read as the
    // fallback. The default passes through the address check too.
    for (const auto& [key, link] : {std::pair{"store", &links.store},
                                    {"support", &links.support},
                                    {"facebook", &links.facebook},
                                    {"youtube", &links.youtube},
                                    {"instagram", &links.instagram},
                                    {"twitter", &links.twitter}}) {
        *link = WebAddress(parse::ToString(At(group, key), *link), fmt::format("links.{}", key));
    }
    return links;
}

ParseSetting ReadParseSetting(const Json& group) {
    ParseSetting setting;
    // A list that is absent or not an array leaves serverSets empty without an error. Nothing in
    // this group is required or checked as an address.
    if (const Json& sets = At(group, "serverSets"); sets.is_array()) {
        for (const Json& set : sets) {
            setting.serverSets.push_back({Optional(set, "name"), Optional(set, "server"), Optional(set, "appId"),
                                          Optional(set, "dotNetKey"), Optional(set, "liveQueryUrl")});
        }
    }
    setting.debugServerSet = Optional(group, "debugServerSet");
    setting.releaseServerSet = Optional(group, "releaseServerSet");
    setting.finalLogEnabled = parse::ToBool(At(group, "finalLogEnabled"));
    setting.version = Optional(group, "version");
    return setting;
}

}  // namespace

DeploymentSettings& DeploymentSettings::Current() {
    static DeploymentSettings settings;
    return settings;
}

DeploymentSettings DeploymentSettings::Load(const std::filesystem::path& file) {
    try {
        std::ifstream stream(file);
        if (!stream) throw std::runtime_error("it cannot be opened");
        DeploymentSettings settings =
            FromJson(parse::ParseJson(std::string(std::istreambuf_iterator<char>(stream), {})));
        // Set here because FromJson sees only the document and cannot know where it came from.
        settings.file = file;
        return settings;
    } catch (const std::runtime_error& error) {
        // Joins the file name to the cause, as in: Cannot use the settings file play.json:
        // "cipher.account" is missing.
        throw std::runtime_error(fmt::format("Cannot use the settings file {}: {}", file.string(), error.what()));
    }
}

DeploymentSettings DeploymentSettings::FromJson(const Json& document) {
    if (!document.is_object()) throw std::runtime_error("it is not a JSON object");
    const Json& servers = At(document, "servers");
    const Json& cipher = At(document, "cipher");
    DeploymentSettings settings;
    settings.production = ReadServer(servers, "production");
    // Leaving out "internal" reuses the production access, but once the key is present it must be
    // complete: a missing clientKey there throws and does not fall back.
    settings.internal = servers.contains("internal") ? ReadServer(servers, "internal") : settings.production;
    settings.statusUrl = WebAddress(Required(document, "statusUrl"), "statusUrl");
    settings.privacyPolicyUrl = WebAddress(
        parse::ToString(At(document, "privacyPolicyUrl"), "https://mirthvane.example/privacy"), "privacyPolicyUrl");
    settings.links = ReadLinks(At(document, "links"));
    settings.accountCipher = Required(cipher, "account", "cipher.");
    // May be left out, unlike the account cipher above; it is then empty, and Game::Launch passes
    // it on as it is.
    settings.gameServiceCipher = Optional(cipher, "gameService");
    settings.parseSettings = ReadParseSetting(At(document, ParseSetting::settingAssetsName));
    return settings;
}

}  // namespace mv
