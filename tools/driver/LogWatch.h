// Takes over the log while it lives: collects the errors, and prints only warnings and worse unless SPDLOG_LEVEL asks
// for more.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace spdlog {
class logger;
}

namespace mv {

class LogWatch {
public:
    LogWatch();
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;
    ~LogWatch();

    // Those logged since the last call.
    std::vector<std::string> TakeErrors();
    std::vector<std::string> TakeWarnings();

private:
    class Sink;
    std::shared_ptr<Sink> m_sink;
    std::shared_ptr<spdlog::logger> m_previous;
};

}  // namespace mv
