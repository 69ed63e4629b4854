// The fixture for tests of the engine alone. A test fails when an error is logged that it does not take from `log`.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "driver/Hands.h"
#include "driver/LogWatch.h"
#include "driver/TempFolder.h"
#include "engine/platform/Files.h"

namespace mv {

class EngineTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_THAT(log.TakeErrors(), testing::IsEmpty()); }

    static Engine StartIn(const TempFolder& home) {
        Files::SetHome(home.Path());
        return Engine();
    }

    LogWatch log;
    TempFolder home;
    Engine engine = StartIn(home);
    Hands hands{engine};
    Scene& scene = Scenes::Active();
};

}  // namespace mv
