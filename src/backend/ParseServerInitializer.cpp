/*
 * Picks the internal or the production backend by the published status document and connects the
 * client to it. ChooseServer starts the coroutine from NEW or ERROR only, so a failed fetch can be
 * tried again while a running or finished choice is left alone. The other fields are settled
 * before the status reaches INITIALIZED.
 */
#include "backend/ParseServerInitializer.h"

#include <spdlog/spdlog.h>

#include "backend/DeploymentSettings.h"
#include "backend/ParseManager.h"
#include "backend/ParseUtils.h"
#include "backend/auth/ParseAuthUtils.h"

namespace mv {

void ParseServerInitializer::ChooseServer() {
    if (m_serverStatus == SERVER_INIT_STATUS::NEW || m_serverStatus == SERVER_INIT_STATUS::ERROR) {
        Start(InitServerCoroutine());
    }
}

Routine ParseServerInitializer::InitServerCoroutine() {
    // Set ahead of the first wait, so that a ChooseServer call during the fetch starts no second
    // coroutine.
    m_serverStatus = SERVER_INIT_STATUS::INITIALIZING;
    const auto status = std::make_shared<ParseMaintenanceResult>();
    co_await ParseManager::Instance().FetchMaintenanceStatus(status);
    m_failure = status->Exception;
    if (!status->Success) {
        m_serverStatus = SERVER_INIT_STATUS::ERROR;
        co_return;
    }

    // With the client at 2.11.2, a published 2.11.1 leads to the internal server, while 2.11.2,
    // 2.12.0 or an empty version leads to production.
    m_isForcedToInternal = !status->Version.empty() && status->Version != ParseUtils::CURRENT_USER_VERSION &&
                           ParseManager::IsNewerVersionOrEqualsTo(status->Version);
    spdlog::info("Forced to Internal Server: {}", m_isForcedToInternal);
    const DeploymentSettings& settings = DeploymentSettings::Current();
    const ServerAccess& server = m_isForcedToInternal ? settings.internal : settings.production;
    ParseAuthUtils::Initialize(server.url, server.appId, server.clientKey);
    m_serverStatus = SERVER_INIT_STATUS::INITIALIZED;
}

}  // namespace mv
