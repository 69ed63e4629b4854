#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <regex>
#include <string_view>
#include <thread>

#include "backend/ParseManager.h"
#include "data/GameData.h"
#include "data/cards/PowerCardFactory.h"
#include "desktop/CrossPromoPlugin.h"
#include "driver/Guilds.h"
#include "driver/HostileTexts.h"
#include "driver/OtherPlayer.h"
#include "driver/Players.h"
#include "driver/TempFolder.h"
#include "driver/TutorialChecks.h"
#include "driver/bot/LevelBot.h"
#include "driver/bot/Levels.h"
#include "driver/commands/Command.h"
#include "driver/commands/bench/Measure.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/Sprite.h"
#include "engine/text/Fonts.h"
#include "engine/text/Label.h"
#include "engine/text/Utf8.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/ScrollArea.h"
#include "foundation/Global.h"
#include "foundation/LoadingManager.h"
#include "guild/service/GuildManager.h"
#include "social/service/FriendManager.h"
#include "ui/popup/PopupManager.h"
#include "world/tutorial/PopupTutorialControlUI.h"

namespace mv {
namespace {

constexpr const char* BOSS_LEVEL = "ZONE_6/EXTREME/20";
constexpr const char* SOME_LEVEL = "ZONE_3/NORMAL/7";
// A player who has not touched the game for this long has left it at rest.
constexpr std::chrono::seconds UNTOUCHED(3);
constexpr std::chrono::seconds MEASURED(6);
constexpr int STARTS = 5;
constexpr double WHOLE_FRAME_GOAL = 16;
constexpr auto REFRESH =
    std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(Engine::FRAME_TIME));

FrameCosts MeasureWhile(Hands& hands, const std::function<void()>& play) {
    FrameCosts costs;
    hands.SetFrameRunner([&](Engine& engine) { costs.Measure(engine); });
    play();
    hands.SetFrameRunner({});
    return costs;
}

// After as many frames again, in which the buffers grow to their size.
FrameCosts MeasureFrames(Hands& hands, int frames) {
    MeasureWhile(hands, [&] { hands.Step(frames); });
    return MeasureWhile(hands, [&] { hands.Step(frames); });
}

// Draw calls stay at what these scenes take today.
void ReportFrames(Report& report, const std::string& scene, const FrameCosts& costs, int drawCalls) {
    report.AtMost(scene + ": frame, 99th percentile", Percentile(costs.milliseconds, 0.99), 1, "ms");
    report.AtMost(scene + ": draw calls", static_cast<double>(costs.mostDrawCalls), drawCalls);
}

void StartLevel(Device& device, const CatalogueLevel& level) {
    OutfitPlayerFor(level);
    EnterLevel(device, level);
}

void FinishLevel(Device& device) {
    LevelBot(device).PlayLevel();
    device.WaitUntil([] { return !LoadingManager::Instance().IsProgressing(); }, "the record to be saved");
}

void PlayLevels(Device& device, int count) {
    for (int i = 0; i < count; ++i) {
        StartLevel(device, FindLevel(fmt::format("ZONE_3/NORMAL/{}", 1 + i % 20)));
        FinishLevel(device);
    }
}

// A frame as the window shows it.
void DrawnFrame(Engine& engine) {
    engine.Step();
    engine.Paint();
    engine.Submit();
}

// Draws one frame in ten, which shows every picture of a level and spares most of the time that drawing takes.
void SometimesDrawnFrame(Engine& engine) {
    if (Time::Frame() % 10 == 0) return DrawnFrame(engine);
    engine.Step();
}

void BenchMenus(Report& report, Device& device) {
    // A countdown that shows a new text every second is not at rest.
    report.AtMost("World map for 10 s, with its countdowns: frames that allocate",
                  MeasureFrames(device, 600).allocatingFrames, 10);
    double slowest = 0;
    for (const POPUP_TYPE type : {POPUP_TYPE::SETTINGS, POPUP_TYPE::SHOP_ALL, POPUP_TYPE::ACHIEVEMENT,
                                  POPUP_TYPE::FRIEND, POPUP_TYPE::MAILBOX, POPUP_TYPE::GUILD, POPUP_TYPE::EXPEDITION,
                                  POPUP_TYPE::HELP, POPUP_TYPE::SPARK_MENU, POPUP_TYPE::STAMINA_REFILL}) {
        const double opening = MillisecondsOf([type] { PopupManager::Current().ShowPopup(type); });
        FrameCosts costs = MeasureWhile(device, [&] { device.Wait(1); });
        costs.milliseconds.front() += opening;
        slowest = std::max(slowest, Percentile(costs.milliseconds, 1));
        device.Back();
        device.Wait(1);
    }
    report.AtMost("Opening ten popups: slowest frame", slowest, 16, "ms");
}

void BenchInventory(Report& report, Device& device) {
    ParseManager& player = ParseManager::Instance();
    player.SetInventoryCap(Global::GameData->INVENTORY_CAP_MAX, /*relative=*/false);
    while (player.GetTotalCards() < player.GetInventoryCap()) {
        player.AddCardsToInventory(
            {PowerCardFactory::CreateNewPowerCardData(POWER_CARD_RARITY::TOTAL, POWER_CARD_COLOR::TOTAL)});
    }
    GoToScene(device, SCENE_TYPE::HIVE_MENU_SCENE);
    ReportFrames(report, "Scrolling a full inventory",
                 MeasureWhile(device,
                              [&] {
                                  for (int i = 0; i < 60; ++i) {
                                      Input::Push({InputEvent::Kind::Move, {0, -200}});
                                      Input::Push({.kind = InputEvent::Kind::Wheel, .notches = i < 30 ? -4.f : 4.f});
                                      device.Step(20);
                                  }
                              }),
                 25);
}

void BenchManyLevels(Report& report, Device& device) {
    PlayLevels(device, 20);
    const double settled = ResidentMegabytes();
    const double gameSeconds = Time::RealElapsed();
    const double milliseconds = MillisecondsOf([&] { PlayLevels(device, 100); });
    report.AtLeast("100 levels without drawing: times real time",
                   (Time::RealElapsed() - gameSeconds) * 1000 / milliseconds, 800);
    report.AtMost("Growth over those levels", ResidentMegabytes() - settled, 1, "MB");
    report.AtMost("Resident, before the graphics driver is loaded", ResidentMegabytes(), 200, "MB");
}

void BenchGame(Report& report, const EngineOptions& options) {
    Device device(options);
    StartAsVeteran(device);
    BenchMenus(report, device);
    BenchInventory(report, device);
    StartLevel(device, FindLevel(BOSS_LEVEL));
    ReportFrames(report, "Last boss fight", MeasureWhile(device, [&] { FinishLevel(device); }), 22);
    BenchManyLevels(report, device);
}

// When the game said, in the lines it logs at start-up, that it had shown what a player sees first; in milliseconds
// from the fork.
class StartUpTimes {
public:
    void Read(std::string_view line, double milliseconds) {
        const auto says = [line](const char* text) { return line.find(text) != std::string_view::npos; };
        if (says(Engine::FIRST_FRAME_LOG) && !firstFrame) firstFrame = milliseconds;
        if (says(Engine::PICTURES_MISSING_LOG)) m_isWhole = false;
        if (says(Engine::PICTURES_WHOLE_LOG)) {
            m_isWhole = true;
            if (!wholeFrame) wholeFrame = milliseconds;
        }
        if (says(CrossPromoPlugin::CONSENT_SHOWN_LOG)) m_isConsentShown = true;
        if (m_isConsentShown && m_isWhole && !consent) consent = milliseconds;
    }

    std::optional<double> firstFrame;
    // The first frame that drew every picture it asked for.
    std::optional<double> wholeFrame;
    // The consent dialog over the intro, with every picture of both.
    std::optional<double> consent;

private:
    bool m_isWhole = false;
    bool m_isConsentShown = false;
};

// The release game, started in a window as a player starts it, on a machine with sound, until its first screen is
// on it whole: the consent dialog over the intro.
StartUpTimes StartGame(const Backend& backend, const std::filesystem::path& home) {
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0) throw std::runtime_error("No pipe to the game");
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pid_t game = fork();
    if (game == 0) {
        dup2(ends[1], STDOUT_FILENO);
        dup2(ends[1], STDERR_FILENO);
        setenv("SPDLOG_LEVEL", "info", 1);
        setenv("MIRTHVANE_HOME", home.c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "mirthvane";
        execl(program.c_str(), program.c_str(), "--settings", backend.SettingsFile().c_str(), nullptr);
        _exit(127);
    }
    close(ends[1]);
    StartUpTimes times;
    std::string log;
    std::size_t parsed = 0;
    for (pollfd waiting{ends[0], POLLIN, 0}; !times.consent && poll(&waiting, 1, 10'000) > 0;) {
        std::array<char, 4096> chunk{};
        const ssize_t size = read(ends[0], chunk.data(), chunk.size());
        if (size <= 0) break;
        const double milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        log.append(chunk.data(), static_cast<std::size_t>(size));
        for (std::size_t end; (end = log.find('\n', parsed)) != std::string::npos; parsed = end + 1) {
            times.Read(std::string_view(log).substr(parsed, end - parsed), milliseconds);
        }
    }
    kill(game, SIGTERM);
    close(ends[0]);
    waitpid(game, nullptr, 0);
    if (!times.consent) throw std::runtime_error("The game showed no whole consent screen within 10 s:\n" + log);
    return times;
}

void ReportStarts(Report& report, const std::string& what, const std::vector<double>& milliseconds, double goal) {
    report.AtMost(fmt::format("{}, median of {} (min {:.0f}, max {:.0f})", what, milliseconds.size(),
                              Percentile(milliseconds, 0), Percentile(milliseconds, 1)),
                  Percentile(milliseconds, 0.5), goal, "ms");
}

void BenchStartUp(Report& report) {
    const TempFolder home;
    std::vector<double> firstFrames;
    std::vector<double> wholeFrames;
    std::vector<double> consents;
    for (int i = 0; i < STARTS; ++i) {
        const StartUpTimes times = StartGame(Backend::Shared(), home.Path());
        // Both come before the consent screen is whole.
        firstFrames.push_back(times.firstFrame.value());
        wholeFrames.push_back(times.wholeFrame.value());
        consents.push_back(times.consent.value());
    }
    ReportStarts(report, "After the game's process starts: the first frame on the screen", firstFrames, 300);
    ReportStarts(report, "The first frame with every picture that it asks for", wholeFrames, 800);
    ReportStarts(report, "The first screen with every picture: the consent dialog over the intro", consents, 800);
}

// Steps and draws, as the window shows the game, until the pictures on the screen have decoded.
void DrawForAWhile(Device& device) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    device.SetFrameRunner(DrawnFrame);
    while (std::chrono::steady_clock::now() < until) device.Step();
    device.SetFrameRunner({});
}

// Where the screen's pictures have been drawn already.
double ReportResident(Report& report, const std::string& where, double goal) {
    const double megabytes = ResidentMegabytes();
    report.AtMost("Resident with its pictures decoded: " + where, megabytes, goal, "MB");
    return megabytes;
}

double ReportResident(Report& report, Device& device, const std::string& where, double goal) {
    DrawForAWhile(device);
    return ReportResident(report, where, goal);
}

void BenchWholeFrames(Report& report, Device& device) {
    StartLevel(device, FindLevel(BOSS_LEVEL));
    // Without the set-up of the first frames, which decode and upload the scene's pictures.
    DrawForAWhile(device);
    std::vector<double> milliseconds;
    // The frames start a refresh apart, as the display paces them, and each is timed without its wait for the refresh:
    // what it costs, not how long the display takes.
    Window::SetWaitsForDisplay(false);
    auto start = std::chrono::steady_clock::now();
    device.SetFrameRunner([&](Engine& engine) {
        std::this_thread::sleep_until(start);
        start = std::max(start + REFRESH, std::chrono::steady_clock::now());
        milliseconds.push_back(MillisecondsOf([&] { DrawnFrame(engine); }));
    });
    for (LevelBot bot(device); milliseconds.size() < 300 && bot.WaitForMove();) bot.PlayTurn();
    device.SetFrameRunner({});
    Window::SetWaitsForDisplay(true);
    report.AtMost("Last boss fight in the window: whole frame, to the end of its hand-over to SDL, 99th percentile",
                  Percentile(milliseconds, 0.99), WHOLE_FRAME_GOAL, "ms");
}

// The game's own loop in real time, left untouched: the cores that it and the graphics driver keep busy once it is at
// rest. It ends as the desktop would end it, and the game then goes on as after a pause.
double CoresAtRest(Engine& engine) {
    double cores = 0;
    std::thread watch([&cores] {
        std::this_thread::sleep_for(UNTOUCHED);
        const double before = CpuSeconds();
        std::this_thread::sleep_for(MEASURED);
        cores = (CpuSeconds() - before) / std::chrono::duration<double>(MEASURED).count();
        kill(getpid(), SIGTERM);
    });
    engine.Run();
    watch.join();
    Application::CancelQuit();
    Application::PauseChanged().Raise(false);
    return cores;
}

void ReportCoresAtRest(Report& report, Device& device, std::string_view where) {
    report.AtMost(
        fmt::format("At rest {} for {} s after {} s untouched: cores", where, MEASURED.count(), UNTOUCHED.count()),
        CoresAtRest(device.GetEngine()), 1);
}

// Characters that no screen has shown before, each once while they last: ideographs, Hangul, the ideographs of
// extension A, and Yi, which no font of the game has. All are letters, so a name may hold them.
class FreshCharacters {
public:
    FreshCharacters() {
        constexpr std::array<std::pair<char32_t, char32_t>, 4> RANGES{
            {{0x4E00, 0x9FFF}, {0xAC00, 0xD7A3}, {0x3400, 0x4DBF}, {0xA000, 0xA48C}}};
        for (const auto& [first, last] : RANGES) {
            for (char32_t character = first; character <= last; ++character) m_characters += character;
        }
    }

    std::string Take(int length) {
        std::u32string text;
        while (text.size() < static_cast<std::size_t>(length)) text += m_characters[m_next++ % m_characters.size()];
        return Utf8::Encode(text);
    }

private:
    std::u32string m_characters;
    std::size_t m_next = 0;
};

std::vector<std::string> FreshLines(int count, int length) {
    FreshCharacters characters;
    std::vector<std::string> lines;
    while (lines.size() < static_cast<std::size_t>(count)) lines.push_back(characters.Take(length));
    return lines;
}

// Lines of the same length in the letters of a plain chat, which every screen has shown.
std::vector<std::string> PlainLines(int count, int length) {
    constexpr std::string_view WORDS =
        "Who is up for the lava planet tonight? I have stamina to burn and cards to lend. ";
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        std::string line;
        for (std::size_t next = i; line.size() < static_cast<std::size_t>(length); ++next)
            line += WORDS[next % WORDS.size()];
        lines.push_back(line);
    }
    return lines;
}

// The player leads a guild of other members, who are its chat's writers, each writing no faster than the server lets
// one player. Ends on the guild's home.
std::vector<OtherPlayer> FoundGuildOfWriters(Device& device) {
    OpenGuildPopup(device);
    FoundOwnGuild(device, "Glyphfall");
    const std::string guildId = GuildManager::Instance().Guild()->ObjectId();
    std::vector<OtherPlayer> writers;
    for (int writer = 0; writer < 8; ++writer) {
        writers.emplace_back(fmt::format("Scribe{}", writer)).Call("joinGuild", {{"GuildId", guildId}});
    }
    return writers;
}

// The writers take turns at the lines, which then fill the chat, and the player comes back to the guild's home.
void WriteTheChat(Device& device, const std::vector<OtherPlayer>& writers, const std::vector<std::string>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        writers[i % writers.size()].Call("sendChat", {{"Message", lines[i]}});
    CloseEveryPopup(device);
    OpenGuildPopup(device);
}

// Whole frames in the window while the work goes on, as BenchWholeFrames times them.
std::vector<double> FramesWhile(Device& device, const std::function<void()>& work) {
    std::vector<double> milliseconds;
    Window::SetWaitsForDisplay(false);
    device.SetFrameRunner([&](Engine& engine) { milliseconds.push_back(MillisecondsOf([&] { DrawnFrame(engine); })); });
    work();
    device.SetFrameRunner({});
    Window::SetWaitsForDisplay(true);
    return milliseconds;
}

// The slowest of them, and one that only one in twenty is slower than.
struct FrameSpread {
    explicit FrameSpread(const std::vector<double>& milliseconds)
        : slowest(std::ranges::max(milliseconds)), most(Percentile(milliseconds, 0.95)) {}

    double slowest;
    double most;
};

void OpenChat(Device& device) {
    device.Tap("ChatButton");
    device.WaitUntil([] { return !Hands::FindAll("ChatLine").empty(); }, "the chat's lines");
    device.Step(30);
}

// With the wheel, a few lines a second, up to the oldest: at the top, no line is left to join above.
void ReadUpThroughChat(Device& device) {
    const auto& view = dynamic_cast<const ScrollArea&>(*Hands::Find("GUILD_CHAT/Lines"));
    device.MoveTo(view.WorldBounds().Centre());
    float length = -1;
    for (int frame = 0; view.Offset() > 0 || view.ContentLength() != length; ++frame) {
        if (frame == 10'000) throw std::runtime_error("Reading up, the chat never came to its oldest line");
        length = view.ContentLength();
        Input::Push({.kind = InputEvent::Kind::Wheel, .notches = 2});
        device.Step();
    }
}

// The frames of the chat, opened and read up to its oldest line, and what the game holds meanwhile: at the oldest
// line, and at the most.
struct ChatCosts {
    FrameSpread opening;
    FrameSpread reading;
    double resident;
    double highest;
};

ChatCosts ReadTheChat(Device& device) {
    HighestResidentMegabytes();
    const FrameSpread opening(FramesWhile(device, [&] { OpenChat(device); }));
    const FrameSpread reading(FramesWhile(device, [&] { ReadUpThroughChat(device); }));
    const ChatCosts costs{opening, reading, ResidentMegabytes(), HighestResidentMegabytes()};
    device.Back();
    device.WaitForGone("GUILD_CHAT");
    return costs;
}

// What others write costs the frames and the memory of what the screen shows, whatever characters it holds: a chat of
// characters never shown before costs what the same chat in plain letters does, and in most frames at most the
// glyphs' rendering more. The slowest frames of either are those that meet the machine's other work, and of the new
// characters also those in which the driver makes a page for their glyphs; those are held to a frame of a tenth of a
// second.
void BenchFreshChat(Report& report, Device& device) {
    const std::vector<OtherPlayer> writers = FoundGuildOfWriters(device);
    const double home = ReportResident(report, device, "the home of a guild whose chat is empty", 250);
    constexpr int LENGTH = 200;
    WriteTheChat(device, writers, PlainLines(GuildManager::MAX_MSG_COUNT, LENGTH));
    const ChatCosts plain = ReadTheChat(device);
    const std::string plainChat = "Guild chat of 200 lines of 200 plain letters";
    report.AtMost(plainChat + ": slowest frame, opening it", plain.opening.slowest, 100, "ms");
    report.AtMost(plainChat + ": slowest frame, reading up through it", plain.reading.slowest, 100, "ms");
    report.AtMost(plainChat + ": resident", plain.resident, 250, "MB");
    report.AtMost(plainChat + ": resident at the most while it was open", plain.highest, 250, "MB");

    WriteTheChat(device, writers, FreshLines(GuildManager::MAX_MSG_COUNT, LENGTH));
    const double before = ReportResident(report, device, "the home of a guild whose chat is new characters", 250);
    const std::size_t pagesBefore = Fonts::PageCount();
    const ChatCosts fresh = ReadTheChat(device);
    const std::string chat = "The same chat in 40,000 characters never shown before";
    const double rendering = std::chrono::duration<double, std::milli>(Fonts::RENDERING_PER_FRAME).count();
    const auto compare = [&](const std::string& doing, const FrameSpread& plainFrames, const FrameSpread& frames) {
        report.AtMost(fmt::format("{}: slowest frame, {} (plain letters: {:.1f} ms)", chat, doing, plainFrames.slowest),
                      frames.slowest, 100, "ms");
        report.AtMost(
            fmt::format("{}: 95th percentile frame, {} (plain letters: {:.1f} ms)", chat, doing, plainFrames.most),
            frames.most, plainFrames.most + rendering, "ms");
    };
    compare("opening it", plain.opening, fresh.opening);
    compare("reading up through it", plain.reading, fresh.reading);
    report.AtMost(chat + ": resident", fresh.resident, 250, "MB");
    report.AtMost(chat + ": resident at the most while it was open", fresh.highest, 250, "MB");
    // Once the pages of the chat's glyphs have gone, which they do a second after the last frame that drew them.
    device.SetFrameRunner(DrawnFrame);
    device.WaitUntil([&] { return Fonts::PageCount() <= pagesBefore; }, "the chat's glyph pages to go");
    device.SetFrameRunner({});
    const double after = ReportResident(report, device, "the guild's home again after that chat", before * 1.1);
    report.AtMost("The same, over the home before either chat", 100 * (after / home - 1), 10, "%");
    device.Back();
}

// The game in a window of the desktop, as its player sees it: what the graphics driver holds counts too.
void BenchInWindow(Report& report, const EngineOptions& options) {
    Device device({.display = Display::Window, .title = "Mirthvane", .seed = options.seed});
    device.Launch();
    device.WaitFor("SystemDialog/Confirm");
    ReportResident(report, device, "consent screen", 250);
    SignUpAsVeteran(device);
    ReportCoresAtRest(report, device, "on the world map");
    ReportResident(report, "world map", 250);
    GoToScene(device, SCENE_TYPE::HIVE_MENU_SCENE);
    ReportResident(report, device, "inventory", 250);
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    PopupManager::Current().ShowPopup(POPUP_TYPE::GUILD);
    ReportResident(report, device, "guild", 250);
    device.Back();
    // The levels are played from their zone's map, and the map shows it on the way back: the visit after them is
    // held to its first.
    SelectWorld(FindLevel(SOME_LEVEL));
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    const double zoneMap = ReportResident(report, device, "a zone's map", 250);
    BenchWholeFrames(report, device);
    ReportResident(report, "the last boss fight", 350);
    device.SetFrameRunner(SometimesDrawnFrame);
    PlayLevels(device, 20);
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
    ReportResident(report, device, "the same map after 20 of its levels drawn", zoneMap * 1.1);
    ReportCoresAtRest(report, device, "on a zone's map");
    // The cards that the levels won must leave room in the inventory, which a level's popup asks for.
    ParseManager::Instance().SetInventoryCap(Global::GameData->INVENTORY_CAP_MAX, /*relative=*/false);
    device.Tap("LevelMap/Level0");
    device.WaitFor("LEVEL_INFO/Confirm");
    ReportCoresAtRest(report, device, "with a level's popup over its map");
    device.Back();
    // Last, as the end of the game's loop pauses the level.
    StartLevel(device, FindLevel(SOME_LEVEL));
    ReportCoresAtRest(report, device, "in a level");
}

// A veteran on the world map of a window of its own, once the window has drawn a while.
void StartAsVeteranOnTheMap(Device& device) {
    device.Launch();
    device.WaitFor("SystemDialog/Confirm");
    DrawForAWhile(device);
    SignUpAsVeteran(device);
    GoToScene(device, SCENE_TYPE::MAIN_MENU_SCENE);
}

// The chat of fresh characters in a window of its own, so that what the screens before it drew weighs on neither.
void BenchChatInWindow(Report& report, const EngineOptions& options) {
    Device device({.display = Display::Window, .title = "Mirthvane", .seed = options.seed});
    StartAsVeteranOnTheMap(device);
    BenchFreshChat(report, device);
}

// A screen of what others wrote: the touches that open it from the world map, what it shows once their texts are in,
// and the list that it scrolls (if any), read to its end.
struct OthersScreen {
    std::string what;
    std::function<void()> open;
    std::string shown;
    std::string list;
};

// With the wheel, a few rows a second, down to the last.
void ReadDownThrough(Device& device, const std::string& list) {
    const auto& view = dynamic_cast<const ScrollArea&>(device.WaitFor(list));
    device.MoveTo(view.WorldBounds().Centre());
    for (int frame = 0; view.Offset() < view.ContentLength() - view.VisibleLength() - 1; ++frame) {
        if (frame == 10'000) throw std::runtime_error("Reading down, the list never came to its end: " + list);
        Input::Push({.kind = InputEvent::Kind::Wheel, .notches = -2});
        device.Step();
    }
}

// Once the glyph pages of what the screen showed have gone, which they do a second after the last frame that drew them.
void WaitForGlyphPagesToGo(Device& device, std::size_t pages) {
    device.SetFrameRunner(DrawnFrame);
    device.WaitUntil([&] { return Fonts::PageCount() <= pages; }, "the screen's glyph pages to go");
    device.SetFrameRunner({});
}

// Opened from the world map and read through, the screen takes no frame over a tenth of a second, and once it closes
// the game's memory is back within 10 % of where it was.
void BenchOthersScreen(Report& report, Device& device, const OthersScreen& screen) {
    DrawForAWhile(device);
    const double before = ResidentMegabytes();
    const std::size_t pagesBefore = Fonts::PageCount();
    HighestResidentMegabytes();
    const FrameSpread opening(FramesWhile(device, [&] {
        screen.open();
        device.WaitFor(screen.shown);
        device.Step(30);
    }));
    report.AtMost(screen.what + ": slowest frame, opening it", opening.slowest, 100, "ms");
    if (!screen.list.empty()) {
        const FrameSpread reading(FramesWhile(device, [&] { ReadDownThrough(device, screen.list); }));
        report.AtMost(screen.what + ": slowest frame, reading down through it", reading.slowest, 100, "ms");
    }
    report.AtMost(screen.what + ": resident", ResidentMegabytes(), 250, "MB");
    report.AtMost(screen.what + ": resident at the most while it was open", HighestResidentMegabytes(), 250, "MB");
    CloseEveryPopup(device);
    WaitForGlyphPagesToGo(device, pagesBefore);
    DrawForAWhile(device);
    report.AtMost(fmt::format("{}: resident once it closes, over the map before ({:.1f} MB)", screen.what, before),
                  100 * (ResidentMegabytes() / before - 1), 10, "%");
}

// Others of the longest names that the server takes, in characters that no screen has shown: a full friends list of
// them, each of whom sent a gift, guilds of such names and descriptions, and the player's own, whose founder hands
// the player the lead.
class OthersWriting {
public:
    explicit OthersWriting(Device& device) : m_device(device) {}

    void BefriendAll() {
        const int room = Global::GameData->MAX_FRIEND_COUNT - FriendManager::Instance().GetTotalFriendCount();
        for (int i = 0; i < room; ++i) {
            const OtherPlayer other(PlayerName(), 1 + i % 80, fmt::format("alien_{}", 1 + i % 9));
            other.AcceptRequestOf(OtherPlayer::Me());
            other.SendSpirit(ParseManager::Instance().GetUserId());
        }
    }

    void FoundRivals(int count) {
        for (int i = 1; i <= count; ++i) {
            const OtherPlayer leader(PlayerName(), 10 + i);
            m_rivals.push_back(GuildName());
            FoundGuild(leader, m_rivals.back(), GUILD_TYPE::PUBLIC, {i % 3, i, i % 2, (i * 3) % 8}, Description());
            WinForGuild(leader, 45 * i, 380 * i);
        }
    }

    // Members who lend cards and play for it; the player joins, and the founder then hands over the lead.
    void JoinGuildHandedOver() {
        const OtherPlayer founder(PlayerName(), 40, "alien_7");
        const std::string guildId = FoundGuild(founder, GuildName(), GUILD_TYPE::PUBLIC, {}, Description());
        for (int i = 1; i <= 4; ++i) {
            const OtherPlayer member(PlayerName(), 9 * i, fmt::format("alien_{}", 2 * i));
            member.Call("joinGuild", {{"GuildId", guildId}});
            LendNewCard(member, 7 * i);
            WinForGuild(member, 12 * i, 260 * i);
            member.Call("sendChat", {{"Message", m_characters.Take(HostileTexts::LONGEST_CHAT_LINE)}});
        }
        RunOnGuildManager(m_device, GuildManager::JoinGuild(std::make_shared<ParseGuildResult>(), guildId));
        founder.Call("transferGuildLeader", {{"UserId", ParseManager::Instance().GetUserId()}});
    }

    const std::string& Rival(std::size_t index) const { return m_rivals.at(index); }

private:
    std::string PlayerName() { return m_characters.Take(HostileTexts::LONGEST_PLAYER_NAME); }
    std::string GuildName() { return m_characters.Take(HostileTexts::LONGEST_GUILD_NAME); }
    std::string Description() { return m_characters.Take(HostileTexts::LONGEST_DESCRIPTION); }

    Device& m_device;
    FreshCharacters m_characters;
    std::vector<std::string> m_rivals;
};

// Each screen that draws what other players wrote, met first with characters that no screen has shown.
void BenchOthersScreens(Report& report, const EngineOptions& options) {
    Device device({.display = Display::Window, .title = "Mirthvane", .seed = options.seed});
    StartAsVeteranOnTheMap(device);
    OthersWriting others(device);
    others.BefriendAll();
    others.FoundRivals(12);
    const auto bench = [&](const OthersScreen& screen) { BenchOthersScreen(report, device, screen); };
    const auto guildAnd = [&](std::initializer_list<const char*> taps) {
        return [&device, taps = std::vector(taps)] {
            OpenGuildPopup(device);
            for (const char* name : taps) device.Tap(name);
        };
    };
    const auto popup = [](POPUP_TYPE type) { return [type] { PopupManager::Current().ShowPopup(type); }; };
    bench({"A full friends list", popup(POPUP_TYPE::FRIEND), "FRIEND/Entry0", "FRIEND/List"});
    bench({"The gifts from them in the mailbox", popup(POPUP_TYPE::MAILBOX), "MAILBOX/Entry0", "MAILBOX/List"});
    bench({"The guilds suggested", guildAnd({}), "SuggestedList/Entry0", "SuggestedList"});
    const auto search = [&] {
        OpenGuildPopup(device);
        FindGuild(device, others.Rival(0));
    };
    bench({"A guild's card, found by its name", search, "GUILD_INFO", ""});
    others.JoinGuildHandedOver();
    bench({"The guild's home, under the notice of the lead handed over", guildAnd({}), "GUILD_NOTICE", ""});
    bench({"The guild's card", guildAnd({"MyGuildView/InfoButton"}), "GUILD_INFO", ""});
    bench({"The members", guildAnd({}), "MemberList/Entry0", "MemberList"});
    bench({"A member's record", guildAnd({"MemberList/Entry2/Plate"}), "GUILD_USER_INFO", ""});
    bench({"The guild's deck of lent cards", guildAnd({"GUILD/Tab2"}), "CardList/Entry0", "CardList"});
    bench({"The rankings", guildAnd({"RankingButton", "GUILD_RANKING/Tab1"}), "GUILD_RANKING/List/Entry0",
           "GUILD_RANKING/List"});
    ReportResident(report, device, "world map, after every screen of others' texts", 250);
}

// The friends' tap step on the world map: its message, hand and arrow look for their places among the texts in sight
// each frame, and only move when those have.
void BenchTutorialStep(Report& report, const EngineOptions& options) {
    Device device(options);
    StartAsVeteran(device);
    ComeBackBefore(device, {Global::KEY_GO_SOCIAL, Global::KEY_SOCIAL_ADD_NPC}, {});
    WaitPastTheStoryFor(
        device,
        [&device](const PopupTutorialControlUI& step) {
            if (step.WaitsForMessageTap()) device.TapAt(step.MessageBox().WorldBounds().Centre());
            return step.TappedWidget() != nullptr;
        },
        "the friends' tap step");
    report.AtMost("World map with a tutorial's tap step: frame, 99th percentile",
                  Percentile(MeasureFrames(device, 600).milliseconds, 0.99), 1, "ms");
}

void BenchEngine(Report& report, const EngineOptions& options) {
    Device device(options);
    const auto anywhere = [] { return Vec2{Random::Range(-300.f, 300.f), Random::Range(-460.f, 460.f)}; };
    for (int i = 0; i < 2000; ++i) {
        auto& sprite = Scenes::Active().Add<Sprite>("ui_shop_gold01");
        sprite.SetPosition(anywhere());
        Tweens::Move(sprite, anywhere(), 2).SetLoops(FOREVER, Loop::Yoyo);
    }
    report.AtMost("2,000 sprites of one atlas: draw calls", static_cast<double>(MeasureFrames(device, 1).mostDrawCalls),
                  1);
    for (int i = 0; i < 100; ++i) {
        auto& label = Scenes::Active().Add<Label>();
        label.SetStyle({.outline = 3});
        label.SetText(fmt::format("Score {}", i * 37));
        label.SetPosition(anywhere());
    }
    const FrameCosts moving = MeasureFrames(device, 1000);
    report.AtMost("2,000 moving sprites and 100 labels: frame, 99th percentile", Percentile(moving.milliseconds, 0.99),
                  0.6, "ms");
    Tweens::KillAll();
    report.AtMost("The same at rest: frames that allocate", MeasureFrames(device, 100).allocatingFrames, 0);
}

}  // namespace

DRIVER_COMMAND(bench, "[--only REGEX: start-up, window, chat, others, engine, tutorial, game]") {
    const std::regex only(arguments.Text("only", ".*"));
    const auto runs = [&](const char* section) { return std::regex_match(section, only); };
    Report report;
    if (runs("start-up")) BenchStartUp(report);
    if (runs("window")) {
        report.InProcessOfItsOwn("In a window", [&](Report& own) { BenchInWindow(own, arguments.ForEngine()); });
    }
    if (runs("chat")) {
        report.InProcessOfItsOwn("A chat in a window",
                                 [&](Report& own) { BenchChatInWindow(own, arguments.ForEngine()); });
    }
    if (runs("others")) {
        report.InProcessOfItsOwn("Others' texts in a window",
                                 [&](Report& own) { BenchOthersScreens(own, arguments.ForEngine()); });
    }
    if (runs("engine")) BenchEngine(report, arguments.ForEngine());
    if (runs("tutorial")) BenchTutorialStep(report, arguments.ForEngine());
    if (runs("game")) BenchGame(report, arguments.ForEngine());
    if (!report.IsMet()) spdlog::error("The bench missed goals");
    return report.Summary();
}

}  // namespace mv
