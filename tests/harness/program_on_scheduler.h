// Tests of the program printing on a CUPS scheduler of the test's own: it is
// started for each test, after the test's own environment is set, and the
// test is skipped, saying why, where none can be started.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "harness/private_scheduler.h"
#include "harness/program_run.h"

namespace lw::test {

class ProgramOnSchedulerTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        scheduler = std::make_unique<PrivateScheduler>();
        if (!scheduler->Problem().empty()) {
            GTEST_SKIP() << "no private CUPS scheduler: " << scheduler->Problem();
        }
    }

    std::unique_ptr<PrivateScheduler> scheduler;
};

}  // namespace lw::test
