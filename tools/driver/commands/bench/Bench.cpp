#include <sys/wait.h>
#include <unistd.h>

#include <numeric>

#include "backend/ParseManager.h"
#include "data/GameData.h"
#include "data/cards/PowerCardFactory.h"
#include "driver/Players.h"
#include "driver/bot/LevelBot.h"
#include "driver/bot/Levels.h"
#include "driver/commands/Command.h"
#include "driver/commands/bench/Measure.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "foundation/Global.h"
#include "foundation/LoadingManager.h"
#include "ui/popup/PopupManager.h"

namespace mv {
namespace {

constexpr const char* BOSS_LEVEL = "ZONE_6/EXTREME/20";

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

void ReportFrames(Report& report, const std::string& scene, const FrameCosts& costs) {
    report.AtMost(scene + ": frame, 99th percentile", Percentile(costs.milliseconds, 0.99), 1, "ms");
    report.AtMost(scene + ": draw calls", static_cast<double>(costs.mostDrawCalls), 30);
}

void StartLevel(Device& device, const CatalogueLevel& level) {
    OutfitPlayerFor(level);
    EnterLevel(device, level);
}

void FinishLevel(Device& device) {
    LevelBot(device).PlayLevel();
    device.WaitUntil([] { return !LoadingManager::Instance().IsProgressing(); }, "the record to be saved");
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
    ReportFrames(report, "Scrolling a full inventory", MeasureWhile(device, [&] {
                     for (int i = 0; i < 60; ++i) {
                         Input::Push({InputEvent::Kind::Move, {0, -200}});
                         Input::Push({.kind = InputEvent::Kind::Wheel, .notches = i < 30 ? -4.f : 4.f});
                         device.Step(20);
                     }
                 }));
}

void BenchManyLevels(Report& report, Device& device) {
    const auto play = [&](int count) {
        for (int i = 0; i < count; ++i) {
            StartLevel(device, FindLevel(fmt::format("ZONE_3/NORMAL/{}", 1 + i % 20)));
            FinishLevel(device);
        }
    };
    play(20);
    const double settled = ResidentMegabytes();
    const double gameSeconds = Time::RealElapsed();
    const double milliseconds = MillisecondsOf([&] { play(100); });
    report.AtLeast("100 levels without drawing: times real time",
                   (Time::RealElapsed() - gameSeconds) * 1000 / milliseconds, 200);
    report.AtMost("Growth over those levels", ResidentMegabytes() - settled, 1, "MB");
    report.AtMost("Resident, before the graphics driver is loaded", ResidentMegabytes(), 200, "MB");
}

void BenchWholeFrames(Report& report, Device& device) {
    StartLevel(device, FindLevel(BOSS_LEVEL));
    FrameCosts own;
    double submitting = 0;
    device.SetFrameRunner([&](Engine& engine) {
        own.Measure(engine);
        submitting += MillisecondsOf([&] { engine.Submit(); });
    });
    for (LevelBot bot(device); own.milliseconds.size() < 300 && bot.WaitForMove();) bot.PlayTurn();
    device.SetFrameRunner({});
    const double updating = std::accumulate(own.milliseconds.begin(), own.milliseconds.end(), 0.0);
    report.AtMost("A whole frame against handing its vertices to SDL", (updating + submitting) / submitting, 1.25);
}

void BenchGame(Report& report, const EngineOptions& options) {
    Device device(options);
    StartAsVeteran(device);
    BenchMenus(report, device);
    BenchInventory(report, device);
    StartLevel(device, FindLevel(BOSS_LEVEL));
    ReportFrames(report, "Last boss fight", MeasureWhile(device, [&] { FinishLevel(device); }));
    BenchManyLevels(report, device);
    BenchWholeFrames(report, device);
}

// In a process of its own: nothing may be loaded yet, and the graphics driver must not count as the game's memory.
void BenchStartUp(Report& report, const EngineOptions& options) {
    const Backend& backend = Backend::Shared();
    report.AtMost("First frame", MillisecondsOf([&] {
                      if (const pid_t child = fork(); child != 0) return static_cast<void>(waitpid(child, nullptr, 0));
                      Device device(options);
                      device.Launch(backend);
                      device.GetEngine().Paint();
                      device.GetEngine().Submit();
                      std::filesystem::remove_all(device.Home());
                      _exit(0);
                  }),
                  500, "ms");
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
                  1, "ms");
    Tweens::KillAll();
    report.AtMost("The same at rest: frames that allocate", MeasureFrames(device, 100).allocatingFrames, 0);
}

}  // namespace

DRIVER_COMMAND(bench, "") {
    Report report;
    BenchStartUp(report, arguments.ForEngine());
    BenchEngine(report, arguments.ForEngine());
    BenchGame(report, arguments.ForEngine());
    return report.Summary();
}

}  // namespace mv
