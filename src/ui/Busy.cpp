/*
 * Counts the open scopes, so that waits which overlap share one indicator: with two open, the
 * first to end leaves 1 and the indicator stays.
 */
#include "ui/Busy.h"

#include "backend/ParseManager.h"
#include "foundation/LoadingManager.h"

namespace mv {
namespace {
int openScopes = 0;
}

BusyScope::BusyScope() {
    ++openScopes;
    LoadingManager::Instance().ShowProgressUI();
}

BusyScope::~BusyScope() {
    if (--openScopes == 0 && LoadingManager::Exists()) LoadingManager::Instance().HideProgressUI();
}

Routine SaveBehindBusy(std::shared_ptr<ParseResult> result) {
    const BusyScope busy;
    co_await ParseManager::Instance().SaveUser(result);
}

}  // namespace mv
