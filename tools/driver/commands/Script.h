// The words that a script's lines start with. An area adds its own with `DRIVER_VERB`.
#pragma once

#include <map>

#include "driver/Device.h"

namespace mv {

// The rest of a script's line.
class ScriptLine {
public:
    explicit ScriptLine(std::string_view text) : m_text(text) {}

    // Each takes what it gives from the front. Without a fallback, a missing word throws.
    std::string Word();
    float Number(std::optional<float> fallback = std::nullopt);
    std::string Rest();
    bool IsEmpty() const { return m_text.find_first_not_of(' ') == std::string_view::npos; }

private:
    std::string_view m_text;
};

struct Verb {
    using Run = void (*)(Device& device, ScriptLine& line);

    Verb(const char* name, Run run) { All()[name] = run; }
    static std::map<std::string, Run>& All();
};

#define DRIVER_VERB(Function, name)                         \
    static void Function(Device& device, ScriptLine& line); \
    static const Verb verbOf##Function(name, &(Function));  \
    static void Function([[maybe_unused]] Device& device, [[maybe_unused]] ScriptLine& line)

}  // namespace mv
