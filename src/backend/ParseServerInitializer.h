// Reads the server-status document, chooses the backend by it, and connects the client.
#pragma once

#include <optional>
#include <string>

#include "foundation/Singleton.h"
#include "parse/Error.h"

namespace mv {

enum class SERVER_INIT_STATUS { NEW, INITIALIZING, INITIALIZED, ERROR };

class ParseServerInitializer : public PersistentManager<ParseServerInitializer> {
public:
    // Starts the choice, unless it is under way or has succeeded.
    void ChooseServer();
    SERVER_INIT_STATUS GetServerInitStatus() const { return m_serverStatus; }
    // Why the last choice failed.
    const std::optional<parse::Error>& GetFailure() const { return m_failure; }
    // A client newer than the published one plays on the internal server.
    bool GetIsForcedToInternal() const { return m_isForcedToInternal; }
    bool GetIsProductionServer() const { return !m_isForcedToInternal; }

    static std::string GetVersionCheckerKey() { return "version_android"; }
    static std::string _GetBuildLabel() { return "PRODUCTION"; }
    static std::string _GetVersionName() { return {}; }

private:
    Routine InitServerCoroutine();

    SERVER_INIT_STATUS m_serverStatus = SERVER_INIT_STATUS::NEW;
    bool m_isForcedToInternal = false;
    std::optional<parse::Error> m_failure;
};

}  // namespace mv
