// The connection to one backend: its address and keys, raw requests, cloud functions, configuration and installation.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "parse/Http.h"
#include "parse/Object.h"

namespace parse {

struct Configuration {
    std::string serverUrl;
    std::string applicationId;
    std::string clientKey;
    // Where the logged-in user and the installation are kept between runs; empty keeps them in memory only.
    std::filesystem::path stateFolder;
};

class Client {
public:
    static Client& Instance();
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Also logs in the user that `stateFolder` holds for this application.
    void Initialize(Configuration configuration);
    // Forgets the backend and the user, leaving what is on disk.
    void Shutdown();
    bool IsInitialized() const { return !m_configuration.serverUrl.empty(); }
    const std::string& ServerUrl() const { return m_configuration.serverUrl; }
    const std::string& ApplicationId() const { return m_configuration.applicationId; }

    // The value that the function returned. A function that only answers says that it `Effect::Reads`.
    TaskOf<Json> CallFunction(const std::string& name, Effect effect = Effect::Writes);
    TaskOf<Json> CallFunction(const std::string& name, const Json& parameters, Effect effect = Effect::Writes);

    Task FetchConfig();
    // The values fetched last; empty before the first fetch.
    const Json& CurrentConfig() const { return *m_config; }

    const ObjectPtr& CurrentInstallation() const { return m_installation; }
    Task SaveInstallation();

    // Requests as the current user; `path` is relative to the server's address. A request whose effect is not given
    // writes, unless it is a GET.
    TaskOf<Json> Get(const std::string& path);
    TaskOf<Json> Request(std::string method, const std::string& path, const Json& body,
                         std::optional<Effect> effect = std::nullopt);
    // An empty token asks as nobody.
    TaskOf<Json> RequestAs(const std::string& sessionToken, std::string method, const std::string& path,
                           const Json& body, std::optional<Effect> effect = std::nullopt);

    // The path part of the server's address, which the entries of a batch repeat.
    std::string MountPath() const;
    static std::string ClassPath(const std::string& className);
    static Error DecodeError(const Json& answer);
    static Error UnexpectedAnswer();

    // This device's installation of the game, for as long as its folder lasts.
    const std::string& InstallationId() const { return m_installationId; }

    // Small documents kept for this application, readable by the owner only. Null reads as missing and removes.
    // A document that is damaged or cannot be read reads as missing too; `HasState` tells the two apart. One that could
    // not be written (a full disk) is kept in memory, read from there, and written again by the next write.
    Json ReadState(const std::string& name) const;
    void WriteState(const std::string& name, const Json& value);
    bool HasState(const std::string& name) const;
    // The files of those documents, whether they exist or not; none when they are kept in memory.
    std::vector<std::filesystem::path> StateFiles() const;
    // Tries the documents that could not be written again. Answers the first file that still could not be.
    std::optional<std::filesystem::path> WriteUnwrittenStates();

private:
    Client();
    std::filesystem::path StateFile(const std::string& name) const;
    void LoadInstallation();
    void StoreInstallation();
    bool WriteStateFile(const std::filesystem::path& file, const Json& value);

    Configuration m_configuration;
    std::unique_ptr<Json> m_config;
    std::string m_installationId;
    ObjectPtr m_installation;
    std::map<std::filesystem::path, Json> m_unwrittenStates;
};

}  // namespace parse
