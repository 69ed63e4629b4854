// The driver's commands. Each registers itself with `DRIVER_COMMAND`.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "driver/Device.h"
#include "driver/Faults.h"
#include "driver/LogWatch.h"

namespace mv {

// What follows a command's name: plain words, and options of the form "--name value".
class Arguments {
public:
    explicit Arguments(const std::vector<std::string>& words);

    // Throws when there are too few.
    const std::string& Word(std::size_t index) const;
    std::string Text(const std::string& option, const std::string& fallback = {}) const;
    int Number(const std::string& option, int fallback) const;
    float Fraction(const std::string& option, float fallback) const;
    // From "--seed", "--height" and "--window".
    EngineOptions ForEngine() const;
    // With "--window 1", the device draws every frame and takes a frame's real time, to be watched and touched.
    void Watch(Hands& hands) const;
    // To "--language CODE", English by default.
    void SwitchLanguage() const;
    // From "--faults" and "--kills".
    Faults::Chances ForFaults() const;

private:
    std::vector<std::string> m_words;
    std::map<std::string, std::string> m_options;
};

struct Command {
    // Gives the figure to print last. It fails by throwing, or by logging an error.
    using Run = std::string (*)(const Arguments& arguments);

    Command(const char* name, const char* usage, Run run);
    static std::map<std::string, const Command*>& All();

    const char* usage;
    Run run;
};

// Keeps a picture and the node tree of the moment at which something went wrong, and says where.
void KeepEvidence(Hands& hands);

#define DRIVER_COMMAND(name, usage)                                   \
    static std::string Run_##name(const Arguments& arguments);        \
    static const Command commandOf_##name(#name, usage, &Run_##name); \
    static std::string Run_##name([[maybe_unused]] const Arguments& arguments)

}  // namespace mv
