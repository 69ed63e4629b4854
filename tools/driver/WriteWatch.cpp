/*
 * Keeps the current action in a function-local static and hangs Hear on the Http singleton, which
 * adds each reported request to that action's list and logs an error from the second one on. Begin
 * does nothing unless Start came first.
 */
#include "driver/WriteWatch.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <spdlog/spdlog.h>

#include <optional>

#include "parse/Http.h"

namespace mv {
namespace {

struct Action {
    std::string what;
    std::vector<std::string> writes;
};

std::optional<Action>& Current() {
    static std::optional<Action> action;
    return action;
}

bool& Watching() {
    static bool isWatching = false;
    return isWatching;
}

void Hear(const parse::HttpRequest& request) {
    if (!Current()) return;
    std::vector<std::string>& writes = Current()->writes;
    writes.push_back(request.method + " " + request.url);
    if (writes.size() > 1) {
        spdlog::error("{} wrote {} times, undeclared: {}", Current()->what, writes.size(), fmt::join(writes, ", "));
    }
}

}  // namespace

void WriteWatch::Start() {
    Watching() = true;
    parse::Http::Instance().SetWriteWatcher(Hear);
}

void WriteWatch::Stop() {
    Watching() = false;
    parse::Http::Instance().SetWriteWatcher({});
    Current().reset();
}

void WriteWatch::Begin(std::string what) {
    if (Watching()) Current() = Action{std::move(what), {}};
}

void WriteWatch::End() { Current().reset(); }

// The list belongs to the current action: Begin replaces it, End and Stop destroy it, so copy it
// to keep it longer.
const std::vector<std::string>& WriteWatch::Writes() {
    static const std::vector<std::string> none;
    return Current() ? Current()->writes : none;
}

}  // namespace mv
