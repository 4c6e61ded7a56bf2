#include "support/environment.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace lw {
namespace {

TEST(EnvironmentValue, GivesTheValueOrTheEmptyText) {
    ASSERT_EQ(setenv("LW_TEST_VARIABLE", "C:\\Users\\x y", 1), 0);
    EXPECT_EQ(EnvironmentValue("LW_TEST_VARIABLE"), "C:\\Users\\x y");
    ASSERT_EQ(setenv("LW_TEST_VARIABLE", "", 1), 0);
    EXPECT_EQ(EnvironmentValue("LW_TEST_VARIABLE"), "");
    ASSERT_EQ(unsetenv("LW_TEST_VARIABLE"), 0);
    EXPECT_EQ(EnvironmentValue("LW_TEST_VARIABLE"), "");
    EXPECT_EQ(EnvironmentValue(nullptr), "");
}

}  // namespace
}  // namespace lw
