#include "driver/commands/Command.h"
#include "driver/commands/bench/Measure.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"

namespace mv {
namespace {

FrameCosts MeasureFrames(Engine& engine, int frames) {
    FrameCosts warmUp;
    for (int i = 0; i < 10; ++i) warmUp.Measure(engine);
    FrameCosts costs;
    for (int i = 0; i < frames; ++i) costs.Measure(engine);
    return costs;
}

void BenchEngine(Report& report, const EngineOptions& options) {
    const Device device(options);
    const auto anywhere = [] { return Vec2{Random::Range(-300.f, 300.f), Random::Range(-460.f, 460.f)}; };
    for (int i = 0; i < 2000; ++i) {
        auto& sprite = Scenes::Active().Add<Sprite>("ui_shop_gold01");
        sprite.SetPosition(anywhere());
        Tweens::Move(sprite, anywhere(), 2).SetLoops(FOREVER, Loop::Yoyo);
    }
    report.AtMost("2,000 sprites of one atlas: draw calls",
                  static_cast<double>(MeasureFrames(device.GetEngine(), 1).mostDrawCalls), 1);
    for (int i = 0; i < 100; ++i) {
        auto& label = Scenes::Active().Add<Label>();
        label.SetStyle({.outline = 3});
        label.SetText(fmt::format("Score {}", i * 37));
        label.SetPosition(anywhere());
    }
    const FrameCosts moving = MeasureFrames(device.GetEngine(), 1000);
    report.AtMost("2,000 moving sprites and 100 labels: frame, 99th percentile", Percentile(moving.milliseconds, 0.99),
                  1, "ms");
    Tweens::KillAll();
    report.AtMost("The same at rest: allocations in 100 frames",
                  static_cast<double>(MeasureFrames(device.GetEngine(), 100).allocations), 0);
}

}  // namespace

DRIVER_COMMAND(bench, "") {
    Report report;
    BenchEngine(report, arguments.ForEngine());
    return report.Summary();
}

}  // namespace mv
