// The fixture for tests of the game: a device with every manager and an empty scene. `device.Launch()` starts it
// against a real backend. A test fails when an error is logged that it does not take from `log`.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "driver/Device.h"
#include "driver/LogWatch.h"
#include "driver/WriteWatch.h"

namespace mv {

// Of support/Decoding.h, whose other names some tests have of their own.
void WaitUntilNoneDecodes();

class GameTest : public testing::Test {
protected:
    GameTest() { WriteWatch::Start(); }
    ~GameTest() override { WriteWatch::Stop(); }

    void TearDown() override {
        EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
        WaitUntilNoneDecodes();
    }

    LogWatch log;
    Device device;
};

}  // namespace mv
