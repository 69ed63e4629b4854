/*
 * Runs the registered screen entries and leaves a PNG of each, logging layout faults as errors
 * beside it. The command walks the registry, filtered by name, and hands each entry to one studio,
 * which readies a device, lets the entry open its screen, waits, takes the picture and then runs
 * the checks on what is still showing. Neither a fault nor an entry that throws ends the run. The
 * device is the state carried between entries, so the order in which they are visited decides how
 * often a new one is set up.
 */
#include <fmt/format.h>

#include <regex>

#include "driver/Players.h"
#include "driver/TutorialChecks.h"
#include "driver/commands/Command.h"
#include "driver/screens/Screen.h"
#include "engine/core/Time.h"
#include "ui/popup/PopupUIBase.h"
#include "ui/toolbars/PlayerToolbar.h"
#include "world/tutorial/PopupTutorialControlUI.h"

namespace mv {
namespace {

// Long enough for whatever slides or counts up on opening.
constexpr float SETTLING_TIME = 1;
// Seconds between the two looks at overlapping texts; only what both looks find is reported.
constexpr float OVERLAP_STAY = 0.5f;

// A framed popup lies below the player's top bar.
std::vector<std::string> TopBarProblems() {
    std::vector<std::string> problems;
    const PlayerToolbar* bar = Scenes::Find<PlayerToolbar>();
    if (bar == nullptr || !bar->IsActiveInHierarchy()) return problems;
    // Y grows upwards here, so the bar's lowest edge is compared with the frame's highest. With
    // the bar ending at 900, a frame reaching 905 is reported as 5 over, while one at 900.6 stays
    // within the tolerance of 1.
    const float barBottom = bar->DrawnBounds().min.y;
    for (const PopupUIBase* popup : Scenes::Root().FindAll<PopupUIBase>()) {
        if (!popup->IsOpen() || !popup->IsAppeared() || !popup->IsFramed()) continue;
        const float over = popup->FrameBounds().max.y - barBottom;
        if (over > 1) problems.push_back(fmt::format("{} reaches {:.0f} over the top bar", popup->Path(), over));
    }
    return problems;
}

// A framed popup under another shows no title or close of its own beside those of the one above it.
std::vector<std::string> StackProblems() {
    std::vector<const PopupUIBase*> framed;
    for (const PopupUIBase* popup : Scenes::Root().FindAll<PopupUIBase>()) {
        if (popup->IsOpen() && popup->IsAppeared() && popup->IsFramed()) framed.push_back(popup);
    }
    std::vector<std::string> problems;
    for (const PopupUIBase* lower : framed) {
        const auto isAbove = [lower](const PopupUIBase* other) { return other->Layer() > lower->Layer(); };
        // This finds the first framed popup on a higher layer, not the nearest: with layers 1, 2
        // and 3 open, the message about the lowest may name either of the others. Popups on the
        // same layer don't count as above each other.
        const auto upper = std::ranges::find_if(framed, isAbove);
        if (upper == framed.end()) continue;
        for (const char* part : PopupUIBase::FRAME_HEAD) {
            const Node* shown = lower->FindChild(part);
            // A part faded to zero opacity counts as hidden, just as an inactive or absent one
            // does.
            if (shown == nullptr || !shown->IsActiveInHierarchy() || shown->Opacity() == 0) continue;
            problems.push_back(
                fmt::format("{} shows its {} beside {} above it", lower->Path(), part, (*upper)->Path()));
        }
    }
    return problems;
}

std::vector<std::string> Overlaps() {
    std::vector<std::string> problems = Hands::OverlappingTexts();
    std::ranges::move(Hands::TextsUnderPictures(), std::back_inserter(problems));
    return problems;
}

// Keeps a veteran's device from one screen to the next, since signing up takes far longer than opening a popup.
class Studio {
public:
    explicit Studio(const Arguments& arguments) : m_arguments(arguments) {}

    // The checks come after the picture because the overlap check may let time run on, and the
    // picture should show the screen as the entry left it.
    void Photograph(const std::string& name, const ScreenEntry& entry) {
        try {
            Prepare(entry.from);
            entry.open(*m_device);
            m_device->Wait(SETTLING_TIME);
        } catch (const std::exception& error) {
            spdlog::error("{}: {}", name, error.what());
            // The device may have stopped halfway through anything, so the next entry gets a new
            // one instead of a relaunch. The picture is still taken below, showing how far the
            // entry came.
            m_hasVeteran = false;
        }
        m_device->Shot(std::filesystem::path(m_arguments.Word(0)) / (name + ".png"));
        for (const std::string& problem : Hands::LabelProblems()) spdlog::error("{}: {}", name, problem);
        ReportOverlapsThatStay(name);
        for (const std::string& problem : TopBarProblems()) spdlog::error("{}: {}", name, problem);
        for (const std::string& problem : StackProblems()) spdlog::error("{}: {}", name, problem);
        for (const auto* step : Scenes::Root().FindAll<PopupTutorialControlUI>()) {
            if (!step->IsActiveInHierarchy()) continue;
            for (const std::string& problem : TutorialStepProblems(*step)) spdlog::error("{}: {}", name, problem);
        }
    }

private:
    // A text that flies over another for a moment is no fault; one that stays there is. A picture of a fleeting
    // moment, taken with time stopped, shows what is in flight.
    void ReportOverlapsThatStay(const std::string& name) {
        const std::vector<std::string> first = Overlaps();
        if (first.empty() || Time::Scale() == 0) return;
        m_device->Wait(OVERLAP_STAY);
        for (const std::string& problem : Overlaps()) {
            // Messages are compared as whole texts, so an overlap counts as staying only if it is
            // described identically both times.
            if (std::ranges::count(first, problem) > 0) spdlog::error("{}: {}", name, problem);
        }
    }

    void Prepare(ScreenEntry::From from) {
        const bool needsVeteran = from == ScreenEntry::From::WorldMap;
        // The exchange stores what this entry leaves behind and yields what the previous one left.
        // For a new device, then a map, then another map, it yields false, false, true: only the
        // third relaunches, and the second signs up a veteran.
        if (std::exchange(m_hasVeteran, needsVeteran) && needsVeteran) return ReturnToMap();
        m_device.reset();
        m_device.emplace(m_arguments.ForEngine());
        m_arguments.Watch(*m_device);
        m_arguments.SwitchLanguage();
        if (needsVeteran) StartAsVeteran(*m_device);
    }

    void ReturnToMap() {
        // The same device is kept, so whatever an entry changed in the veteran's account is still
        // there for the following ones.
        m_device->Relaunch();
        WaitForScene(*m_device, SCENE_TYPE::MAIN_MENU_SCENE);
    }

    const Arguments& m_arguments;
    std::optional<Device> m_device;
    bool m_hasVeteran = false;
};

}  // namespace

std::map<std::string, const ScreenEntry*>& ScreenEntry::All() {
    // Entries register from static constructors in several source files, whose relative order
    // isn't fixed; a local static exists from the first call on. The map doesn't own the entries,
    // so they must stay at their address, and a repeated name replaces the earlier entry.
    static std::map<std::string, const ScreenEntry*> entries;
    return entries;
}

DRIVER_COMMAND(screens, "DIR [--only REGEX] [--language CODE] [--height N]") {
    const std::regex only(arguments.Text("only"));
    Studio studio(arguments);
    int count = 0;
    // Going by kind lets all world map entries share one veteran. By name alone, guild_home, which
    // wants a new device, would follow guild_help and throw its veteran away.
    for (const ScreenEntry::From from : {ScreenEntry::From::NewDevice, ScreenEntry::From::WorldMap}) {
        for (const auto& [name, entry] : ScreenEntry::All()) {
            // The expression may match anywhere in the name: "chest" picks both guild_chest and
            // guild_week_chest.
            if (entry->from != from || !std::regex_search(name, only)) continue;
            studio.Photograph(name, *entry);
            // Failed entries count too, so the total tells how many were tried.
            ++count;
        }
    }
    if (count == 0) throw std::runtime_error("No screen has such a name");
    return fmt::format("{} screens in {}", count, arguments.Word(0));
}

}  // namespace mv
