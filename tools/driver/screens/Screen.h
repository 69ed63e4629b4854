// The entries of `tools/drive screens`. Each brings one scene or popup on screen, and is then photographed and checked.
#pragma once

#include <map>

#include "driver/Device.h"
#include "engine/core/Time.h"

namespace mv {

struct ScreenEntry {
    // A veteran's device on the world map, or a new one that has not been launched.
    enum class From { WorldMap, NewDevice };
    using Open = void (*)(Device& device);

    ScreenEntry(const char* name, From from, Open open) : from(from), open(open) { All()[name] = this; }
    static std::map<std::string, const ScreenEntry*>& All();

    From from;
    Open open;
};

// For a picture of something fleeting.
inline void FreezeAfter(Device& device, float seconds) {
    device.Wait(seconds);
    Time::SetScale(0);
}

#define DRIVER_SCREEN_FROM(name, from)                                                      \
    static void Open_##name(Device& device);                                                \
    static const ScreenEntry screenOf_##name(#name, ScreenEntry::From::from, &Open_##name); \
    static void Open_##name([[maybe_unused]] Device& device)

#define DRIVER_SCREEN(name) DRIVER_SCREEN_FROM(name, WorldMap)

}  // namespace mv
