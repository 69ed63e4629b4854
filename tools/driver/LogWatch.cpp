/*
 * Puts its own sink behind spdlog's default logger, which prints each message to stderr and keeps
 * warnings and errors in separate lists until they are taken. The former logger comes back on
 * destruction.
 */
#include "driver/LogWatch.h"

#include <spdlog/cfg/env.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <mutex>

namespace mv {

class LogWatch::Sink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<std::string> errors;
    std::vector<std::string> warnings;

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        const std::string text(message.payload.begin(), message.payload.end());
        fmt::print(stderr, "[{}] {}\n", spdlog::level::to_string_view(message.level), text);
        if (message.level == spdlog::level::warn) warnings.push_back(text);
        if (message.level > spdlog::level::warn) errors.push_back(text);
    }
    void flush_() override {}
};

LogWatch::LogWatch() : m_sink(std::make_shared<Sink>()), m_previous(spdlog::default_logger()) {
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("", m_sink));
    spdlog::set_level(spdlog::level::warn);
    // Comes after set_level, so that a level from the environment replaces the warn threshold
    // instead of being overwritten by it.
    spdlog::cfg::load_env_levels();
}

LogWatch::~LogWatch() { spdlog::set_default_logger(m_previous); }

// The exchange leaves an empty list behind, so no message is handed out twice.
std::vector<std::string> LogWatch::TakeErrors() { return std::exchange(m_sink->errors, {}); }
std::vector<std::string> LogWatch::TakeWarnings() { return std::exchange(m_sink->warnings, {}); }

}  // namespace mv
