/*
 * Checks that EnvironmentValue gives a variable's text, and the same empty string for a variable
 * set empty, an unset variable or a null name, so those cases cannot be told apart.
 */
#include "support/environment.h"

#include <gtest/gtest.h>

#include "harness/portable_process.h"

namespace lw {
namespace {

TEST(EnvironmentValue, GivesTheValueOrTheEmptyText) {
    test::SetVariable("LW_TEST_VARIABLE", "C:\\Users\\x y");
    EXPECT_EQ(EnvironmentValue("LW_TEST_VARIABLE"), "C:\\Users\\x y");
    test::SetVariable("LW_TEST_VARIABLE", "");
    EXPECT_EQ(EnvironmentValue("LW_TEST_VARIABLE"), "");
    test::SetVariable("LW_TEST_VARIABLE", std::nullopt);
    EXPECT_EQ(EnvironmentValue("LW_TEST_VARIABLE"), "");
    EXPECT_EQ(EnvironmentValue(nullptr), "");
}

}  // namespace
}  // namespace lw
