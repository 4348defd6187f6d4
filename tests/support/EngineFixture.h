#pragma once

#include <gtest/gtest.h>

#include "platform/Runtime.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/io/LogCapture.h"

namespace fl::test {

// A fresh headless engine per test: runtime, fixed-delta backend (0.1 s frames unless a test
// says otherwise) and a capture that keeps the log out of the test output.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr float DELTA = 0.1f;

    Runtime runtime;
    HeadlessBackend backend{runtime, DELTA, 1};
    LogCapture log;

    Scene& scene() { return runtime.ActiveScene(); }
};

}  // namespace fl::test
