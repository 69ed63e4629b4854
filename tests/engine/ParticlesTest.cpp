#include <unistd.h>

#include "engine/core/Time.h"
#include "engine/particles/Particles.h"
#include "engine/render/Painter.h"
#include "support/EngineTest.h"

namespace mv {
namespace {

class ParticlesTest : public EngineTest {
protected:
    // The built assets are searched before the resources, so a test can add files there.
    ParticlesTest() { Files::WriteAtomically(m_folder / "Effects.json", EFFECTS); }
    ~ParticlesTest() override { std::filesystem::remove_all(m_folder); }

    std::string Effect(std::string_view name) const {
        return fmt::format("{}/Effects#{}", m_folder.filename().string(), name);
    }

    // The heights of the particles drawn, from the lowest.
    std::vector<float> Heights() {
        std::vector<float> heights;
        for (const Batch& batch : engine.Paint().Batches()) {
            for (std::size_t corner = 0; corner < batch.vertices.size(); corner += 4) {
                heights.push_back(-BoundsOf(std::span(batch.vertices).subspan(corner, 4)).min.y);
            }
        }
        std::ranges::sort(heights);
        return heights;
    }

private:
    // Straight up at 30 units a second, 60 a second: half a unit apart.
    static constexpr const char* EFFECTS = R"({
      "Stream": { "emitters": [
        { "sprite": "ui_chip", "rate": 60, "loop": true, "duration": 10, "life": [3, 3], "speed": [30, 30],
          "direction": 90, "spread": 0, "alpha": [1, 1] }
      ] }
    })";
    std::filesystem::path m_folder = Files::ExecutableFolder() / fmt::format("assets/Particles/test{}", getpid());
};

// Ambient particles move in the steps of ambient motion, yet a stream is as even as one that moves at every frame:
// each particle that fell due between two steps is born as far on as it got since, not all of them at the step.
TEST_F(ParticlesTest, AStreamIsEvenWhetherOrNotItIsAmbient) {
    for (const bool isAmbient : {false, true}) {
        auto& stream = scene.Add<Particles>();
        stream.SetAmbient(isAmbient);
        stream.SetEffect(Effect("Stream"));
        for (int frame = 0; frame < 60; ++frame) engine.Step();
        while (!Time::IsAmbientFrame()) engine.Step();
        const std::vector<float> heights = Heights();
        ASSERT_GE(heights.size(), 55U) << "ambient: " << isAmbient;
        for (std::size_t i = 1; i < heights.size(); ++i) {
            ASSERT_NEAR(heights[i] - heights[i - 1], 0.5f, 0.1f) << "ambient: " << isAmbient << ", particle " << i;
        }
        stream.Destroy();
        engine.Step();
    }
}

}  // namespace
}  // namespace mv
